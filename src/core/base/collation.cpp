#include "core/base/collation.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "core/base/tnstring.h"

namespace velmora {

Collation::Collation() {
  rebuildRanks();
}

Collation::Collation(const std::array<std::uint8_t, kTableSize>& table) : table_(table) {
  rebuildRanks();
}

bool Collation::load(const std::filesystem::path& file) {
  table_.fill(0);
  std::ifstream in(file, std::ios::binary);
  if (in) {
    in.read(reinterpret_cast<char*>(table_.data()), static_cast<std::streamsize>(kTableSize));
  }
  rebuildRanks();
  return static_cast<bool>(in) || in.gcount() > 0;
}

void Collation::rebuildRanks() {
  rank_.fill(-1);
  // The first occurrence counts, as a search from the start of the table would find it.
  for (std::size_t i = kComparedPositions; i-- > 0;) {
    rank_[table_[i]] = static_cast<std::int16_t>(i);
  }
}

int Collation::compare(std::string_view a, std::string_view b) const {
  const std::size_t compared = a.size() == b.size() ? a.size() : std::min(a.size(), b.size()) + 1;
  for (std::size_t i = 0; i < compared; ++i) {
    const auto ca = i < a.size() ? static_cast<std::uint8_t>(a[i]) : std::uint8_t{0};
    const auto cb = i < b.size() ? static_cast<std::uint8_t>(b[i]) : std::uint8_t{0};
    const int diff = rank_[ca] - rank_[cb];
    if (diff != 0) {
      return diff;
    }
  }
  return 0;
}

void Collation::appendKey(std::string_view text, std::string& key) const {
  // Positions run from -1 to 267: one more than the position, big end first, sorts as they do.
  const std::size_t start = key.size();
  key.resize(start + 2 * (text.size() + 1));
  char* out = key.data() + start;
  const auto put = [&out](int position) {
    const auto code = static_cast<unsigned>(position + 1);
    *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code & 0xFF);
  };
  for (const char c : text) {
    put(rank_[static_cast<std::uint8_t>(c)]);
  }
  put(rank_[0]);
}

int Collation::compareKeys(std::string_view a, std::string_view b) {
  // Texts of equal length compare their characters; otherwise one more, the terminator of the
  // shorter, as compare() does.
  const std::size_t charsA = a.size() / 2 - 1;
  const std::size_t charsB = b.size() / 2 - 1;
  const std::size_t compared = charsA == charsB ? charsA : std::min(charsA, charsB) + 1;
  return std::memcmp(a.data(), b.data(), 2 * compared);
}

int Collation::compare(const TNString& a, const TNString& b) const {
  return compare(a.view(), b.view());
}

}  // namespace velmora
