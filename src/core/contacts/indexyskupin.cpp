/*
 * Keeps which contact groups the address book shows. rebuild makes one selected entry per group
 * from the group list, and the select calls change the ticks. summaryCode and sameChoice read the
 * ticks back for the combo box and for deciding whether the contact index must be built again.
 */
#include "core/contacts/indexyskupin.h"

#include <algorithm>
#include <new>

#include "core/contacts/skupinykontaktu.h"

namespace velmora {

bool TNIndexySkupin::rebuild(const TNSkupinyKontaktu& groups) {
  // The entries are built in a local vector and swapped in only after the reserve succeeds, so a
  // failed allocation leaves the old entries and flags untouched.
  std::vector<TNIndexSkupin> entries;
  try {
    entries.reserve(static_cast<std::size_t>(groups.count()));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::int32_t i = 0; i < groups.count(); ++i) {
    entries.push_back({i, groups.group(i).ID, true});
  }
  entries_.swap(entries);
  unassigned = true;
  rebuildNeeded = false;
  return true;
}

bool TNIndexySkupin::rebuildIfNeeded(const TNSkupinyKontaktu& groups) {
  return !rebuildNeeded || rebuild(groups);
}

void TNIndexySkupin::selectAll() {
  for (auto& e : entries_) {
    e.selected = true;
  }
  unassigned = true;
}

void TNIndexySkupin::selectNone() {
  for (auto& e : entries_) {
    e.selected = false;
  }
  unassigned = false;
}

void TNIndexySkupin::selectOnly(std::int32_t groupId) {
  for (auto& e : entries_) {
    e.selected = e.ID == groupId;
  }
  unassigned = false;
}

std::int32_t TNIndexySkupin::selectedCount() const {
  return static_cast<std::int32_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.selected; }));
}

std::int32_t TNIndexySkupin::summaryCode() const {
  const std::int32_t selected = selectedCount();
  // This is checked before the all-groups case, so one selected group out of one gives its
  // identifier rather than kAllGroups; an empty list has 0 selected and gives kNoGroup.
  if (selected == 1) {
    return std::find_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.selected; })
        ->ID;
  }
  if (selected == 0) {
    return kNoGroup;
  }
  return selected == count() ? kAllGroups : kSomeGroups;
}

bool TNIndexySkupin::sameChoice(const TNIndexySkupin& other) const {
  return unassigned == other.unassigned &&
         std::equal(entries_.begin(), entries_.end(), other.entries_.begin(), other.entries_.end(),
                    [](const auto& a, const auto& b) { return a.selected == b.selected; });
}

}  // namespace velmora
