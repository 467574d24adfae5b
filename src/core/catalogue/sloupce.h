#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/catalogue/sloupec.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// An ordered set of columns with the counter that gives each added column its id. The catalogue
// keeps one per view type of the main list, the lending register one for its overview, the
// contacts file one for the address book; all embed the same stream.
class TNSloupce {
 public:
  static constexpr std::uint16_t kStreamVersion = 2;
  // View types 0 to 3 have built-in columns: "Základní s náhledy", "Bez náhledů", "Půjčovna",
  // "Vlastní".
  static constexpr int kViewTypes = 4;

  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(columns_.size()); }
  [[nodiscard]] std::span<const TNSloupec> columns() const { return columns_; }
  // The column at a position inside the set.
  [[nodiscard]] const TNSloupec& column(std::int32_t position) const {
    return columns_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] TNSloupec& column(std::int32_t position) {
    return columns_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] std::uint32_t nextId() const { return nextId_; }

  // Removes every column; the counter keeps its value.
  void clear() { columns_.clear(); }
  // Appends the column with the next id, not sorted and ascending. Its position, or -1 when
  // memory runs out.
  [[nodiscard]] std::int32_t add(TNSloupec column);
  bool swap(std::int32_t a, std::int32_t b);
  // Position of the first column with that name, or -1.
  [[nodiscard]] std::int32_t find(std::string_view name) const;

  // Clears the set and adds the built-in columns of a view type, sorted by title. Any other view
  // type leaves the set empty (the catalogue's fifth set is never filled). False when memory
  // runs out.
  [[nodiscard]] bool restoreDefaults(int viewType);
  // Clears the set and adds the built-in columns of the loans overview.
  [[nodiscard]] bool restoreLoanDefaults();

  // Columns and counter of the other set. False when memory runs out (nothing changes then).
  [[nodiscard]] bool copyFrom(const TNSloupce& other);

  // Stream version 1 or 2, count, counter, columns. Any other version, a count the rest of the
  // source cannot hold or a short source fails the read and leaves the set unchanged.
  [[nodiscard]] bool read(BinaryReader& in);
  // Always version 2.
  [[nodiscard]] bool write(BinaryWriter& out) const;

  friend bool operator==(const TNSloupce&, const TNSloupce&) = default;

 private:
  [[nodiscard]] bool fill(const std::vector<TNSloupec>& defaults);

  std::vector<TNSloupec> columns_;
  std::uint32_t nextId_ = 1;
};

}  // namespace velmora
