#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/tnstring.h"
#include "core/catalogue/coverstore.h"
#include "core/catalogue/mediaaudiomedia.h"
#include "core/catalogue/mediaknihakapitoly.h"
#include "core/catalogue/mediaobaly.h"
#include "core/catalogue/mediavideomedia.h"
#include "core/catalogue/mediavideopostavy.h"
#include "core/editing/fieldrules.h"

namespace velmora {
class Collation;
}

// Rules of the record editor's sub-list tabs (media, tracks, cast and crew, chapters, covers)
// that need no window.
namespace velmora::editing {

enum class SubListKind { Media, Tracks, Cast, Chapters, Covers };

// How many items the list that receives a new item may hold: media per record, tracks per
// medium, cast per film, chapters per book, covers per record.
[[nodiscard]] int capacity(SubListKind kind);
// The message shown instead of adding to a full list (UTF-8), and its title.
[[nodiscard]] std::string limitMessage(SubListKind kind);
[[nodiscard]] std::string_view limitTitle(SubListKind kind);
// The message of an add that found no memory for the new item (UTF-8), titled "Chyba".
[[nodiscard]] std::string addFailedMessage(SubListKind kind);

// The texts a new item starts with (UTF-8).
inline constexpr std::string_view kNewMediumName = "Zadejte název";
inline constexpr std::string_view kNewMediumLabel = "Médium č. ???";
inline constexpr std::string_view kNewTrackName = "Zadejte název";
inline constexpr std::string_view kNewCastActor = "Zadejte jméno";
inline constexpr std::string_view kNewChapterName = "Název kapitoly";
inline constexpr std::string_view kNewCoverName = "Název obalu";

// What an add command did.
struct AddResult {
  enum Outcome { Added, Full, NoMemory };
  Outcome outcome = NoMemory;
  int position = -1;  // of the new item when added
};

// Append an empty item with the list's starting texts, when the list is below its capacity.
AddResult addMedium(TNMediaAudioMedia& media);
AddResult addMedium(TNMediaVideoMedia& media);
AddResult addTrack(TNMediaAudioStopy& tracks);
AddResult addTrack(TNMediaVideoStopy& tracks);
AddResult addCastMember(TNMediaVideoPostavy& cast);
AddResult addChapter(TNMediaKnihaKapitoly& chapters);
AddResult addCover(TNMediaObaly& covers);

// The selection a list keeps when it is filled again: clamped into the list, -1 when it is
// empty.
[[nodiscard]] int clampedSelection(int selected, int count);

// Which item commands a selection allows.
struct ItemCommands {
  bool remove = false;
  bool up = false;
  bool down = false;
};
[[nodiscard]] ItemCommands itemCommands(int selected, int count);

// The text of a medium in the selectors (UTF-8): its number from 1 and ")", then its label, or
// its name when the label is empty, and the name of its type in brackets when it has one;
// "2) CD 2 [MP3 CD]".
[[nodiscard]] std::string mediumSelectorText(int position, const TNString& label,
                                             const TNString& name, std::int32_t type);
template <class Medium>
[[nodiscard]] std::string mediumSelectorText(int position, const Medium& medium) {
  return mediumSelectorText(position, medium.Oznaceni, medium.Nazev, medium.Typ);
}

// The cast's second line (UTF-8): the character type's name, ", " and "Hlavní role" for a
// leading role.
[[nodiscard]] std::string castRoleLine(const TNMediaVideoPostava& member);

enum class CastSortKey { Herec, Postava };
// Whether the sort buttons work: an entry selected and at least two entries.
[[nodiscard]] bool castMayBeSorted(int selected, int count);
// Ascending by the name in the collating order; equal names keep their order.
void sortCast(TNMediaVideoPostavy& cast, CastSortKey key, const Collation& order);

// Number fields of the items. The seconds of a track are a clock's; the other limits are the
// widths the catalogue file keeps them in, so a larger number would be cut at the next save.
inline constexpr NumberRange kSecondsRange{0, 59};
inline constexpr NumberRange kByteRange{0, kMaxStoredByte};
inline constexpr NumberRange kWordRange{0, kMaxStoredWord};
// The names the range messages give the fields.
inline constexpr std::string_view kFieldTrackNumber = "Číslo stopy";
inline constexpr std::string_view kFieldTrackMinutes = "Délka stopy - minuty";
inline constexpr std::string_view kFieldTrackSeconds = "Délka stopy - sekundy";
inline constexpr std::string_view kFieldTrackLength = "Délka stopy";
inline constexpr std::string_view kFieldChapterNumber = "Číslo kapitoly";
inline constexpr std::string_view kFieldFirstPage = "Od stránky";
inline constexpr std::string_view kFieldPageCount = "Počet stran";

// A number field's value as the item keeps it: the digits of the text, at most what the item's
// 32-bit field holds.
[[nodiscard]] std::int32_t fieldNumber(std::string_view text);

// Covers.
inline constexpr std::string_view kPictureDialogTitle = "Vložit obrázek z disku";
inline constexpr std::string_view kPictureFilter =
    "Všechny podporované formáty obrázků (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File "
    "(*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg";
inline constexpr std::string_view kPictureExtension = "jpg";
// What the user is told when a chosen picture could not be stored as a cover's picture (UTF-8);
// empty for success.
[[nodiscard]] std::string pictureFailureMessage(CoverStore::Result result,
                                                const std::filesystem::path& source,
                                                const std::filesystem::path& coversFolder);

}  // namespace velmora::editing
