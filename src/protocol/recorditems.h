#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The items of a record that the internet database of titles knows: the program sends them with
// an upload (uloz-mediaitem.php) and reads them from a fill answer (automaticky-vyplnit.php);
// the service stores and answers them. One table per part of the record, in the order the
// requests list them.
namespace velmora::online::items {

enum class Form {
  Text,    // code page 1250 text of at most maxBytes bytes
  Number,  // a decimal number from 0 to maxNumber
};

struct RecordItem {
  std::string_view name;
  Form form = Form::Text;
  std::int64_t maxBytes = 0;   // texts: what the program's catalogue file can hold
  std::int64_t maxNumber = 0;  // numbers: what the program's field can hold
  bool fillOnly = false;       // answered by a fill but never sent
};

inline constexpr std::int64_t kShortText = 255;   // a text with a one-byte length
inline constexpr std::int64_t kLongText = 65535;  // a text with a two-byte length
inline constexpr std::int64_t kByte = 255;        // a number stored in one byte
inline constexpr std::int64_t kTwoBytes = 65535;  // a number stored in two bytes
inline constexpr std::int64_t kFourBytes = 2147483647;

constexpr RecordItem text(std::string_view name, std::int64_t maxBytes = kShortText) {
  return {.name = name, .form = Form::Text, .maxBytes = maxBytes};
}
constexpr RecordItem number(std::string_view name, std::int64_t maxNumber) {
  return {.name = name, .form = Form::Number, .maxNumber = maxNumber};
}

// Record kinds (Typ).
inline constexpr std::int32_t kAudio = 1;
inline constexpr std::int32_t kVideo = 2;
inline constexpr std::int32_t kBook = 3;

// Title, original title and performer (director, author): what a fill looks up.
inline constexpr RecordItem kHead[] = {text("Nazev"), text("PuvodniNazev"), text("Interpret")};

inline constexpr RecordItem kCommon[] = {
    number("DatumVydaniDen", kTwoBytes),
    number("DatumVydaniMesic", kTwoBytes),
    number("DatumVydaniRok", kTwoBytes),
    text("Jazyk"),
    text("ZemePuvodu"),
    text("Poznamka", kLongText),
    text("Popis", kLongText),
    {.name = "Hodnoceni", .form = Form::Number, .maxNumber = 100, .fillOnly = true},
    text("Homepage"),
    text("FanClubHomepage"),
};

// The names of the record's categories and keywords, each followed by ";".
inline constexpr std::string_view kCategories = "Kategorie";
inline constexpr std::string_view kKeywords = "Keywords";
// Longer lists are no catalogue's.
inline constexpr std::int64_t kMostNameListBytes = 16384;

inline constexpr RecordItem kAudioItems[] = {text("Vydavatel"), text("WwwStrankyVydavatele"),
                                             text("OSA")};

inline constexpr RecordItem kVideoItems[] = {
    text("Distributor"),
    text("WwwStrankyDistributora"),
    text("Producent"),
    text("Namet"),
    text("Scenar"),
    text("Kamera"),
    text("Hudba"),
    text("Zvuk"),
    text("OSA"),
    text("WwwStrankyIMDB"),
    number("Delka", kFourBytes),
    number("Barevny", 1),
};

inline constexpr RecordItem kBookItems[] = {
    number("TypKnihy", kByte),
    text("WwwStrankyAutora"),
    text("NarodnostAutora"),
    number("DatumNarozeniAutoraDen", kTwoBytes),
    number("DatumNarozeniAutoraMesic", kTwoBytes),
    number("DatumNarozeniAutoraRok", kTwoBytes),
    text("UdajeOAutorovi", kLongText),
    text("JmenoPrekladatele"),
    text("JmenoIlustratora"),
    text("Nakladatelstvi"),
    text("WwwStrankyNakladatelstvi", kLongText),
    text("ISBN"),
    number("CisloVydani", kTwoBytes),
    number("DatumVydaniOriginaluDen", kTwoBytes),
    number("DatumVydaniOriginaluMesic", kTwoBytes),
    number("DatumVydaniOriginaluRok", kTwoBytes),
    text("FormatKnihy"),
    number("PocetStran", kTwoBytes),
    number("Desky", kByte),
    number("Vazba", kByte),
    number("Papir", kByte),
    number("PapirovaObalka", 1),
    number("Zalozka", 1),
    number("ViceSvazkovaKniha", 1),
    number("PocetSvazku", kTwoBytes),
    number("ObsahujeObrazky", kByte),
    number("KnihaJeBarevna", 1),
};

// The items of a kind's own part; empty for an unknown kind.
constexpr std::span<const RecordItem> kindItems(std::int32_t kind) {
  switch (kind) {
    case kAudio:
      return kAudioItems;
    case kVideo:
      return kVideoItems;
    case kBook:
      return kBookItems;
    default:
      return {};
  }
}

}  // namespace velmora::online::items
