#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"

namespace velmora {

// The ordered detail lists of a record (media, tracks, cast, chapters, covers). Every list has
// the same on-file form: a 2-byte version (always 1), a 4-byte count and the items.
//
// Item needs: a default constructor giving an empty item, initialise(), copyFrom(const Item&)
// returning bool, read(BinaryReader&) and write(BinaryWriter&) const returning bool, and
// kMinFileSize, the fewest bytes an item takes on file, which bounds a stored count before
// anything is allocated for it.
//
// Items are kept by value: one allocation per list instead of one per item. A list is not
// copyable by accident; use copyFrom.
template <class Item>
class SubList {
 public:
  static constexpr std::uint16_t kVersion = 1;

  SubList() = default;
  SubList(SubList&&) noexcept = default;
  SubList& operator=(SubList&&) noexcept = default;
  SubList(const SubList&) = delete;
  SubList& operator=(const SubList&) = delete;
  ~SubList() = default;

  [[nodiscard]] int count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] bool empty() const { return items_.empty(); }
  [[nodiscard]] bool contains(int position) const { return position >= 0 && position < count(); }
  // Unchecked access; positions come from count() or contains().
  Item& operator[](int position) { return items_[static_cast<std::size_t>(position)]; }
  const Item& operator[](int position) const { return items_[static_cast<std::size_t>(position)]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Frees every item and the array.
  void clear() { std::vector<Item>().swap(items_); }

  // Appends empty items or drops the items past the new count. False for a negative count or
  // when memory runs out (the list is then unchanged).
  [[nodiscard]] bool resize(std::int32_t newCount) {
    if (newCount < 0) {
      return false;
    }
    try {
      items_.resize(static_cast<std::size_t>(newCount));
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
      items_.emplace_back();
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
    items_.erase(items_.begin() + position);
    return true;
  }

  // Makes this list an item-by-item copy of other; false when memory runs out.
  [[nodiscard]] bool copyFrom(const SubList& other) {
    if (&other == this) {
      return true;
    }
    try {
      if (!resize(other.count())) {
        return false;
      }
      for (int i = 0; i < count(); ++i) {
        if (!(*this)[i].copyFrom(other[i])) {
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
    } catch (const std::bad_alloc&) {
      in.fail();
      return false;
    }
    return in.ok();
  }

  [[nodiscard]] bool write(BinaryWriter& out) const {
    out.u16(kVersion);
    out.i32(count());
    for (const Item& item : items_) {
      if (!item.write(out)) {
        return false;
      }
    }
    return out.ok();
  }

 private:
  static constexpr std::size_t kReserveLimit = 64;

  std::vector<Item> items_;
};

}  // namespace velmora
