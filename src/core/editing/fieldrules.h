#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Rules of the number fields on the editing pages: which numbers a field takes and what the user
// is told when it holds another.
namespace velmora::editing {

inline constexpr std::string_view kErrorTitle = "Chyba";

// The catalogue file keeps prices and fees in 2 bytes of hundredths, page, volume, edition,
// track and chapter numbers in 2 bytes and track lengths in minutes in 1 byte: a larger number
// would not survive a save, so the fields refuse it.
inline constexpr std::int64_t kMaxStoredAmount = 65535;
inline constexpr std::int64_t kMaxStoredWord = 65535;
inline constexpr std::int64_t kMaxStoredByte = 255;

// The numbers a field takes, both ends included.
struct NumberRange {
  std::int64_t min = 0;
  std::int64_t max = 0;

  [[nodiscard]] bool contains(std::int64_t value) const { return value >= min && value <= max; }
};

// True when every character is a decimal digit (an empty text too).
[[nodiscard]] bool onlyDigits(std::string_view text);

// "Hodnota položky <field> musí být mezi <min> a <max>!\nHodnota bude automaticky nastavena na 0."
// (UTF-8), the message of a number left outside its range.
[[nodiscard]] std::string rangeMessage(std::string_view field, NumberRange range);

// The message of an amount of crowns and hundredths above what the file keeps, naming the limit.
[[nodiscard]] std::string amountLimitMessage(std::string_view field);

// A price or fee as the editor's two fields give it: crowns 0..99999 and hundredths 0..99.
inline constexpr NumberRange kCrowns{0, 99999};
inline constexpr NumberRange kHundredths{0, 99};

}  // namespace velmora::editing
