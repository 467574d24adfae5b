#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {

// The fixed enumerations whose position a record or a sub-list item stores. Position 0 means
// that nothing was chosen.
enum class FixedEnum {
  TypMedia,         // medium type of audio and video media
  TypStopy,         // track type of audio and video tracks
  TypPostavy,       // cast and crew of a film
  NormaObrazu,      // picture standard
  FormatObrazu,     // aspect ratio of a film and of a video track
  KvalitaObrazu,    // picture quality
  Original,         // original or copy
  TypKnihy,         // book type
  Desky,            // cover boards
  Vazba,            // binding
  Papir,            // paper
  ObsahujeObrazky,  // illustrations
  StavKnihy,        // condition of a book
};

inline constexpr FixedEnum kAllFixedEnums[] = {
    FixedEnum::TypMedia,    FixedEnum::TypStopy,     FixedEnum::TypPostavy,
    FixedEnum::NormaObrazu, FixedEnum::FormatObrazu, FixedEnum::KvalitaObrazu,
    FixedEnum::Original,    FixedEnum::TypKnihy,     FixedEnum::Desky,
    FixedEnum::Vazba,       FixedEnum::Papir,        FixedEnum::ObsahujeObrazky,
    FixedEnum::StavKnihy,
};

// The items of the editor's drop-down list in position order, UTF-8, "VYBERTE" first.
std::span<const std::string_view> enumItems(FixedEnum list);

// The drop-down item at a position; an empty text for a position outside the list, since files
// may hold any number there.
std::string_view enumItem(FixedEnum list, std::int32_t position);

// What the lists and the preview show for a stored value: the item's name, but nothing for
// position 0 and outside the list. Cast and crew differ from their drop-down: the separator (7)
// shows nothing and 14 shows "Jiný typ postavy".
std::string_view enumName(FixedEnum list, std::int32_t position);

}  // namespace velmora
