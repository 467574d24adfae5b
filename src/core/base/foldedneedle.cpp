#include "core/base/foldedneedle.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace velmora {
namespace {

constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

constexpr char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// The first place in [from, end) whose byte b has (b | mask) == target, or end: with mask 0x20
// and a lower-case letter as target, that letter in either case. Sixteen bytes at a time, in the
// compiler's vector types, which every target has.
const char* findMasked(const char* from, const char* end, unsigned char target,
                       unsigned char mask) {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  const Bytes targets = target - Bytes{};
  const Bytes masks = mask - Bytes{};
  while (end - from >= 16) {
    Bytes block;
    std::memcpy(&block, from, sizeof block);
    const auto equal = (block | masks) == targets;
    std::uint64_t halves[2];
    std::memcpy(halves, &equal, sizeof halves);
    if ((halves[0] | halves[1]) != 0) {
      const int bit =
          halves[0] != 0 ? std::countr_zero(halves[0]) : 64 + std::countr_zero(halves[1]);
      return from + bit / 8;
    }
    from += 16;
  }
  while (from < end && (static_cast<unsigned char>(*from) | mask) != target) {
    ++from;
  }
  return from;
}

}  // namespace

FoldedNeedle::FoldedNeedle(std::string_view needle) : folded_(needle) {
  for (char& c : folded_) {
    c = lowerAscii(c);
  }
  if (!folded_.empty()) {
    lower_ = folded_.front();
    upper_ = upperAscii(lower_);
  }
}

bool FoldedNeedle::foundIn(std::string_view text) const {
  const std::size_t length = folded_.size();
  if (length == 0 || length > text.size()) {
    return false;
  }
  // A match starts in [text, end) where the first byte stands, in either case for a letter.
  const char* end = text.data() + (text.size() - length + 1);
  const auto target = static_cast<unsigned char>(lower_);
  const unsigned char mask = lower_ != upper_ ? 0x20 : 0x00;
  const char* const rest = folded_.data() + 1;
  for (const char* start = findMasked(text.data(), end, target, mask); start != end;
       start = findMasked(start + 1, end, target, mask)) {
    std::size_t i = 1;
    while (i < length && lowerAscii(start[i]) == rest[i - 1]) {
      ++i;
    }
    if (i == length) {
      return true;
    }
  }
  return false;
}

}  // namespace velmora
