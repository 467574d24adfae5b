/*
 * Holds the address book rules that need no window: the full-book and delete messages, storing the
 * working contact into an existing or a new contact, and the mapping between items of the group
 * combo box and selection codes. comboCode and comboItem translate in opposite directions over the
 * same selection, and chooseComboItem applies a code's choice to the selection.
 */
#include "core/contacts/addressbook.h"

#include "core/contacts/indexyskupin.h"
#include "core/contacts/kontakty.h"

namespace velmora::addressbook {

std::string fullMessage() {
  return "Nelze přidat další kontakty do Adresáře!\nMaximální počet kontaktů je " +
         std::to_string(TNKontakty::kCapacity) +
         ".\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.";
}

std::string deleteQuestion(std::string_view fullName) {
  return "Opravdu si přejete vymazat kontakt " + std::string(fullName) + "?";
}

StoreResult storeWorkingContact(TNKontakty& contacts, std::int32_t position) {
  const TNKontakt& working = contacts.workingContact;
  // The full name is checked first, so a missing one changes nothing, not even the flags.
  if (working.CeleJmeno.empty()) {
    return StoreResult::NoFullName;
  }
  // An invalid position, such as -1, adds a new contact named after the working contact; a valid
  // position is overwritten in place.
  if (!contacts.validPosition(position)) {
    position = contacts.addContact(working.CeleJmeno.view());
    if (position < 0) {
      return StoreResult::NoMemory;
    }
  }
  // Copies the working contact's fields while the stored contact keeps its own identifier.
  contacts.contact(position).copyKeepingId(working);
  contacts.changed = true;
  contacts.modified = true;
  return StoreResult::Stored;
}

std::int32_t comboCode(std::int32_t item, const TNIndexySkupin& selection) {
  const std::int32_t groups = selection.count();
  // With 3 groups, item 0 or below means all groups, items 1 to 3 give those groups' identifiers,
  // item 4 means no group, and 5 or more means some groups.
  if (item <= 0) {
    return TNIndexySkupin::kAllGroups;
  }
  if (item <= groups) {
    return selection.entry(item - 1).ID;
  }
  return item == groups + 1 ? TNIndexySkupin::kNoGroup : TNIndexySkupin::kSomeGroups;
}

std::int32_t comboItem(std::int32_t code, const TNIndexySkupin& selection) {
  const std::int32_t groups = selection.count();
  switch (code) {
    case TNIndexySkupin::kAllGroups:
      return 0;
    case TNIndexySkupin::kNoGroup:
      return groups + 1;
    case TNIndexySkupin::kSomeGroups:
      return groups + 2;
    default:
      break;
  }
  // Any other code is treated as a group identifier and looked up among the entries.
  for (std::int32_t i = 0; i < groups; ++i) {
    if (selection.entry(i).ID == code) {
      return i + 1;
    }
  }
  return -1;
}

void chooseComboItem(std::int32_t item, TNIndexySkupin& selection) {
  const std::int32_t code = comboCode(item, selection);
  switch (code) {
    case TNIndexySkupin::kAllGroups:
      selection.selectAll();
      break;
    case TNIndexySkupin::kNoGroup:
      selection.selectNone();
      selection.unassigned = true;
      break;
    case TNIndexySkupin::kSomeGroups:
      break;
    default:
      selection.selectOnly(code);
      break;
  }
}

}  // namespace velmora::addressbook
