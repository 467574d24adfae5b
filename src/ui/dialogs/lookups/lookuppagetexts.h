#pragma once

#include <span>
#include <string_view>

namespace velmora {
struct CatalogueLookups;
class TNLookupList;
}  // namespace velmora

namespace velmora::ui {

// What sets one list editor page apart from the others: the catalogue list it edits, the names of
// its controls and its texts (UTF-8). The buttons without a name here are called btn<N>Smazat,
// btn<N>Vys, btn<N>Niz and btn<N>PodleAbecedy after the page's number.
struct LookupPageTexts {
  std::string_view page;
  // The page's list among the catalogue's lists (the stored ones or the editing copies).
  TNLookupList& (*list)(CatalogueLookups& lists);
  // Copies the page's list, entries and counter, from one set of lists into the other. False
  // when memory runs out (nothing changes then).
  bool (*copy)(CatalogueLookups& to, const CatalogueLookups& from);

  std::string_view listName;
  std::string_view listHeading;
  std::string_view nameField;
  std::string_view nameLabel;
  std::string_view newNameField;
  std::string_view newNameLabel;
  std::string_view addButton;
  std::string_view addCaption;
  std::string_view deleteCaption;

  // The messages, all titled "Chyba". The last three go on with kShortOfMemory.
  std::string_view unnamed;     // the name field left empty
  std::string_view newUnnamed;  // add with an empty new name
  std::string_view addFailed;
  std::string_view copyFailed;  // the working copy could not be made
  std::string_view saveFailed;
};

inline constexpr std::string_view kShortOfMemory =
    "\nPravděpodobně se jedná o nedostatek paměti, který může být vyřešen tím, že ukončíte "
    "některé programy nebo restartujete počítač.";

// The five pages.
std::span<const LookupPageTexts> lookupPages();
// The page of that name, or nullptr.
const LookupPageTexts* lookupPage(std::string_view page);

}  // namespace velmora::ui
