/*
 * Holds the lending register's loans in a vector and reads and writes them as one block of the
 * catalogue file. read checks the register version and the stored count against the remaining
 * source before allocating. It reads every loan into a temporary vector and swaps it in only when
 * all succeeded, then sets the counter with nextIdentifier from the stored counter and the
 * identifiers read. write always emits version 3 and marks the register as that version. add takes
 * identifiers from nextId_, which only increases, and removeMarked and swap keep positions dense
 * from 0 to count() - 1.
 */
#include "core/catalogue/mediapujcky.h"

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/identifiers.h"

namespace velmora {
namespace {

// Reserved ahead of reading; the rest grows with what is actually read.
constexpr std::size_t kReserveLimit = 1024;

}  // namespace

// Swapping with an empty vector also gives back the capacity, which clear() on the vector would
// keep. nextId_ is deliberately left alone.
bool TNMediaPujcky::clear() {
  std::vector<TNMediaPujcka>().swap(loans_);
  workingColumns_.clear();
  overview_.entries.clear();
  overview_.needsRebuild = true;
  version_ = kVersion;
  return columns_.restoreLoanDefaults();
}

bool TNMediaPujcky::resize(std::int32_t newCount) {
  if (newCount < 0) {
    return false;
  }
  try {
    loans_.resize(static_cast<std::size_t>(newCount));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

std::int32_t TNMediaPujcky::add() {
  // An identifier is never handed out twice, so a counter at its end gives no more.
  if (nextId_ == INT32_MAX || loans_.size() >= static_cast<std::size_t>(INT32_MAX)) {
    return -1;
  }
  try {
    // If emplace_back throws, nextId_ is not advanced, so no identifier is lost.
    loans_.emplace_back().ID = nextId_;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  ++nextId_;
  return count() - 1;
}

// Linear search that returns the first match, so a duplicated ID gives the lower position.
std::int32_t TNMediaPujcky::findById(std::int32_t id) const {
  for (std::size_t i = 0; i < loans_.size(); ++i) {
    if (loans_[i].ID == id) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

bool TNMediaPujcky::swap(std::int32_t a, std::int32_t b) {
  if (!contains(a) || !contains(b)) {
    return false;
  }
  std::swap(loan(a), loan(b));
  return true;
}

// Worked example with marks M,a,M,b. At i=0, b is swapped forward, giving b,a,M,M with last=2. At
// i=2 the loop breaks at last==i. firstMarked is then index 2, and 2 loans are removed.
std::int32_t TNMediaPujcky::removeMarked() {
  std::int32_t last = count() - 1;
  for (std::int32_t i = 0; i <= last; ++i) {
    if (loan(i).OznacenoKOdstraneni == 0) {
      continue;
    }
    // Skips marked loans already at the back, so each swap brings an unmarked loan forward.
    while (last > i && loan(last).OznacenoKOdstraneni != 0) {
      --last;
    }
    // When no unmarked loan remains behind i, everything from i onward is already marked.
    if (last == i) {
      break;
    }
    std::swap(loan(i), loan(last));
    --last;
  }
  // Everything from the first marked loan on is marked now.
  const auto firstMarked =
      std::find_if(loans_.begin(), loans_.end(),
                   [](const TNMediaPujcka& loan) { return loan.OznacenoKOdstraneni != 0; });
  const auto removed = static_cast<std::int32_t>(loans_.end() - firstMarked);
  loans_.erase(firstMarked, loans_.end());
  return removed;
}

bool TNMediaPujcky::matchesFilter(std::int32_t position, int mode) const {
  if (!contains(position)) {
    return false;
  }
  switch (mode) {
    case kNotReturned:
      return loan(position).Vraceno == 0;
    case kReturned:
      return loan(position).Vraceno != 0;
    default:
      return true;
  }
}

bool TNMediaPujcky::read(BinaryReader& in, int fileFormatVersion) {
  const int version = in.u16();
  if (!in.ok() || version < 1 || version > 3) {
    in.fail();
    return false;
  }
  // Clearing first also restores the default columns, which a version 1 register keeps because it
  // stores none.
  if (!clear()) {
    in.fail();
    return false;
  }
  const std::int32_t stored = in.i32();
  const std::int32_t nextId = in.i32();
  const std::uint64_t minLoan = TNMediaPujcka::minFileSize(version);
  // Each loan takes at least minLoan bytes, so a count the remaining bytes cannot hold is rejected
  // before any allocation.
  if (!in.ok() || stored < 0 || !in.canHold(static_cast<std::uint64_t>(stored), minLoan)) {
    in.fail();
    return false;
  }
  if (version >= 2 && !columns_.read(in)) {
    in.fail();
    return false;
  }
  // Older registers had other columns; a current file gets the current ones.
  if (fileFormatVersion == 2 && version <= 2 && !columns_.restoreLoanDefaults()) {
    in.fail();
    return false;
  }
  // Checked again because reading the columns consumed part of the source.
  if (!in.canHold(static_cast<std::uint64_t>(stored), minLoan)) {
    in.fail();
    return false;
  }
  try {
    std::vector<TNMediaPujcka> loans;
    // The reservation is capped at 1024, so a large stored count allocates only as loans are
    // actually read.
    loans.reserve(std::min<std::size_t>(static_cast<std::size_t>(stored), kReserveLimit));
    for (std::int32_t i = 0; i < stored; ++i) {
      if (!loans.emplace_back().read(in, version)) {
        in.fail();
        return false;
      }
    }
    // The loans become the register only after every one was read, so a partial read never
    // replaces it.
    loans_.swap(loans);
  } catch (const std::bad_alloc&) {
    in.fail();
    return false;
  }
  version_ = version;
  nextId_ = nextIdentifier(nextId, loans_, [](const TNMediaPujcka& loan) { return loan.ID; });
  return in.ok();
}

bool TNMediaPujcky::write(BinaryWriter& out) {
  // The register counts as version 3 from here, even if the write then fails.
  version_ = kVersion;
  out.u16(kVersion);
  out.i32(count());
  out.i32(nextId_);
  if (!columns_.write(out)) {
    return false;
  }
  for (const auto& item : loans_) {
    if (!item.write(out)) {
      return false;
    }
  }
  return out.ok();
}

}  // namespace velmora
