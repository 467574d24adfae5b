#include "core/sound/wavesound.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/base/binaryreader.h"

namespace velmora {
namespace {

using ChunkId = std::array<char, 4>;

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr std::uint16_t kMaxChannels = 8;
constexpr std::uint32_t kMaxSampleRate = 768'000;
constexpr std::uint32_t kPlainFormatSize = 16;
// An extensible format chunk names its real format in the first two bytes of its sub-format.
constexpr std::uint32_t kExtensibleFormatSize = 40;
constexpr std::uint32_t kSubFormatOffset = 24;

ChunkId readId(BinaryReader& in) {
  ChunkId id{};
  in.read(id.data(), id.size());
  return id;
}

bool is(const ChunkId& id, const char (&name)[5]) {
  return std::memcmp(id.data(), name, id.size()) == 0;
}

std::optional<WaveSound::Format> sampleFormat(std::uint16_t tag, std::uint16_t bits) {
  if (tag == kPcm) {
    switch (bits) {
      case 8:
        return WaveSound::Format::UInt8;
      case 16:
        return WaveSound::Format::Int16;
      case 32:
        return WaveSound::Format::Int32;
      default:
        return std::nullopt;
    }
  }
  if (tag == kFloat && bits == 32) {
    return WaveSound::Format::Float32;
  }
  return std::nullopt;
}

// The format chunk's fields; false when this program cannot play them.
bool readFormat(BinaryReader& in, std::uint32_t size, WaveSound& sound) {
  if (size < kPlainFormatSize) {
    return false;
  }
  const std::uint64_t start = in.position();
  std::uint16_t tag = in.u16();
  sound.channels = in.u16();
  sound.sampleRate = in.u32();
  (void)in.u32();  // bytes per second, which follows from the rest
  const std::uint16_t blockAlign = in.u16();
  const std::uint16_t bits = in.u16();
  if (tag == kExtensible) {
    if (size < kExtensibleFormatSize || !in.seek(start + kSubFormatOffset)) {
      return false;
    }
    tag = in.u16();
  }
  const std::optional<WaveSound::Format> format = sampleFormat(tag, bits);
  if (!in.ok() || !format || sound.channels == 0 || sound.channels > kMaxChannels ||
      sound.sampleRate == 0 || sound.sampleRate > kMaxSampleRate ||
      blockAlign != sound.channels * (bits / 8)) {
    return false;
  }
  sound.format = *format;
  return true;
}

}  // namespace

std::optional<WaveSound> WaveSound::read(std::span<const std::uint8_t> image) {
  MemoryReader in(image);
  if (!is(readId(in), "RIFF")) {
    return std::nullopt;
  }
  (void)in.u32();  // the RIFF size is often wrong; the chunks are followed to the image's end
  if (!is(readId(in), "WAVE")) {
    return std::nullopt;
  }
  WaveSound sound;
  bool formatRead = false;
  // Every chunk takes at least its 8-byte header, so the walk ends with the image.
  while (in.ok() && in.remaining() >= 8) {
    const ChunkId id = readId(in);
    const std::uint32_t size = in.u32();
    const std::uint64_t body = in.position();
    if (is(id, "fmt ")) {
      if (formatRead || size > in.remaining() || !readFormat(in, size, sound)) {
        return std::nullopt;
      }
      formatRead = true;
    } else if (is(id, "data")) {
      if (!formatRead) {
        return std::nullopt;
      }
      const std::uint64_t frame = std::uint64_t{sound.channels} * bytesPerSample(sound.format);
      std::uint64_t length = std::min<std::uint64_t>(size, in.remaining());
      length -= length % frame;
      if (length == 0) {
        return std::nullopt;
      }
      sound.samples =
          image.subspan(static_cast<std::size_t>(body), static_cast<std::size_t>(length));
      return sound;
    }
    // Chunks are padded to an even size.
    const std::uint64_t next = body + size + (size & 1U);
    if (next > in.size() || !in.seek(next)) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace velmora
