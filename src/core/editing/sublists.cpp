/*
 * Adds new entries to a record's sub-lists (media, tracks, cast, chapters, covers) and builds the
 * texts and flags their pages show. Every add goes through append, which refuses a full list,
 * fills a new item with its default texts in code page 1250, then appends it and reports Added,
 * Full or NoMemory with the position. limitOf holds each kind's capacity and limit texts for
 * capacity, limitMessage and limitTitle. The remaining functions derive selections, command
 * states, selector and role lines, cast order, clamped field numbers and picture failure messages.
 */
#include "core/editing/sublists.h"

#include <algorithm>
#include <limits>
#include <new>

#include "core/base/collation.h"
#include "core/base/messagetext.h"
#include "core/base/money.h"
#include "core/base/stablesort.h"
#include "core/catalogue/enumtexts.h"
#include "protocol/cp1250.h"

namespace velmora::editing {
namespace {

struct Limit {
  int capacity;
  std::string_view begins;
  std::string_view title;
};

// The capacities are 100 media, 500 tracks, cast members or chapters, and 8 covers. Covers, and
// any value outside the enum, fall through to the last return.
Limit limitOf(SubListKind kind) {
  switch (kind) {
    case SubListKind::Media:
      return {100,
              "Nelze přidat další médium, databáze je plná!\nMaximální počet médií v jednom "
              "záznamu je ",
              "Nelze přidat další médium"};
    case SubListKind::Tracks:
      return {500,
              "Nelze přidat další stopu, databáze je plná!\nMaximální počet stop v jednom "
              "záznamu je ",
              "Nelze přidat další stopu"};
    case SubListKind::Cast:
      return {500,
              "Nelze přidat další postavu, databáze je plná!\nMaximální počet postav v jednom "
              "záznamu je ",
              "Nelze přidat další postavu"};
    case SubListKind::Chapters:
      return {500,
              "Nelze přidat další kapitolu, databáze je plná!\nMaximální počet kapitol v jednom "
              "záznamu je ",
              "Nelze přidat další kapitolu"};
    case SubListKind::Covers:
      break;
  }
  return {8,
          "Nelze přidat další obal, databáze je plná!\nMaximální počet obalů u jednoho záznamu "
          "je ",
          "Nelze přidat další obal"};
}

constexpr std::string_view kNoMemory =
    "\nPravděpodobně se jedná o nedostatek paměti, který může být vyřešen tím, že ukončíte "
    "některé programy nebo restartujete počítač.";

constexpr std::string_view kLimitEnds =
    ".\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.";

// A program's own text in the model's code page.
TNString stored(std::string_view utf8) {
  return TNString(cp1250::fromUtf8(utf8).bytes);
}

template <class Item, class Start>
AddResult append(SubList<Item>& list, SubListKind kind, Start start) {
  // The capacity is checked first, so a full list is refused before anything is allocated.
  if (list.count() >= capacity(kind)) {
    return {AddResult::Full, -1};
  }
  try {
    // The item is built and filled before the list grows, so a failing start leaves the list
    // unchanged.
    Item item;
    start(item);
    const int position = list.add();
    if (position < 0) {
      return {AddResult::NoMemory, -1};
    }
    list[position] = std::move(item);
    return {AddResult::Added, position};
  } catch (const std::bad_alloc&) {
    return {AddResult::NoMemory, -1};
  }
}

// The generic lambda lets one template serve both the audio and the video media lists.
template <class Media>
AddResult appendMedium(Media& media) {
  return append(media, SubListKind::Media, [](auto& medium) {
    medium.Nazev = stored(kNewMediumName);
    medium.Oznaceni = stored(kNewMediumLabel);
  });
}

template <class Tracks>
AddResult appendTrack(Tracks& tracks) {
  return append(tracks, SubListKind::Tracks,
                [](auto& track) { track.Nazev = stored(kNewTrackName); });
}

}  // namespace

int capacity(SubListKind kind) {
  return limitOf(kind).capacity;
}

std::string limitMessage(SubListKind kind) {
  const Limit limit = limitOf(kind);
  // Example: for Covers the text is the begins text, then "8", then kLimitEnds.
  return std::string(limit.begins) + std::to_string(limit.capacity) + std::string(kLimitEnds);
}

std::string_view limitTitle(SubListKind kind) {
  return limitOf(kind).title;
}

std::string addFailedMessage(SubListKind kind) {
  // A kind outside the enum leaves first empty, so only the memory text is returned.
  std::string_view first;
  switch (kind) {
    case SubListKind::Media:
      first = "Nové médium se nepodařilo přidat!";
      break;
    case SubListKind::Tracks:
      first = "Novou stopu se nepodařilo přidat!";
      break;
    case SubListKind::Cast:
      first = "Novou postavu se nepodařilo přidat!";
      break;
    case SubListKind::Chapters:
      first = "Novou kapitolu se nepodařilo přidat!";
      break;
    case SubListKind::Covers:
      first = "Nový obal se nepodařilo přidat!";
      break;
  }
  return std::string(first) + std::string(kNoMemory);
}

AddResult addMedium(TNMediaAudioMedia& media) {
  return appendMedium(media);
}

AddResult addMedium(TNMediaVideoMedia& media) {
  return appendMedium(media);
}

AddResult addTrack(TNMediaAudioStopy& tracks) {
  return appendTrack(tracks);
}

AddResult addTrack(TNMediaVideoStopy& tracks) {
  return appendTrack(tracks);
}

AddResult addCastMember(TNMediaVideoPostavy& cast) {
  return append(cast, SubListKind::Cast,
                [](TNMediaVideoPostava& member) { member.Herec = stored(kNewCastActor); });
}

AddResult addChapter(TNMediaKnihaKapitoly& chapters) {
  return append(chapters, SubListKind::Chapters,
                [](TNMediaKnihaKapitola& chapter) { chapter.Nazev = stored(kNewChapterName); });
}

AddResult addCover(TNMediaObaly& covers) {
  return append(covers, SubListKind::Covers,
                [](TNMediaObal& cover) { cover.Nazev = stored(kNewCoverName); });
}

// Examples: selected 7 of 5 gives 4, selected -1 of 3 gives 0, and an empty list gives -1.
int clampedSelection(int selected, int count) {
  if (count <= 0) {
    return -1;
  }
  return std::clamp(selected, 0, count - 1);
}

// No valid selection leaves all three flags false. Otherwise the first is set, the second when an
// item sits above, and the third when one sits below; for example, selected 0 of 1 gives true,
// false, false.
ItemCommands itemCommands(int selected, int count) {
  if (selected < 0 || selected >= count) {
    return {};
  }
  return {true, selected > 0, selected < count - 1};
}

std::string mediumSelectorText(int position, const TNString& label, const TNString& name,
                               std::int32_t type) {
  // Positions are shown from 1; a label takes precedence over the name, for example "1) <label>
  // [<type name>]".
  std::string text = std::to_string(position + 1) + ")";
  if (!label.empty()) {
    text += ' ' + cp1250::toUtf8(label.view());
  } else if (!name.empty()) {
    text += ' ' + cp1250::toUtf8(name.view());
  }
  // A type outside the list (a file may hold any number) has no name to show.
  const std::string_view typeName = enumName(FixedEnum::TypMedia, type);
  if (!typeName.empty()) {
    text += " [" + std::string(typeName) + "]";
  }
  return text;
}

std::string castRoleLine(const TNMediaVideoPostava& member) {
  // The line starts with the kind's name, and ", Hlavní role" is appended when HlavniRole is
  // nonzero.
  std::string line(enumName(FixedEnum::TypPostavy, member.Typ));
  if (member.HlavniRole != 0) {
    line += ", Hlavní role";
  }
  return line;
}

bool castMayBeSorted(int selected, int count) {
  // Sorting needs a valid selection and at least two members.
  return selected >= 0 && selected < count && count >= 2;
}

void sortCast(TNMediaVideoPostavy& cast, CastSortKey key, const Collation& order) {
  // Any key other than Herec sorts by Postava.
  TNString TNMediaVideoPostava::*field =
      key == CastSortKey::Herec ? &TNMediaVideoPostava::Herec : &TNMediaVideoPostava::Postava;
  stableSort(cast.begin(), cast.end(),
             [&order, field](const TNMediaVideoPostava& a, const TNMediaVideoPostava& b) {
               // a is placed before b when order.compare(a, b) is positive.
               return order.compare(a.*field, b.*field) > 0;
             });
}

std::int32_t fieldNumber(std::string_view text) {
  // Numbers above INT32_MAX are capped; for example, 3000000000 becomes 2147483647.
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(digitsToNumber(text), std::numeric_limits<std::int32_t>::max()));
}

std::string pictureFailureMessage(CoverStore::Result result, const std::filesystem::path& source,
                                  const std::filesystem::path& coversFolder) {
  // Ok gives an empty string, meaning no message. Three results name the source or the covers
  // folder, and all others go to CoverStore::message with the source's file name only.
  switch (result) {
    case CoverStore::Result::Ok:
      return {};
    case CoverStore::Result::CannotOpenSource:
      return withName("Obrázek se nepodařilo vložit!\nSoubor %s nelze otevřít.", source.native());
    case CoverStore::Result::NoFolder:
      return withName("Obrázek se nepodařilo vložit!\nSložku obalů %s nelze vytvořit.",
                      coversFolder.native());
    case CoverStore::Result::CopyFailed:
      return withName(
          "Obrázek se nepodařilo vložit!\nKopii obrázku se nepodařilo uložit do složky obalů %s.",
          coversFolder.native());
    default:
      return CoverStore::message(result, source.filename().native());
  }
}

}  // namespace velmora::editing
