#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::test {

// Builds RIFF wave images chunk by chunk, to feed the wave reader what it must take or refuse.
class WaveBytes {
 public:
  // A format chunk of the classic 16-byte form; block align 0 means the right one.
  static std::vector<std::uint8_t> format(std::uint16_t tag, std::uint16_t channels,
                                          std::uint32_t rate, std::uint16_t bits,
                                          std::uint16_t blockAlign = 0) {
    std::vector<std::uint8_t> body;
    const std::uint16_t align =
        blockAlign != 0 ? blockAlign : static_cast<std::uint16_t>(channels * (bits / 8));
    put(body, tag, 2);
    put(body, channels, 2);
    put(body, rate, 4);
    put(body, rate * align, 4);
    put(body, align, 2);
    put(body, bits, 2);
    return body;
  }
  // The 40-byte extensible form, whose sub-format names the real one.
  static std::vector<std::uint8_t> extensibleFormat(std::uint16_t subTag, std::uint16_t channels,
                                                    std::uint32_t rate, std::uint16_t bits) {
    std::vector<std::uint8_t> body = format(0xFFFE, channels, rate, bits);
    put(body, 22, 2);    // size of the extension
    put(body, bits, 2);  // valid bits
    put(body, 0, 4);     // channel mask
    put(body, subTag, 2);
    body.resize(40, 0);  // the rest of the sub-format's GUID
    return body;
  }

  // A chunk whose size field says what it holds, or `declared` when given.
  WaveBytes& chunk(std::string_view id, const std::vector<std::uint8_t>& body,
                   std::int64_t declared = -1) {
    bytes_.insert(bytes_.end(), id.begin(), id.end());
    put(bytes_,
        declared >= 0 ? static_cast<std::uint32_t>(declared)
                      : static_cast<std::uint32_t>(body.size()),
        4);
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    if (declared < 0 && body.size() % 2 != 0) {
      bytes_.push_back(0);  // chunks are padded to an even size
    }
    return *this;
  }

  // RIFF, the size of what follows, WAVE, the chunks.
  [[nodiscard]] std::vector<std::uint8_t> image(std::string_view riff = "RIFF",
                                                std::string_view form = "WAVE") const {
    std::vector<std::uint8_t> out(riff.begin(), riff.end());
    put(out, static_cast<std::uint32_t>(bytes_.size() + 4), 4);
    out.insert(out.end(), form.begin(), form.end());
    out.insert(out.end(), bytes_.begin(), bytes_.end());
    return out;
  }

  // A 16-bit mono sound of `frames` frames, with every sample byte telling its place.
  static std::vector<std::uint8_t> simple(std::size_t frames = 8) {
    return WaveBytes()
        .chunk("fmt ", format(1, 1, 22050, 16))
        .chunk("data", counting(frames * 2))
        .image();
  }
  static std::vector<std::uint8_t> counting(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = static_cast<std::uint8_t>(i);
    }
    return out;
  }

 private:
  static void put(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
      out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace velmora::test
