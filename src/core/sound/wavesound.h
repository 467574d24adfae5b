#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace velmora {

// What a wave file holds for playing: the samples' format and the samples themselves, which
// stay inside the image they were read from.
struct WaveSound {
  enum class Format : std::uint8_t { UInt8, Int16, Int32, Float32 };

  [[nodiscard]] static constexpr std::uint16_t bytesPerSample(Format format) {
    return format == Format::UInt8 ? 1 : format == Format::Int16 ? 2 : 4;
  }

  Format format = Format::Int16;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  // Whole frames only; never empty.
  std::span<const std::uint8_t> samples;

  // Reads a RIFF wave image: uncompressed 8, 16 or 32-bit samples or 32-bit float, 1 to 8
  // channels. Nothing when it is not such a wave or holds no whole frame. A data chunk cut
  // short by the end of the image plays what is there, as most players do.
  static std::optional<WaveSound> read(std::span<const std::uint8_t> image);
};

}  // namespace velmora
