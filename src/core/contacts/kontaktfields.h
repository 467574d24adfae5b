#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/tndatumcas.h"
#include "core/base/tnstring.h"
#include "core/contacts/kontakt.h"

namespace velmora {

// The place of a field in TNKontakt; the alternative also tells the field's form in the file:
// a number of `bytes` bytes, the membership list (a 4-byte count and 4-byte identifiers), a
// complemented text after a length of `bytes` bytes, a carried flag byte kept as read, a yes/no
// byte, or a date (day, month: 1 byte each; year: 2 bytes).
using KontaktMember =
    std::variant<std::int32_t TNKontakt::*, std::vector<std::int32_t> TNKontakt::*,
                 TNString TNKontakt::*, std::uint8_t TNKontakt::*, bool TNKontakt::*,
                 TNDatumCas TNKontakt::*>;

// One field of a contact as the file, the contact page and velmora-tool see it.
struct KontaktField {
  // The field's name: the stem of its control (CeleJmeno, Skupiny, Pohlavi, ...), or for a
  // carried field carriedTextA..D, carriedFlagA..E, carriedNumber1..9. velmora-tool prints the
  // fields under these names.
  std::string_view key;
  // The contact page's control that edits the field (its objectName); empty for carried fields.
  std::string_view control;
  KontaktMember member;
  // Bytes of a number, or of a text's length prefix; 0 for the other forms.
  int bytes = 0;
  // Texts: the most bytes the file can hold (255 for a 1-byte length, 65 535 for a 2-byte one).
  std::int32_t maxBytes = 0;
  // Texts: the most characters the contact page accepts, never more than maxBytes. Every text
  // the program keeps is code page 1250, one byte per character; a memo keeps its line ends as
  // typed (LF), so its limit in characters is its limit in bytes too.
  std::int32_t inputLimit = 0;

  [[nodiscard]] bool isText() const {
    return std::holds_alternative<TNString TNKontakt::*>(member);
  }
  // The text field of a contact; only for isText().
  [[nodiscard]] const TNString& text(const TNKontakt& contact) const {
    return contact.*std::get<TNString TNKontakt::*>(member);
  }
  [[nodiscard]] TNString& text(TNKontakt& contact) const {
    return contact.*std::get<TNString TNKontakt::*>(member);
  }
};

// All 56 stored fields of a contact, in file order.
[[nodiscard]] std::span<const KontaktField> kontaktFields();
// The field of that key or control name; nullptr when there is none.
[[nodiscard]] const KontaktField* kontaktField(std::string_view keyOrControl);
// The fewest bytes a contact takes in the file: empty texts and no memberships.
[[nodiscard]] std::uint64_t kontaktMinBytes();

// Texts of a group: the name has a 1-byte length, the description a 2-byte one; the group editor
// accepts 100 characters for either.
inline constexpr std::int32_t kGroupTextInputLimit = 100;

}  // namespace velmora
