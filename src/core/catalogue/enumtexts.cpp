/*
 * Holds the fixed drop-down texts of each FixedEnum as constexpr arrays of UTF-8 string views,
 * where an item's index is the position a record stores and index 0 is the "VYBERTE" placeholder.
 * enumItems maps an enumeration to its array as a span. enumItem checks a stored position against
 * that span. enumName builds on enumItem, blanking position 0 and, for cast and crew, overriding
 * two positions. The arrays have static storage, so every span and view returned stays valid for
 * the whole run of the program.
 */
#include "core/catalogue/enumtexts.h"

#include <array>

namespace velmora {
namespace {

using namespace std::string_view_literals;

// The array index is the stored position, so items may only be appended at the end: inserting one
// shifts the meaning of every later value already held in files. For example, position 4 here is
// "DVD".
constexpr auto kTypMedia = std::array{
    "VYBERTE"sv,           "CD"sv,           "MP3 CD"sv,
    "Video CD"sv,          "DVD"sv,          "MP3 DVD"sv,
    "Blue-Ray disk"sv,     "HD-DVD"sv,       "Minidisk"sv,
    "Paměťová karta"sv,    "Video kazeta"sv, "Audio kazeta"sv,
    "Gramofonová deska"sv,
};

constexpr auto kTypStopy = std::array{
    "VYBERTE"sv,  "Stopa Video CD"sv, "MP3"sv, "WMA"sv,  "OGG"sv, "WAV"sv, "Video soubor"sv,
    "CD video"sv, "DVD video"sv,      "AVI"sv, "MPEG"sv, "WMV"sv, "MOV"sv, "Jiný typ"sv,
};

// Position 7, "-----", divides the first group of entries from the second. Position 14, "Jiný
// typ", is the entry that enumName renames. The two constants below hold these indexes.
constexpr auto kTypPostavy = std::array{
    "VYBERTE"sv,         "Kladný hrdina"sv,
    "Záporná postava"sv, "Neutrální postava"sv,
    "Rádce"sv,           "Kaskadér/Dublér"sv,
    "Jen se mihne"sv,    "-----"sv,
    "Režie"sv,           "Námět"sv,
    "Scénář"sv,          "Kamera"sv,
    "Hudba"sv,           "Zvuk"sv,
    "Jiný typ"sv,
};

constexpr auto kNormaObrazu = std::array{"VYBERTE"sv, "PAL"sv, "SECAM"sv, "Jiný"sv};

constexpr auto kFormatObrazu = std::array{"VYBERTE"sv, "4:3"sv, "16:9"sv, "16:10"sv, "Jiný"sv};

constexpr auto kKvalitaObrazu = std::array{
    "VYBERTE"sv, "100%"sv, "90%"sv, "80%"sv, "70%"sv, "60%"sv,
    "50%"sv,     "40%"sv,  "30%"sv, "20%"sv, "10%"sv,
};

constexpr auto kOriginal = std::array{"VYBERTE"sv, "Originál"sv, "Kopie"sv};

constexpr auto kTypKnihy = std::array{
    "VYBERTE"sv,        "Povídkova kniha"sv,  "Román"sv,
    "Novela"sv,         "Pohádková kniha"sv,  "Kniha humoru"sv,
    "Báje a pověsti"sv, "Kniha fotografií"sv, "Odborná kniha"sv,
    "Encyklopedie"sv,   "Jazykový slovník"sv, "Výkladový slovník"sv,
    "Učebnice"sv,       "Zpěvník"sv,          "Časopis"sv,
    "Noviny"sv,         "Ostatní"sv,
};

constexpr auto kDesky = std::array{"VYBERTE"sv, "Tvrdé"sv, "Měkké"sv, "Jiné"sv};

constexpr auto kVazba =
    std::array{"VYBERTE"sv, "Vázaná"sv, "Lepená"sv, "Brožovaná"sv, "Sešívaná"sv, "Jiná"sv};

constexpr auto kPapir = std::array{"VYBERTE"sv,     "Obyčejný bílý"sv, "Lesklý"sv, "Křídový"sv,
                                   "Recyklovaný"sv, "Novinový"sv,      "Jiný"sv};

constexpr auto kObsahujeObrazky = std::array{
    "VYBERTE"sv,
    "NE"sv,
    "ANO"sv,
    "Po celém obsahu, barevné"sv,
    "Po celém obsahu, černobílé"sv,
    "Uprostřed, barevné"sv,
    "Uprostřed, černobílé"sv,
    "Jinde, barevné"sv,
    "Jinde, černobílé"sv,
};

constexpr auto kStavKnihy = std::array{
    "VYBERTE"sv,         "Kniha je nová"sv, "Výborný stav"sv,      "Dobrý stav"sv,
    "Ucházející stav"sv, "Špatný stav"sv,   "Velmi špatný stav"sv, "Salátové vydání"sv,
    "Chybí stránky"sv,   "Chybí obálka"sv,  "Jiný stav"sv,
};

// Cast and crew: the separator has no name of its own, and the last type is named in full.
constexpr std::int32_t kTypPostavySeparator = 7;
// Both constants must match indexes in kTypPostavy: reordering that array without updating them
// makes enumName blank or rename the wrong entries.
constexpr std::int32_t kTypPostavyJiny = 14;

}  // namespace

// There is no default case, so the final empty return is reached only for a value outside the
// listed enumerators, such as one produced by a cast. Callers then get an empty span, and enumItem
// returns an empty text for every position.
std::span<const std::string_view> enumItems(FixedEnum list) {
  switch (list) {
    case FixedEnum::TypMedia:
      return kTypMedia;
    case FixedEnum::TypStopy:
      return kTypStopy;
    case FixedEnum::TypPostavy:
      return kTypPostavy;
    case FixedEnum::NormaObrazu:
      return kNormaObrazu;
    case FixedEnum::FormatObrazu:
      return kFormatObrazu;
    case FixedEnum::KvalitaObrazu:
      return kKvalitaObrazu;
    case FixedEnum::Original:
      return kOriginal;
    case FixedEnum::TypKnihy:
      return kTypKnihy;
    case FixedEnum::Desky:
      return kDesky;
    case FixedEnum::Vazba:
      return kVazba;
    case FixedEnum::Papir:
      return kPapir;
    case FixedEnum::ObsahujeObrazky:
      return kObsahujeObrazky;
    case FixedEnum::StavKnihy:
      return kStavKnihy;
  }
  return {};
}

std::string_view enumItem(FixedEnum list, std::int32_t position) {
  const auto items = enumItems(list);
  // The negative test comes before the cast to size_t. For example, kTypMedia has 13 items, so
  // position 12 gives "Gramofonová deska" while 13 and -1 both give an empty view.
  if (position < 0 || static_cast<std::size_t>(position) >= items.size()) {
    return {};
  }
  return items[static_cast<std::size_t>(position)];
}

// Position 0 is tested before the list lookup, so the placeholder never shows for any enumeration.
// Every other position falls through to enumItem's bounds check.
std::string_view enumName(FixedEnum list, std::int32_t position) {
  if (position == 0) {
    return {};
  }
  // Only cast and crew override their drop-down: 7 shows nothing and 14 shows "Jiný typ postavy"
  // instead of "Jiný typ". All other positions, in range or not, go on to enumItem.
  if (list == FixedEnum::TypPostavy) {
    if (position == kTypPostavySeparator) {
      return {};
    }
    if (position == kTypPostavyJiny) {
      return "Jiný typ postavy";
    }
  }
  return enumItem(list, position);
}

}  // namespace velmora
