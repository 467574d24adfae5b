/*
 * Builds the address book's row list by filtering the contacts array against the group selection.
 * A build is skipped while the selection and the contacts' changed flag allow the previous result
 * to stand.
 */
#include "core/contacts/indexykontaktu.h"

#include <algorithm>
#include <new>

#include "core/contacts/kontakty.h"

namespace velmora {

bool TNIndexyKontaktu::build(const TNKontakty& contacts, const TNIndexySkupin& selection) {
  if (built_ && !contacts.changed && selection.sameChoice(lastSelection_)) {
    return true;
  }
  // The index is cleared before allocating, so a failed allocation leaves it empty and unbuilt.
  built_ = false;
  entries_.clear();
  try {
    // The selection is copied so the next call can compare against it.
    lastSelection_ = selection;
    entries_.reserve(static_cast<std::size_t>(contacts.count()));
  } catch (const std::bad_alloc&) {
    return false;
  }

  const std::int32_t selected = selection.selectedCount();
  const auto listed = [&](const TNKontakt& contact) {
    if (selected == selection.count()) {
      return true;
    }
    if (contact.inNoGroup()) {
      // With no group selected the contacts without a group are what remains to show.
      return selected == 0 || selection.unassigned;
    }
    return std::any_of(
        selection.entries().begin(), selection.entries().end(),
        [&](const TNIndexSkupin& e) { return e.selected && contact.belongsTo(e.ID); });
  };
  for (std::int32_t i = 0; i < contacts.count(); ++i) {
    if (listed(contacts.contact(i))) {
      entries_.push_back({i});
    }
  }
  built_ = true;
  return true;
}

}  // namespace velmora
