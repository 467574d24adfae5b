#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/contacts/indexkontaktu.h"
#include "core/contacts/indexyskupin.h"

namespace velmora {

class TNKontakty;

// The contacts a group selection lets through, in array order: the rows of the address book's
// list. The application keeps one for the address book (AppObjects::contactIndex).
class TNIndexyKontaktu {
 public:
  // Number of listed contacts.
  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
  [[nodiscard]] std::span<const TNIndexKontaktu> entries() const { return entries_; }
  // The contact position of a row; -1 for a row outside the list.
  [[nodiscard]] std::int32_t contactAt(std::int32_t row) const {
    return row >= 0 && row < count() ? entries_[static_cast<std::size_t>(row)].position : -1;
  }
  // The selection the index was last built for.
  [[nodiscard]] const TNIndexySkupin& lastSelection() const { return lastSelection_; }

  // Lists the contacts the selection lets through:
  // - every group selected (a list without groups too): every contact;
  // - some groups selected: each contact in at least one selected group, and with "Nezařazené"
  //   each contact in no group;
  // - no group selected: each contact in no group, whether "Nezařazené" is ticked or not.
  // A contact whose memberships all name removed groups is in some group but matches no entry,
  // so only the first case lists it. Nothing is done when the selection is the same choice as at
  // the last build and the contacts have not changed since (their changed flag is clear). False
  // when memory runs out; the index is then empty and is built again next time.
  [[nodiscard]] bool build(const TNKontakty& contacts, const TNIndexySkupin& selection);
  // The next build lists the contacts afresh. The changed flag cannot tell everything: a sort
  // or a new address book clears it, so whoever shows the index after such a change, or after
  // a while away, calls this first.
  void invalidate() { built_ = false; }

 private:
  std::vector<TNIndexKontaktu> entries_;
  TNIndexySkupin lastSelection_;
  bool built_ = false;
};

}  // namespace velmora
