/*
 * Builds the constant table of the 56 stored contact fields in file order, through small helpers
 * that fill a KontaktField for each file form, and answers lookups on it. The text helpers derive
 * a text's byte capacity from its length prefix and clamp the page's input limit to that capacity.
 * kontaktMinBytes sums the smallest file form of every field at compile time; readBody weighs
 * contact counts against that figure. kontaktField searches keys and control names in the same
 * table.
 */
#include "core/contacts/kontaktfields.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

using K = TNKontakt;

constexpr KontaktField number(std::string_view key, std::int32_t K::*member, int bytes) {
  // No control: numbers made here are the identifier and the carried numbers, which no page edits.
  // maxBytes and inputLimit stay 0.
  return {key, {}, member, bytes};
}

constexpr KontaktField carriedFlag(std::string_view key, std::uint8_t K::*member) {
  // bytes stays 0; the file form is a single byte, kept as read.
  return {key, {}, member};
}

// A text whose length takes `bytes` bytes; the page accepts up to `input` characters of it, and
// never more than the file can hold.
constexpr KontaktField text(std::string_view key, std::string_view control, TNString K::*member,
                            int bytes, std::int32_t input) {
  // The capacity follows from the prefix width in bits. Pomocne1 has a 1-byte prefix, so its
  // capacity is 255 and its page limit is cut from 2048 to 255.
  const auto most = static_cast<std::int32_t>(TNString::maxLengthFor(bytes * 8));
  return {key, control, member, bytes, most, std::min(input, most)};
}

constexpr KontaktField carriedText(std::string_view key, TNString K::*member, int bytes) {
  // Carried texts have no page, so the input limit simply equals the capacity.
  const auto most = static_cast<std::int32_t>(TNString::maxLengthFor(bytes * 8));
  return {key, {}, member, bytes, most, most};
}

// clang-format off
constexpr std::array<KontaktField, 56> kFields = {{
    number("id", &K::ID, 4),
    {"Skupiny", "checklist7Skupiny", &K::Skupiny},
    text("CeleJmeno", "edit7CeleJmeno", &K::CeleJmeno, 2, 512),
    carriedText("carriedTextA", &K::carriedTextA, 1),
    carriedFlag("carriedFlagA", &K::carriedFlagA),
    {"Pohlavi", "combo7Pohlavi", &K::Pohlavi, 1},
    {"DatumNarozeni", "date7DatumNarozeni", &K::DatumNarozeni},
    {"Upozornovat", "check7Upozornovat", &K::Upozornovat},
    number("carriedNumber1", &K::carriedNumber1, 2),
    text("MobilniTelefon", "edit7MobilniTelefon", &K::MobilniTelefon, 1, 16),
    number("carriedNumber2", &K::carriedNumber2, 2),
    number("carriedNumber3", &K::carriedNumber3, 2),
    text("MobilniTelefon2", "edit7MobilniTelefon2", &K::MobilniTelefon2, 1, 16),
    number("carriedNumber4", &K::carriedNumber4, 2),
    number("carriedNumber5", &K::carriedNumber5, 2),
    text("MobilniTelefon3", "edit7MobilniTelefon3", &K::MobilniTelefon3, 1, 16),
    number("carriedNumber6", &K::carriedNumber6, 2),
    text("Email", "edit7Email", &K::Email, 1, 255),
    text("Email2", "edit7Email2", &K::Email2, 1, 255),
    text("MobilniEmail", "edit7MobilniEmail", &K::MobilniEmail, 1, 255),
    text("Internet", "edit7Internet", &K::Internet, 2, 2048),
    text("ICQ", "edit7ICQ", &K::ICQ, 1, 255),
    text("Skype", "edit7Skype", &K::Skype, 1, 512),
    text("KrestniJmeno", "edit7KrestniJmeno", &K::KrestniJmeno, 1, 128),
    text("DruheJmeno", "edit7DruheJmeno", &K::DruheJmeno, 1, 128),
    text("Prijmeni", "edit7Prijmeni", &K::Prijmeni, 1, 128),
    text("TitulyPred", "edit7TitulyPred", &K::TitulyPred, 1, 64),
    text("TitulyZa", "edit7TitulyZa", &K::TitulyZa, 1, 64),
    text("Ulice", "edit7Ulice", &K::Ulice, 1, 255),
    text("PSC", "edit7PSC", &K::PSC, 1, 6),
    text("Obec", "edit7Obec", &K::Obec, 1, 255),
    text("Okres", "edit7Okres", &K::Okres, 1, 255),
    text("Kraj", "edit7Kraj", &K::Kraj, 1, 255),
    text("Stat", "edit7Stat", &K::Stat, 1, 255),
    text("PevnaLinka", "edit7PevnaLinka", &K::PevnaLinka, 1, 255),
    text("Firma", "edit7Firma", &K::Firma, 1, 255),
    text("Pozice", "edit7Pozice", &K::Pozice, 1, 255),
    text("Obor", "edit7Obor", &K::Obor, 1, 255),
    text("TelefonFirmy", "edit7TelefonFirmy", &K::TelefonFirmy, 1, 255),
    text("InternetFirmy", "edit7InternetFirmy", &K::InternetFirmy, 2, 2048),
    text("CisloPrukazu", "edit7CisloPrukazu", &K::CisloPrukazu, 1, 255),
    text("BankovniSpojeni", "edit7BankovniSpojeni", &K::BankovniSpojeni, 1, 255),
    // The page would take 2048 characters here, more than a 1-byte length can say.
    text("Pomocne1", "edit7Pomocne1", &K::Pomocne1, 1, 2048),
    text("Pomocne2", "edit7Pomocne2", &K::Pomocne2, 1, 2048),
    text("Pomocne3", "edit7Pomocne3", &K::Pomocne3, 1, 2048),
    text("Poznamka", "memo7Poznamka", &K::Poznamka, 2, 32000),
    carriedFlag("carriedFlagB", &K::carriedFlagB),
    carriedFlag("carriedFlagC", &K::carriedFlagC),
    carriedFlag("carriedFlagD", &K::carriedFlagD),
    carriedFlag("carriedFlagE", &K::carriedFlagE),
    number("carriedNumber7", &K::carriedNumber7, 4),
    number("carriedNumber8", &K::carriedNumber8, 4),
    number("carriedNumber9", &K::carriedNumber9, 4),
    carriedText("carriedTextB", &K::carriedTextB, 4),
    carriedText("carriedTextC", &K::carriedTextC, 4),
    carriedText("carriedTextD", &K::carriedTextD, 4),
}};
// clang-format on

constexpr std::uint64_t minBytesOf(const KontaktField& field) {
  // The case numbers follow the order of KontaktMember's alternatives: number, membership list,
  // text, carried flag, yes/no flag, date.
  switch (field.member.index()) {
    case 0:  // a number
      return static_cast<std::uint64_t>(field.bytes);
    case 1:  // the membership count
      return 4;
    case 2:  // an empty text: its length
      // An empty text is only its length prefix. For example, CeleJmeno with its 2-byte prefix
      // takes 2 bytes.
      return static_cast<std::uint64_t>(field.bytes);
    case 3:  // a flag byte
    case 4:
      return 1;
    default:  // a date
      // 1 byte for the day, 1 for the month and 2 for the year.
      return 4;
  }
}

constexpr std::uint64_t sumMinBytes() {
  std::uint64_t sum = 0;
  for (const auto& field : kFields) {
    sum += minBytesOf(field);
  }
  return sum;
}

}  // namespace

std::span<const KontaktField> kontaktFields() {
  return kFields;
}

const KontaktField* kontaktField(std::string_view keyOrControl) {
  for (const auto& field : kFields) {
    // The control is compared only when it is non-empty, so a carried field's empty control never
    // matches. Because every key in the table is non-empty, an empty argument finds nothing.
    if (field.key == keyOrControl || (!field.control.empty() && field.control == keyOrControl)) {
      return &field;
    }
  }
  return nullptr;
}

std::uint64_t kontaktMinBytes() {
  // Summed once at compile time, since both the table and minBytesOf are constexpr.
  static constexpr std::uint64_t kMinBytes = sumMinBytes();
  return kMinBytes;
}

}  // namespace velmora
