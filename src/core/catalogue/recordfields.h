#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

class BinaryReader;
class BinaryWriter;
class TNString;

// Field forms shared by the records and their sub-lists. Writers never let a value spill out of
// its field: a number is clamped into the range its width can hold (300 minutes in a 1-byte
// field is stored as 255, not as its low byte 44) and a text is cut to the longest length its
// prefix can express. The value in memory stays as it is.
namespace recordfields {

// Writes value as an unsigned number of 1 or 2 bytes, clamped to 0 .. 255 or 0 .. 65535.
void putNumber(BinaryWriter& out, std::int64_t value, int bytes);
// Writes a prefixed, complemented text with a prefix of prefixBits (8, 16 or 32).
void putText(BinaryWriter& out, const TNString& text, int prefixBits);
// Writes a 4-byte count, then every identifier in 4 bytes.
void putIdentifiers(BinaryWriter& out, const std::vector<std::int32_t>& ids);

// An unsigned number of 1 or 2 bytes, zero-extended.
std::int32_t getNumber(BinaryReader& in, int bytes);
// A flag byte as 1 for any non-zero byte, else 0.
std::uint8_t getFlag(BinaryReader& in);
// A prefixed, complemented text. Any failure, a failed allocation included, fails the source,
// so a reader checks the source's ok() once at the end.
void getText(BinaryReader& in, TNString& text, int prefixBits);
// Reads a 4-byte count and the identifiers. A negative count or one the rest of the source
// cannot hold fails the source before anything is allocated; so does a failed allocation.
[[nodiscard]] bool getIdentifiers(BinaryReader& in, std::vector<std::int32_t>& ids);

// Grows or shrinks an identifier array, new elements 0. False for a negative count or when
// memory runs out (the array is then unchanged).
[[nodiscard]] bool resizeIdentifiers(std::vector<std::int32_t>& ids, std::int32_t count);

}  // namespace recordfields
}  // namespace velmora
