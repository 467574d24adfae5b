#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/contacts/indexskupin.h"

namespace velmora {

class TNSkupinyKontaktu;

// Which groups the address book shows: one entry per group, in group-list order, and the extra
// choice "Nezařazené" (the contacts that belong to no group). The application keeps one for the
// address book (AppObjects::contactGroupSelection).
class TNIndexySkupin {
 public:
  // What summaryCode() gives besides a group identifier.
  static constexpr std::int32_t kAllGroups = -1;
  static constexpr std::int32_t kNoGroup = -2;
  static constexpr std::int32_t kSomeGroups = -3;

  // Set on creation and whenever the groups were replaced (the group editor confirmed, a
  // contacts file was opened or a new one begun): the entries no longer match the groups.
  bool rebuildNeeded = true;
  // "Nezařazené" is ticked.
  bool unassigned = false;

  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
  [[nodiscard]] std::span<const TNIndexSkupin> entries() const { return entries_; }
  [[nodiscard]] const TNIndexSkupin& entry(std::int32_t i) const {
    return entries_[static_cast<std::size_t>(i)];
  }
  [[nodiscard]] TNIndexSkupin& entry(std::int32_t i) {
    return entries_[static_cast<std::size_t>(i)];
  }

  // One selected entry per group and "Nezařazené" ticked; clears rebuildNeeded. False when
  // memory runs out (nothing changes then).
  [[nodiscard]] bool rebuild(const TNSkupinyKontaktu& groups);
  // rebuild() only when rebuildNeeded is set; true when the selection is up to date.
  [[nodiscard]] bool rebuildIfNeeded(const TNSkupinyKontaktu& groups);
  // Ticks or unticks every group and "Nezařazené".
  void selectAll();
  void selectNone();
  // Selects only the group of that identifier and unticks "Nezařazené" (a group chosen in the
  // group combo box).
  void selectOnly(std::int32_t groupId);

  [[nodiscard]] std::int32_t selectedCount() const;
  // For the group combo box: the selected group's identifier when exactly one is selected (even
  // the only group there is), kNoGroup when none, kAllGroups when all, kSomeGroups otherwise.
  // "Nezařazené" does not count.
  [[nodiscard]] std::int32_t summaryCode() const;

  // The same choice: as many entries, the same selected flag at every position, the same
  // "Nezařazené". Positions and identifiers are not compared.
  [[nodiscard]] bool sameChoice(const TNIndexySkupin& other) const;

 private:
  std::vector<TNIndexSkupin> entries_;
};

}  // namespace velmora
