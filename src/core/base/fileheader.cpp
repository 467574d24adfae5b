/*
 * Writes and checks the header at the start of each file: a length-prefixed magic, a 2-byte
 * version and optionally a 2-byte application identifier. The readers rewind, match the magic
 * through readMagic, then read the fields after it. readVersionedHeader first checks the magic's
 * length against the source, to tell a foreign file from a cut one.
 */
#include "core/base/fileheader.h"

#include <cstring>
#include <vector>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"

namespace velmora {
namespace {

bool readMagic(BinaryReader& in, std::string_view magic) {
  in.rewind();
  const std::uint16_t length = in.u16();
  // One extra zero byte makes the stored magic a terminated text for strlen even when it holds no
  // zero.
  std::vector<char> stored(static_cast<std::size_t>(length) + 1, '\0');
  if (!in.read(stored.data(), length)) {
    return false;
  }
  // Compared as terminated texts: bytes after a stored zero do not count.
  return std::strlen(stored.data()) == magic.size() &&
         std::memcmp(stored.data(), magic.data(), magic.size()) == 0;
}

}  // namespace

bool writeFileHeader(BinaryWriter& out, std::string_view magic, std::uint16_t version) {
  if (magic.size() > 0xFFFF) {
    out.fail();
    return false;
  }
  out.u16(static_cast<std::uint16_t>(magic.size()));
  out.write(magic.data(), magic.size());
  return out.u16(version);
}

bool writeFileHeader(BinaryWriter& out, std::string_view magic, std::uint16_t version,
                     std::uint16_t applicationId) {
  // The result is not checked: the writer's failure sticks, so the final u16 reports on the whole
  // header.
  writeFileHeader(out, magic, version);
  return out.u16(applicationId);
}

std::uint16_t readFileHeader(BinaryReader& in, std::string_view magic) {
  if (!readMagic(in, magic)) {
    return 0;
  }
  const std::uint16_t version = in.u16();
  return in.ok() ? version : 0;
}

std::uint16_t readFileHeader(BinaryReader& in, std::string_view magic,
                             std::uint16_t& applicationId) {
  if (!readMagic(in, magic)) {
    return 0;
  }
  const std::uint16_t version = in.u16();
  const std::uint16_t id = in.u16();
  if (!in.ok()) {
    return 0;
  }
  // applicationId is left untouched unless both fields were read.
  applicationId = id;
  return version;
}

int readVersionedHeader(BinaryReader& in, std::string_view magic, std::uint16_t& applicationId) {
  in.rewind();
  const std::uint16_t magicLength = in.u16();
  if (!in.ok() || !in.canHold(magicLength, 1)) {
    return 0;
  }
  const std::uint16_t version = readFileHeader(in, magic, applicationId);
  if (version == 0 && in.failed()) {
    return -1;
  }
  return version;
}

}  // namespace velmora
