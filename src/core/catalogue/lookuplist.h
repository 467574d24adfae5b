#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;
class Collation;

// One named entry of a lookup list. Records refer to it by id, never by position.
struct TNLookupEntry {
  std::int32_t id = 0;
  std::int32_t spare = 0;  // copied with the entry, never stored
  TNString name;

  friend bool operator==(const TNLookupEntry&, const TNLookupEntry&) = default;
};

// The shape shared by the catalogue's lookup lists (categories, keywords, regions, sound tracks,
// subtitles): entries in display order and a counter that hands out ids. The counter only grows,
// so an id a record holds never comes to mean another entry.
class TNLookupList {
 public:
  static constexpr std::uint16_t kStreamVersion = 1;
  // Names are stored with a 1-byte length.
  static constexpr std::int32_t kMaxStoredName = 255;

  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
  [[nodiscard]] std::span<const TNLookupEntry> entries() const { return entries_; }
  // The entry at a position inside the list.
  [[nodiscard]] const TNLookupEntry& entry(std::int32_t position) const {
    return entries_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] TNLookupEntry& entry(std::int32_t position) {
    return entries_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] std::int32_t nextId() const { return nextId_; }

  // Drops every entry and adds the list's built-in names with fresh ids (the counter is not
  // reset); lists whose defaults are sorted are then sorted. False when memory runs out.
  [[nodiscard]] bool resetToDefaults(const Collation& order);

  // Appends an entry that takes the next id. Its position, or -1 when memory runs out or the
  // counter cannot give another id.
  [[nodiscard]] std::int32_t add(std::string_view name);
  // False for a position outside the list.
  bool remove(std::int32_t position);
  bool swap(std::int32_t a, std::int32_t b);

  // Position of the first entry with that id, or -1.
  [[nodiscard]] std::int32_t findById(std::int32_t id) const;
  // The id at a position, or -1 outside the list.
  [[nodiscard]] std::int32_t idAt(std::int32_t position) const;
  // The name of the entry with that id, or nothing: ids of removed entries no longer resolve.
  [[nodiscard]] const TNString* nameOf(std::int32_t id) const;
  // Position of the first entry whose name has the same length and equals the given one with the
  // ASCII letters folded (an empty name never matches). When there is none: with addIfMissing,
  // the name is added and its position returned (-1 when that fails); otherwise -1.
  [[nodiscard]] std::int32_t findByName(std::string_view name, bool addIfMissing);

  // Orders the entries by name in the collating order; entries with equal names keep their order.
  void sort(const Collation& order);

  // Version, count, counter, then each entry's id and name. A wrong version, a count the rest of
  // the source cannot hold or a short source fails the read and leaves the list unchanged.
  [[nodiscard]] bool read(BinaryReader& in);
  // Names longer than a 1-byte length allows are cut to 255 bytes.
  [[nodiscard]] bool write(BinaryWriter& out) const;

  friend bool operator==(const TNLookupList&, const TNLookupList&) = default;

 protected:
  // defaults: the built-in names in code page 1250, in the order they are added; they must live
  // as long as the program.
  TNLookupList(const std::vector<TNString>& defaults, bool sortDefaults)
      : defaults_(&defaults), sortDefaults_(sortDefaults) {}

  // The editing copy: entries and counter. False when memory runs out (nothing changes then).
  [[nodiscard]] bool copyFromList(const TNLookupList& other);

 private:
  const std::vector<TNString>* defaults_;
  bool sortDefaults_;
  std::vector<TNLookupEntry> entries_;
  std::int32_t nextId_ = 1;
};

// The built-in names given as UTF-8, in code page 1250 form.
std::vector<TNString> lookupDefaults(std::span<const std::string_view> utf8Names);

}  // namespace velmora
