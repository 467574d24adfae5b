/*
 * Keeps the ordered vector of contact groups and every operation on it. Identifiers come from
 * newIdentifier, which add uses for each appended group, and resetToDefaults relies on that after
 * clearing. copyFrom and read build the new contents in a separate vector and swap it in only on
 * success. A failure partway through leaves groups_ unchanged, apart from resetToDefaults, which
 * clears first. read and write handle the groups only; the caller stores and supplies the count.
 */
#include "core/contacts/skupinykontaktu.h"

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "protocol/cp1250.h"

namespace velmora {

bool TNSkupinyKontaktu::resetToDefaults() {
  // The list is cleared first so the defaults receive the identifiers 1 to 5 in order. If an add
  // fails, the groups added before it stay.
  clear();
  for (const std::string_view name : kDefaultNamesUtf8) {
    // The names are converted to code page 1250 because add stores its texts as given.
    if (add(cp1250::fromUtf8(name).bytes, {}) < 0) {
      return false;
    }
  }
  return true;
}

bool TNSkupinyKontaktu::copyFrom(const TNSkupinyKontaktu& other) {
  if (this == &other) {
    return true;
  }
  try {
    // The copy is built aside, so a bad_alloc leaves groups_ as it was; the swap itself cannot
    // throw.
    std::vector<TNSkupinaKontaktu> copy = other.groups_;
    groups_.swap(copy);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::int32_t TNSkupinyKontaktu::find(std::int32_t id) const {
  for (std::int32_t i = 0; i < count(); ++i) {
    if (group(i).ID == id) {
      return i;
    }
  }
  return -1;
}

// Example: identifiers {3, 1, 5, 2} sort to 1, 2, 3, 5, the candidate climbs 1, 2, 3, 4, and 5 > 4
// stops the loop, giving 4. Duplicates {1, 1, 2} give 3, and zero or negative identifiers are
// skipped.
std::int32_t TNSkupinyKontaktu::newIdentifier() const {
  // A file may hold any identifiers, and many of them: sorted once, the first gap shows.
  std::vector<std::int32_t> used;
  try {
    used.reserve(groups_.size());
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (const auto& g : groups_) {
    if (g.ID > 0) {
      used.push_back(g.ID);
    }
  }
  std::sort(used.begin(), used.end());
  std::int32_t candidate = 1;
  for (const std::int32_t id : used) {
    // The identifiers are sorted, so every later one is larger too and the candidate is free.
    if (id > candidate) {
      break;
    }
    if (id == candidate) {
      // When every identifier up to INT32_MAX is taken, no positive one is left and the result is
      // -1.
      if (candidate == INT32_MAX) {
        return -1;
      }
      ++candidate;
    }
  }
  return candidate;
}

std::int32_t TNSkupinyKontaktu::add(std::string_view name, std::string_view description) {
  const std::int32_t id = newIdentifier();
  // The size limit keeps count() and the returned position representable as int32.
  if (id < 0 || groups_.size() >= static_cast<std::size_t>(INT32_MAX)) {
    return -1;
  }
  TNSkupinaKontaktu group;
  group.ID = id;
  // A text that assign refuses stops the add before anything is appended.
  if (!group.Nazev.assign(name) || !group.Popis.assign(description)) {
    return -1;
  }
  try {
    groups_.push_back(std::move(group));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return count() - 1;
}

bool TNSkupinyKontaktu::swap(std::int32_t a, std::int32_t b) {
  if (!validPosition(a) || !validPosition(b)) {
    return false;
  }
  std::swap(group(a), group(b));
  return true;
}

bool TNSkupinyKontaktu::remove(std::int32_t position) {
  if (!validPosition(position)) {
    return false;
  }
  groups_.erase(groups_.begin() + position);
  return true;
}

bool TNSkupinyKontaktu::read(BinaryReader& in, std::int32_t count) {
  // Both the count and its minimal byte size are checked against what the source still holds. A
  // corrupt count therefore fails the reader instead of resizing to a size the data could never
  // fill.
  if (!in.ok() || count < 0 ||
      !in.canHold(static_cast<std::uint64_t>(count), TNSkupinaKontaktu::kMinBytes)) {
    in.fail();
    return false;
  }
  std::vector<TNSkupinaKontaktu> groups;
  try {
    groups.resize(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    in.fail();
    return false;
  } catch (const std::length_error&) {
    in.fail();
    return false;
  }
  for (auto& group : groups) {
    // group.read returns the reader's state, which has already failed here; groups_ keeps its old
    // contents.
    if (!group.read(in)) {
      return false;
    }
  }
  groups_.swap(groups);
  return true;
}

bool TNSkupinyKontaktu::write(BinaryWriter& out) const {
  // Stops at the first group the writer refuses, leaving the rest unwritten.
  for (const auto& group : groups_) {
    if (!group.write(out)) {
      return false;
    }
  }
  return out.ok();
}

}  // namespace velmora
