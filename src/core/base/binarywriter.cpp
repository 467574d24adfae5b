/*
 * Turns values into little-endian bytes and hands them to a subclass's writeRaw. MemoryWriter
 * appends those bytes to a vector. Every public write ends in write(), which stops calling
 * writeRaw once failed_ is set.
 */
#include "core/base/binarywriter.h"

#include <algorithm>

namespace velmora {

bool BinaryWriter::write(const void* src, std::size_t n) {
  if (failed_) {
    return false;
  }
  // A zero-length write never reaches writeRaw and cannot fail the writer.
  if (n > 0 && !writeRaw(src, n)) {
    failed_ = true;
  }
  return !failed_;
}

bool BinaryWriter::writeComplemented(const void* src, std::size_t n) {
  const auto* bytes = static_cast<const std::uint8_t*>(src);
  std::uint8_t flipped[512];
  // Flips at most 512 bytes per round in a stack buffer, so 1300 bytes go out as 512, 512 and 276.
  while (n > 0 && !failed_) {
    const std::size_t take = std::min(n, sizeof flipped);
    for (std::size_t i = 0; i < take; ++i) {
      flipped[i] = static_cast<std::uint8_t>(~bytes[i]);
    }
    write(flipped, take);
    bytes += take;
    n -= take;
  }
  return !failed_;
}

bool BinaryWriter::writeUnsigned(std::uint32_t value, int n) {
  if (n < 1 || n > 4) {
    failed_ = true;
    return false;
  }
  std::uint8_t bytes[4];
  for (int i = 0; i < n; ++i) {
    // Byte i holds bits 8i to 8i+7, so 0x01020304 with n 2 gives 04 03.
    bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  return write(bytes, static_cast<std::size_t>(n));
}

bool MemoryWriter::writeRaw(const void* src, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(src);
  bytes_.insert(bytes_.end(), p, p + n);
  return true;
}

}  // namespace velmora
