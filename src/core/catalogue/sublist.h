#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/textarena.h"

namespace velmora {

// The ordered detail lists of a record (media, tracks, cast, chapters, covers). Every list has
// the same on-file form: a 2-byte version (always 1), a 4-byte count and the items.
//
// Item needs: a default constructor giving an empty item, initialise(), copyFrom(const Item&)
// returning bool, read(BinaryReader&) and write(BinaryWriter&) const returning bool, and
// kMinFileSize, the fewest bytes an item takes on file, which bounds a stored count before
// anything is allocated for it. An item whose kKeptAsStored is true may stay as the file holds it
// (below).
//
// Items are kept by value: one allocation per list instead of one per item. A list is not
// copyable by accident; use copyFrom.
//
// A catalogue holds over a million such items, and most of them are never looked at while the
// program runs. So a list of a record read from a catalogue file (the reader has a text arena)
// is checked whole, then kept as the file holds it, in the arena; the items are made on the
// first access and the list is written back as it was read. Until then count() needs no items.
// The first access changes the list even through a const reference: the lists of one record
// must not be read by two threads at once (the search worker never reads them).
template <class Item>
class SubList {
 public:
  static constexpr std::uint16_t kVersion = 1;

  SubList() = default;
  SubList(SubList&& other) noexcept { takeFrom(other); }
  SubList& operator=(SubList&& other) noexcept {
    if (this != &other) {
      takeFrom(other);
    }
    return *this;
  }
  SubList(const SubList&) = delete;
  SubList& operator=(const SubList&) = delete;
  ~SubList() = default;

  [[nodiscard]] int count() const {
    return stored_ != nullptr ? storedCount() : static_cast<int>(items_.size());
  }
  [[nodiscard]] bool empty() const { return count() == 0; }
  [[nodiscard]] bool contains(int position) const { return position >= 0 && position < count(); }
  // Unchecked access; positions come from count() or contains().
  Item& operator[](int position) { return items()[static_cast<std::size_t>(position)]; }
  const Item& operator[](int position) const { return items()[static_cast<std::size_t>(position)]; }
  auto begin() { return items().begin(); }
  auto end() { return items().end(); }
  auto begin() const { return items().begin(); }
  auto end() const { return items().end(); }
  // Whether the items are still as the file holds them.
  [[nodiscard]] bool keptAsStored() const { return stored_ != nullptr; }

  // Frees every item and the array.
  void clear() {
    std::vector<Item>().swap(items_);
    forgetStored();
  }

  // Appends empty items or drops the items past the new count. False for a negative count or
  // when memory runs out (the list is then unchanged).
  [[nodiscard]] bool resize(std::int32_t newCount) {
    if (newCount < 0) {
      return false;
    }
    try {
      items().resize(static_cast<std::size_t>(newCount));
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
    return true;
  }

  // Appends one empty item; its position, or -1 when memory runs out.
  int add() {
    try {
      items().emplace_back();
    } catch (const std::bad_alloc&) {
      return -1;
    }
    return count() - 1;
  }

  // Exchanges two items; false (and nothing changes) when a position is outside the list.
  bool swap(int a, int b) {
    if (!contains(a) || !contains(b)) {
      return false;
    }
    if (a != b) {
      std::swap((*this)[a], (*this)[b]);
    }
    return true;
  }

  // Moves every later item one place forward and drops the last; false for a position outside
  // the list.
  bool remove(int position) {
    if (!contains(position)) {
      return false;
    }
    items().erase(items().begin() + position);
    return true;
  }

  // Makes this list an item-by-item copy of other; false when memory runs out.
  [[nodiscard]] bool copyFrom(const SubList& other) {
    if (&other == this) {
      return true;
    }
    try {
      const std::vector<Item>& source = other.items();
      forgetStored();
      if (!resize(static_cast<std::int32_t>(source.size()))) {
        return false;
      }
      for (std::size_t i = 0; i < source.size(); ++i) {
        if (!items_[i].copyFrom(source[i])) {
          return false;
        }
      }
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  // Reads the list. A version other than 1, a negative count, a count the rest of the source
  // cannot hold, a damaged item or a failed allocation fails the read and the source; the list
  // then keeps what it held before.
  [[nodiscard]] bool read(BinaryReader& in) {
    const std::uint16_t version = in.u16();
    const std::int32_t stored = in.i32();
    if (!in.ok() || version != kVersion || stored < 0 ||
        !in.canHold(static_cast<std::uint64_t>(stored), Item::kMinFileSize)) {
      in.fail();
      return false;
    }
    if (in.checkingOnly()) {
      return check(in, stored);
    }
    if constexpr (Item::kKeptAsStored) {
      if (in.textArena() != nullptr) {
        return keepAsStored(in, stored);
      }
    }
    try {
      std::vector<Item> items;
      // Grows with what is actually read, so the memory taken follows the bytes consumed.
      items.reserve(std::min<std::size_t>(static_cast<std::size_t>(stored), kReserveLimit));
      for (std::int32_t i = 0; i < stored; ++i) {
        items.emplace_back();
        if (!items.back().read(in)) {
          in.fail();
          return false;
        }
      }
      items_.swap(items);
      forgetStored();
    } catch (const std::bad_alloc&) {
      in.fail();
      return false;
    }
    return in.ok();
  }

  [[nodiscard]] bool write(BinaryWriter& out) const {
    out.u16(kVersion);
    out.i32(count());
    if (stored_ != nullptr) {
      return out.write(stored_ + kStoredHeader, storedSize());
    }
    for (const Item& item : items_) {
      if (!item.write(out)) {
        return false;
      }
    }
    return out.ok();
  }

 private:
  static constexpr std::size_t kReserveLimit = 64;

  // Reads each item into one scratch item, keeping nothing: texts are passed over and nested
  // lists only checked.
  static bool check(BinaryReader& in, std::int32_t stored) {
    try {
      Item scratch;
      for (std::int32_t i = 0; i < stored; ++i) {
        if (!scratch.read(in)) {
          in.fail();
          return false;
        }
      }
    } catch (const std::bad_alloc&) {
      in.fail();
      return false;
    }
    return in.ok();
  }

  // Checks the items as they are read in checking mode, then reads their bytes once more into
  // the source's arena and keeps them so.
  bool keepAsStored(BinaryReader& in, std::int32_t stored) {
    const std::uint64_t start = in.position();
    in.setCheckingOnly(true);
    const bool wellFormed = check(in, stored);
    in.setCheckingOnly(false);
    if (!wellFormed) {
      return false;
    }
    const std::uint64_t size = in.position() - start;
    const std::uint8_t* kept = nullptr;
    if (stored > 0) {
      // The count and the size go in front of the items, so the list itself stays small.
      char* block = in.textArena()->allocate(kStoredHeader + static_cast<std::size_t>(size));
      if (block == nullptr) {
        in.fail();
        return false;
      }
      const std::uint32_t header[2] = {static_cast<std::uint32_t>(stored),
                                       static_cast<std::uint32_t>(size)};
      std::memcpy(block, header, sizeof header);
      if (!in.seek(start) || !in.read(block + kStoredHeader, static_cast<std::size_t>(size))) {
        return false;
      }
      kept = reinterpret_cast<const std::uint8_t*>(block);
    }
    std::vector<Item>().swap(items_);
    stored_ = kept;
    return true;
  }

  [[nodiscard]] std::int32_t storedCount() const {
    return static_cast<std::int32_t>(storedHeader(0));
  }
  [[nodiscard]] std::size_t storedSize() const { return storedHeader(1); }
  [[nodiscard]] std::uint32_t storedHeader(int field) const {
    std::uint32_t value = 0;
    std::memcpy(&value, stored_ + field * sizeof value, sizeof value);
    return value;
  }

  // The items, made from the stored bytes on the first access. The bytes were checked when they
  // were read, so only a failed allocation can stop the making (std::bad_alloc).
  std::vector<Item>& items() const {
    if (stored_ != nullptr) {
      std::vector<Item> made;
      const std::int32_t count = storedCount();
      made.reserve(static_cast<std::size_t>(count));
      MemoryReader in(std::span(stored_ + kStoredHeader, storedSize()));
      for (std::int32_t i = 0; i < count; ++i) {
        made.emplace_back();
        (void)made.back().read(in);
      }
      items_.swap(made);
      stored_ = nullptr;
    }
    return items_;
  }

  void forgetStored() { stored_ = nullptr; }

  void takeFrom(SubList& other) noexcept {
    items_ = std::move(other.items_);
    stored_ = other.stored_;
    other.items_.clear();
    other.forgetStored();
  }

  static constexpr std::size_t kStoredHeader = 2 * sizeof(std::uint32_t);

  mutable std::vector<Item> items_;
  // The items as the file holds them, after their count and size, in the catalogue's text
  // arena, until first accessed.
  mutable const std::uint8_t* stored_ = nullptr;
};

}  // namespace velmora
