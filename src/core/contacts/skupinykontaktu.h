#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/contacts/skupinakontaktu.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// A list of contact groups in the user's order: the address book's groups, and the temporary
// copy the group editor works on. Positions run from 0; operations given a position outside the
// list do nothing and say so.
class TNSkupinyKontaktu {
 public:
  // The groups of a new address book, in this order; they receive the identifiers 1 to 5.
  static constexpr std::string_view kDefaultNamesUtf8[] = {"Rodina", "Přátelé", "Kolegové",
                                                           "Zákazníci", "Konkurenti"};

  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(groups_.size()); }
  [[nodiscard]] std::span<const TNSkupinaKontaktu> groups() const { return groups_; }
  [[nodiscard]] const TNSkupinaKontaktu& group(std::int32_t position) const {
    return groups_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] TNSkupinaKontaktu& group(std::int32_t position) {
    return groups_[static_cast<std::size_t>(position)];
  }

  void clear() { groups_.clear(); }
  // Clears the list and adds the five default groups with empty descriptions. False when
  // memory runs out.
  [[nodiscard]] bool resetToDefaults();

  // Makes this list a copy of other, every field included. False when memory runs out; this
  // list is then unchanged.
  [[nodiscard]] bool copyFrom(const TNSkupinyKontaktu& other);
  // Position of the first group with that identifier, or -1.
  [[nodiscard]] std::int32_t find(std::int32_t id) const;
  // The smallest positive identifier no group of the list uses: identifiers of removed groups
  // are given out again.
  [[nodiscard]] std::int32_t newIdentifier() const;
  // Appends a group with a new identifier and the colour white. Texts are code page 1250. Its
  // position, or -1 when memory runs out or no identifier is left.
  [[nodiscard]] std::int32_t add(std::string_view name, std::string_view description);
  // Exchanges two groups; false when either position is outside the list.
  bool swap(std::int32_t a, std::int32_t b);
  // Removes the group; the others keep their order. Contacts keep their memberships. False when
  // the position is outside the list.
  bool remove(std::int32_t position);

  // `count` groups, each as TNSkupinaKontaktu::read. A count the rest of the source cannot hold
  // fails the source before anything is allocated; the list is replaced only by a complete read.
  [[nodiscard]] bool read(BinaryReader& in, std::int32_t count);
  // The groups without their count (the file keeps the count apart).
  [[nodiscard]] bool write(BinaryWriter& out) const;

  friend bool operator==(const TNSkupinyKontaktu&, const TNSkupinyKontaktu&) = default;

 private:
  [[nodiscard]] bool validPosition(std::int32_t position) const {
    return position >= 0 && position < count();
  }

  std::vector<TNSkupinaKontaktu> groups_;
};

}  // namespace velmora
