#pragma once

#include <cstdint>
#include <vector>

#include "core/catalogue/filtr.h"
#include "core/catalogue/mediapujcka.h"
#include "core/catalogue/sloupce.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// The lending register: every loan in the order it was added, the counter that gives loans their
// identifiers (it only grows and is stored, so an identifier is never handed out twice), the
// column set of the loans overview, and the editor's working loan. It is stored in the catalogue
// file right after the database header.
class TNMediaPujcky {
 public:
  // Register versions this program reads; it always writes the last.
  static constexpr std::uint16_t kVersion = 3;

  // Filter modes of matchesFilter.
  static constexpr int kAllLoans = 0;
  static constexpr int kNotReturned = 1;
  static constexpr int kReturned = 2;

  // The version of the register as last read from a file; kVersion for one never read.
  [[nodiscard]] int version() const { return version_; }
  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(loans_.size()); }
  [[nodiscard]] bool contains(std::int32_t position) const {
    return position >= 0 && position < count();
  }
  // The loan at a position inside the register.
  [[nodiscard]] TNMediaPujcka& loan(std::int32_t position) {
    return loans_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] const TNMediaPujcka& loan(std::int32_t position) const {
    return loans_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] std::int32_t nextId() const { return nextId_; }

  // The loans overview's column set (stored) and the working set beside it (not stored).
  [[nodiscard]] TNSloupce& columns() { return columns_; }
  [[nodiscard]] const TNSloupce& columns() const { return columns_; }
  [[nodiscard]] TNSloupce& workingColumns() { return workingColumns_; }
  // The loan the editor works on.
  [[nodiscard]] TNMediaPujcka& workingLoan() { return workingLoan_; }
  // The rows of the loans overview; not stored.
  [[nodiscard]] TNFiltr& overview() { return overview_; }
  [[nodiscard]] const TNFiltr& overview() const { return overview_; }

  // Empties the register: no loans, the default loan columns, an empty working set. The counter
  // keeps its value. False when memory runs out for the columns.
  [[nodiscard]] bool clear();
  // Appends new loans (ID -1) or drops the loans past the new count. False for a negative count or
  // when memory runs out (nothing changes then).
  [[nodiscard]] bool resize(std::int32_t newCount);
  // Appends a new loan that takes the next identifier. Its position, or -1 when memory runs out or
  // the counter has no identifier left.
  [[nodiscard]] std::int32_t add();
  // Position of the loan with that identifier, or -1.
  [[nodiscard]] std::int32_t findById(std::int32_t id) const;
  // False (and nothing changes) when a position is outside the register.
  bool swap(std::int32_t a, std::int32_t b);
  // Removes every loan marked OznacenoKOdstraneni: each marked loan found from the front changes
  // place with the last unmarked loan behind it, then the marked tail is cut off, so the order of
  // the remaining loans changes. Returns how many were removed.
  std::int32_t removeMarked();
  // Mode kNotReturned: the loan is not returned; kReturned: it is; any other mode: every loan.
  // False for a position outside the register.
  [[nodiscard]] bool matchesFilter(std::int32_t position, int mode) const;

  // Reads the register header and every loan. A register version other than 1 to 3, a negative
  // count, a count the rest of the source cannot hold or a damaged loan fails the read and the
  // source; the register is then empty. In a catalogue file of format version 2, a register of
  // version 1 or 2 gets the default loan columns.
  [[nodiscard]] bool read(BinaryReader& in, int fileFormatVersion);
  // Writes the register in version 3, which it is from then on.
  [[nodiscard]] bool write(BinaryWriter& out);

 private:
  int version_ = kVersion;
  std::vector<TNMediaPujcka> loans_;
  std::int32_t nextId_ = 1;
  TNSloupce columns_;
  TNSloupce workingColumns_;
  TNMediaPujcka workingLoan_;
  TNFiltr overview_;
};

}  // namespace velmora
