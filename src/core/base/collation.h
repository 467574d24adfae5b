#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace velmora {

class TNString;

// The character order that every sorted list of the program uses. It comes from the table file
// znaky.dat beside the program: characters in collating order, of which the first 268 positions
// take part. A byte missing from the table has position -1; without a table every byte but the
// terminator compares equal, and only the lengths decide.
class Collation {
 public:
  static constexpr std::size_t kTableSize = 327;
  static constexpr std::size_t kComparedPositions = 268;
  static constexpr const char* kFileName = "znaky.dat";

  Collation();  // the all-zero table
  explicit Collation(const std::array<std::uint8_t, kTableSize>& table);

  // Loads the table from a file; a missing or short file leaves the all-zero table (a short file
  // fills only its own bytes). False when the file could not be read.
  bool load(const std::filesystem::path& file);

  // Positive when a sorts after b, negative before, 0 equal. Each text is seen with its
  // terminator: the compared length is one more than the shorter text's, or the common length.
  [[nodiscard]] int compare(std::string_view a, std::string_view b) const;
  [[nodiscard]] int compare(const TNString& a, const TNString& b) const;

  // A sort key of the text, appended to key: two bytes per character and two for the
  // terminator, such that compareKeys of two keys gives the sign of compare of their texts
  // (for texts without zero bytes). Built once per text, a key compares with plain byte
  // comparisons.
  void appendKey(std::string_view text, std::string& key) const;
  // Negative, zero or positive as compare() of the texts the keys were made from.
  [[nodiscard]] static int compareKeys(std::string_view a, std::string_view b);

  // The byte's position in the compared part of the table, or -1.
  [[nodiscard]] int position(std::uint8_t byte) const { return rank_[byte]; }
  [[nodiscard]] const std::array<std::uint8_t, kTableSize>& table() const { return table_; }

 private:
  void rebuildRanks();

  std::array<std::uint8_t, kTableSize> table_{};
  std::array<std::int16_t, 256> rank_{};
};

}  // namespace velmora
