/*
 * Implements TNLookupList as a vector of id and name entries in display order, plus a counter that
 * only rises. add is the one place ids are handed out, and both resetToDefaults and findByName go
 * through it. remove, swap and sort only drop or reorder entries, so each id stays attached to its
 * name. read builds the entries in a local vector, swaps them in only once all have been read, and
 * then raises the counter above every id read. Names are held as code page 1250 bytes;
 * lookupDefaults converts the built-in UTF-8 names to that form.
 */
#include "core/catalogue/lookuplist.h"

#include <climits>
#include <new>
#include <utility>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/collation.h"
#include "core/base/stablesort.h"
#include "core/catalogue/identifiers.h"
#include "protocol/cp1250.h"

namespace velmora {
namespace {

// An entry on file is at least its id and a one-byte length.
constexpr std::uint64_t kMinEntryBytes = 4 + 1;

// Only 'A' to 'Z' are folded, by adding 32 (for example 'A' 65 becomes 'a' 97). Bytes above 127,
// such as code page 1250 accented letters, are compared as they are, so an accented capital and
// its small letter stay different.
constexpr char foldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Unequal lengths fail at once, so a name never matches a longer or shorter one with the same
// prefix.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

// The negative test must come first: cast to size_t, -1 would become a very large value.
bool validPosition(std::int32_t position, std::size_t size) {
  return position >= 0 && static_cast<std::size_t>(position) < size;
}

}  // namespace

// Each name is converted with cp1250::fromUtf8 and its bytes stored in a TNString, keeping the
// given order, which becomes the order resetToDefaults adds them.
std::vector<TNString> lookupDefaults(std::span<const std::string_view> utf8Names) {
  std::vector<TNString> names;
  names.reserve(utf8Names.size());
  for (const auto name : utf8Names) {
    names.emplace_back(std::string_view(cp1250::fromUtf8(name).bytes));
  }
  return names;
}

// The counter is not reset, so the defaults take ids after every id already handed out; an id an
// old record holds cannot come to mean a default. When an add fails, false is returned with the
// entries added so far still in place.
bool TNLookupList::resetToDefaults(const Collation& order) {
  entries_.clear();
  for (const auto& name : *defaults_) {
    if (add(name.view()) < 0) {
      return false;
    }
  }
  if (sortDefaults_) {
    sort(order);
  }
  return true;
}

// The id comes from nextId_, and the counter is raised only after the entry is in the vector, so a
// failed add leaves the counter unchanged. The position returned is the new last index: in a list
// of 3, the new entry is at 3.
std::int32_t TNLookupList::add(std::string_view name) {
  // An id may never be handed out twice, so a counter at its end gives no more.
  if (nextId_ == INT32_MAX || entries_.size() >= static_cast<std::size_t>(INT32_MAX)) {
    return -1;
  }
  try {
    TNLookupEntry entry;
    entry.id = nextId_;
    if (!entry.name.assign(name)) {
      return -1;
    }
    entries_.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  ++nextId_;
  return count() - 1;
}

bool TNLookupList::remove(std::int32_t position) {
  if (!validPosition(position, entries_.size())) {
    return false;
  }
  // Later entries shift down one position but keep their ids, so records, which refer by id, are
  // unaffected.
  entries_.erase(entries_.begin() + position);
  return true;
}

bool TNLookupList::swap(std::int32_t a, std::int32_t b) {
  if (!validPosition(a, entries_.size()) || !validPosition(b, entries_.size())) {
    return false;
  }
  std::swap(entries_[static_cast<std::size_t>(a)], entries_[static_cast<std::size_t>(b)]);
  return true;
}

// A linear scan that returns the first match; -1 when no entry has the id.
std::int32_t TNLookupList::findById(std::int32_t id) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id == id) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

std::int32_t TNLookupList::idAt(std::int32_t position) const {
  return validPosition(position, entries_.size()) ? entries_[static_cast<std::size_t>(position)].id
                                                  : -1;
}

// The pointer points into entries_ and is valid only until the list is next changed.
const TNString* TNLookupList::nameOf(std::int32_t id) const {
  const auto position = findById(id);
  return position < 0 ? nullptr : &entries_[static_cast<std::size_t>(position)].name;
}

// An empty name skips the search entirely, so with addIfMissing each call adds another entry with
// an empty name.
std::int32_t TNLookupList::findByName(std::string_view name, bool addIfMissing) {
  if (!name.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (sameNameIgnoringCase(entries_[i].name.view(), name)) {
        return static_cast<std::int32_t>(i);
      }
    }
  }
  return addIfMissing ? add(name) : -1;
}

// The sort is stable and moves whole entries, so ids travel with their names. Entries whose names
// compare equal keep their current relative order.
void TNLookupList::sort(const Collation& order) {
  stableSort(entries_.begin(), entries_.end(),
             [&order](const auto& a, const auto& b) { return order.compare(a.name, b.name) > 0; });
}

// The counter is copied only after the entries have been copied. defaults_ and sortDefaults_ are
// never copied, so each list keeps its own built-in names.
bool TNLookupList::copyFromList(const TNLookupList& other) {
  if (this == &other) {
    return true;
  }
  try {
    entries_ = other.entries_;
  } catch (const std::bad_alloc&) {
    return false;
  }
  nextId_ = other.nextId_;
  return true;
}

bool TNLookupList::read(BinaryReader& in) {
  if (in.u16() != kStreamVersion) {
    in.fail();
    return false;
  }
  const std::int32_t count = in.i32();
  const std::int32_t nextId = in.i32();
  // canHold checks that the remaining source can hold count entries of at least 5 bytes each. For
  // example, a count of 1,000,000 needs 5,000,000 bytes left, which stops a damaged count from
  // forcing a huge resize.
  if (!in.ok() || count < 0 || !in.canHold(static_cast<std::uint64_t>(count), kMinEntryBytes)) {
    in.fail();
    return false;
  }
  // Entries are read into a local vector, so any failure returns with the list's entries and
  // counter as they were.
  std::vector<TNLookupEntry> entries;
  try {
    entries.resize(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    in.fail();
    return false;
  }
  for (auto& entry : entries) {
    entry.id = in.i32();
    // The 8 matches the 1-byte length that names are stored with.
    if (!entry.name.readText(in, 8)) {
      in.fail();
      return false;
    }
  }
  // A failing i32 read is not caught inside the loop, so the reader's state is checked once
  // afterwards, before anything is swapped in.
  if (!in.ok()) {
    return false;
  }
  entries_.swap(entries);
  // For example, a stored counter of 3 with entries whose ids are 2 and 7 resumes at 8.
  nextId_ = nextIdentifier(nextId, entries_, [](const TNLookupEntry& entry) { return entry.id; });
  return true;
}

bool TNLookupList::write(BinaryWriter& out) const {
  out.u16(kStreamVersion);
  out.i32(count());
  out.i32(nextId_);
  for (const auto& entry : entries_) {
    out.i32(entry.id);
    // Writing stops at the first name that fails, returning false with the output written up to
    // that point.
    if (!entry.name.write(out, true, 8, false, true, kMaxStoredName)) {
      return false;
    }
  }
  return out.ok();
}

}  // namespace velmora
