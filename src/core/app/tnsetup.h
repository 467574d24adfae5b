#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/readstatus.h"
#include "core/base/tndatumcas.h"
#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;
class SecretBox;

// One setting. Every item carries all value fields at once; the kind decides only how the value
// is written to the file.
struct TNSetupItem {
  std::uint8_t kind = 0;
  TNString name;
  std::int32_t number = 0;  // for the array kinds: the element count
  TNString text;
  TNDatumCas moment;
  std::vector<std::int32_t> numbers;
  std::vector<TNString> texts;
};

// The settings store: an ordered list of named, typed items kept in the settings file. It knows
// nothing of what the keys mean, except that the credential keys never reach the file in the
// clear.
class TNSetup {
 public:
  enum Kind : std::uint8_t {
    Byte = 1,         // 1 byte, unsigned
    Word = 2,         // 2 bytes, unsigned
    Integer = 3,      // 4 bytes, signed
    YesNo = 4,        // 1 byte, 0 or 1
    ShortText = 50,   // text with a 1-byte length
    Text = 51,        // text with a 2-byte length
    LongText = 52,    // text with a 4-byte length
    Date = 90,        // day, month, year
    Time = 91,        // hour, minute, second
    DateTime = 92,    // both
    Numbers32 = 100,  // count, then 4-byte elements
    Numbers8 = 101,   // count, then 1-byte elements
    Numbers16 = 102,  // count, then 2-byte elements
    Texts32 = 110,    // count, then texts with a 4-byte length
    Texts8 = 111,     // count, then texts with a 1-byte length
    Texts16 = 112,    // count, then texts with a 2-byte length
  };

  static constexpr std::string_view kMagic = "TavoMediaList_SetupFile";
  static constexpr std::uint16_t kVersion = 1;
  static constexpr std::string_view kFileName = "vlmr1.setup.dat";

  TNSetup();  // declares the defaults

  // Clears every item, then declares the default items in their order.
  void resetToDefaults();
  // Removes every item, defaults included; for reading a file's own items alone.
  void clear() {
    items_.clear();
    keptSealed_.clear();
  }

  // Set a value, creating the item at the end when missing; the item takes the given kind. For
  // the array kinds the number is the new element count. Returns the item's index, or -1 when
  // storage could not grow.
  int setNumber(std::string_view key, std::int32_t value, std::uint8_t kind);
  int setText(std::string_view key, std::string_view text, std::uint8_t kind);

  // An absent key reads as false, 0 and an empty text; reading never creates an item.
  [[nodiscard]] bool getYesNo(std::string_view key) const;
  [[nodiscard]] std::int32_t getNumber(std::string_view key) const;
  [[nodiscard]] TNString getText(std::string_view key) const;
  [[nodiscard]] std::int32_t getTextLength(std::string_view key) const;

  [[nodiscard]] int indexOf(std::string_view key) const;
  [[nodiscard]] int count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] const TNSetupItem& item(int index) const {
    return items_[static_cast<std::size_t>(index)];
  }
  // For settings that keep arrays or moments; nothing when the key is absent.
  [[nodiscard]] TNSetupItem* find(std::string_view key);
  [[nodiscard]] const TNSetupItem* find(std::string_view key) const;

  // Reads a settings stream over the current items: each item read replaces the stored one of
  // its name or is appended. A damaged stream keeps the complete items read before the damage.
  // Protected credentials are turned back with the secret box; one that cannot be turned back
  // (or read without a box) keeps its protected form.
  ReadStatus read(BinaryReader& in, SecretBox* secrets);
  // Writes every item in order; credentials are written protected (a value still in its
  // protected form as it is), or empty when they cannot be protected.
  bool write(BinaryWriter& out, SecretBox* secrets) const;

  // The file forms of read and write. A failed save leaves the previous file as it was.
  ReadStatus load(const std::filesystem::path& file, SecretBox* secrets);
  bool save(const std::filesystem::path& file, SecretBox* secrets,
            std::string* error = nullptr) const;

  // True for the keys whose values are passwords.
  static bool isCredential(std::string_view key);

 private:
  TNSetupItem& findOrAppend(std::string_view key);

  std::vector<TNSetupItem> items_;
  // Credentials read in their sealed form that this user's key could not open.
  std::vector<std::string> keptSealed_;
};

// The recommendation text offered by default, in code page 1250.
std::string defaultRecommendationText();

}  // namespace velmora
