#pragma once

#include <string_view>

namespace velmora {

class TNMediaList;

// The rules for a new database password: 3 to 128 letters without diacritics and digits.
namespace passwordrules {

inline constexpr int kMinLength = 3;
inline constexpr int kMaxLength = 128;

// True when every byte is one of a-z, A-Z, 0-9.
[[nodiscard]] bool allowedCharacters(std::string_view password);

// What is wrong with a password change, in the order the checks are made.
enum class ChangeCheck {
  Ok,
  WrongOldPassword,     // the old password does not match the catalogue's
  TooShort,             // the new one has fewer than kMinLength characters
  ForbiddenCharacters,  // the new one holds something other than letters and digits
  Mismatch,             // the repeated one differs
};

// Checks a change of the catalogue's password. An empty old password matches a catalogue without
// one; letter case matters everywhere.
[[nodiscard]] ChangeCheck checkChange(const TNMediaList& catalogue, std::string_view oldPassword,
                                      std::string_view newPassword, std::string_view repeated);

}  // namespace passwordrules
}  // namespace velmora
