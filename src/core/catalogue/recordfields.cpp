/*
 * Encodes and decodes the field forms shared by records and their sub-lists, on top of
 * BinaryReader and BinaryWriter. The getters fail the source on error instead of returning a
 * result per field, so record readers check ok() once at the end. The putters clamp or cut values
 * without changing them in memory.
 */
#include "core/catalogue/recordfields.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/tnstring.h"

namespace velmora::recordfields {

void putNumber(BinaryWriter& out, std::int64_t value, int bytes) {
  // top is 2^(8*bytes)-1, which is 255 for 1 byte and 65535 for 2. A negative value is clamped to
  // 0.
  const std::int64_t top = (std::int64_t{1} << (8 * bytes)) - 1;
  out.writeUnsigned(static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, top)), bytes);
}

void putText(BinaryWriter& out, const TNString& text, int prefixBits) {
  const auto limit = static_cast<std::int32_t>(TNString::maxLengthFor(prefixBits));
  // A refused write fails the writer, which the caller's final ok() reports.
  static_cast<void>(text.write(out, true, prefixBits, false, true, limit));
}

void putIdentifiers(BinaryWriter& out, const std::vector<std::int32_t>& ids) {
  // The count is the vector size cast to 32 bits, read back as a signed 4-byte count by
  // getIdentifiers.
  out.i32(static_cast<std::int32_t>(ids.size()));
  for (const std::int32_t id : ids) {
    out.i32(id);
  }
}

std::int32_t getNumber(BinaryReader& in, int bytes) {
  // For the 1- and 2-byte widths used here, the zero-extended value always fits in int32.
  return static_cast<std::int32_t>(in.readUnsigned(bytes));
}

std::uint8_t getFlag(BinaryReader& in) {
  return in.flag() ? 1 : 0;
}

void getText(BinaryReader& in, TNString& text, int prefixBits) {
  if (!text.readText(in, prefixBits)) {
    in.fail();
  }
}

bool getIdentifiers(BinaryReader& in, std::vector<std::int32_t>& ids) {
  const std::int32_t count = in.i32();
  // canHold bounds the count by the bytes left before allocating. For example, a count of 1000000
  // needs 4000000 bytes remaining.
  if (!in.ok() || count < 0 || !in.canHold(static_cast<std::uint64_t>(count), 4)) {
    in.fail();
    return false;
  }
  // When shrinking, old values stay in the kept slots, but the loop below overwrites every slot.
  if (!resizeIdentifiers(ids, count)) {
    in.fail();
    return false;
  }
  // A short read inside the loop is seen only through the final ok().
  for (auto& id : ids) {
    id = in.i32();
  }
  return in.ok();
}

bool resizeIdentifiers(std::vector<std::int32_t>& ids, std::int32_t count) {
  if (count < 0) {
    return false;
  }
  // resize can throw bad_alloc or length_error, and both become false. std::vector::resize then
  // leaves ids as it was.
  try {
    ids.resize(static_cast<std::size_t>(count), 0);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

}  // namespace velmora::recordfields
