/*
 * Tests WaveSound::read, which takes a whole RIFF wave image and gives, in an optional, the sample
 * format, channel count, rate and the sample bytes. The samples are checked by pointer against the
 * image, so they must lie inside it at the expected offset, cut to whole frames. Images come from
 * WaveBytes, whose chunk sizes can be made to lie, so each refusal case changes one thing in an
 * otherwise playable file.
 */
#include "core/sound/wavesound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/tempdir.h"
#include "wavebytes.h"

namespace velmora {
namespace {

using test::WaveBytes;
using Format = WaveSound::Format;

struct Playable {
  std::string name;
  std::vector<std::uint8_t> image;
  Format format;
  std::uint16_t channels;
  std::uint32_t rate;
  // The 12-byte RIFF header, the format chunk's 8-byte header and 16-byte body, and the data
  // chunk's own 8-byte header put the samples of a plain file at 44.
  std::size_t sampleOffset;  // where the samples start in the image
  std::size_t sampleBytes;
};

TEST(WaveSoundTest, ReadsTheFormatAndTheWholeFramesOfPlayableWaves) {
  // The extensible format body is 40 bytes, moving the samples to 68; the odd LIST chunk takes 8 +
  // 3 + 1 pad byte, giving 56. The cut-short data declares 4000 bytes but holds 10, and a 16-bit
  // stereo frame is 4 bytes, so 8 remain.
  const std::vector<Playable> cases = {
      {"16-bit mono", WaveBytes::simple(8), Format::Int16, 1, 22050, 44, 16},
      {"8-bit stereo",
       WaveBytes()
           .chunk("fmt ", WaveBytes::format(1, 2, 8000, 8))
           .chunk("data", WaveBytes::counting(6))
           .image(),
       Format::UInt8, 2, 8000, 44, 6},
      {"32-bit integer",
       WaveBytes()
           .chunk("fmt ", WaveBytes::format(1, 1, 48000, 32))
           .chunk("data", WaveBytes::counting(8))
           .image(),
       Format::Int32, 1, 48000, 44, 8},
      {"32-bit float",
       WaveBytes()
           .chunk("fmt ", WaveBytes::format(3, 2, 44100, 32))
           .chunk("data", WaveBytes::counting(16))
           .image(),
       Format::Float32, 2, 44100, 44, 16},
      {"extensible PCM",
       WaveBytes()
           .chunk("fmt ", WaveBytes::extensibleFormat(1, 2, 44100, 16))
           .chunk("data", WaveBytes::counting(8))
           .image(),
       Format::Int16, 2, 44100, 68, 8},
      // An odd-sized chunk before the data is padded; the samples lie after the pad byte.
      {"odd chunk between",
       WaveBytes()
           .chunk("fmt ", WaveBytes::format(1, 1, 22050, 16))
           .chunk("LIST", WaveBytes::counting(3))
           .chunk("data", WaveBytes::counting(4))
           .image(),
       Format::Int16, 1, 22050, 56, 4},
      // A file cut inside its data plays what is there, in whole frames.
      {"data cut short",
       WaveBytes()
           .chunk("fmt ", WaveBytes::format(1, 2, 22050, 16))
           .chunk("data", WaveBytes::counting(10), 4000)
           .image(),
       Format::Int16, 2, 22050, 44, 8},
  };
  for (const Playable& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<WaveSound> sound = WaveSound::read(c.image);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->format, c.format);
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->sampleRate, c.rate);
    // Equal pointers show the samples are a view into the caller's image, which therefore has to
    // outlive the sound.
    EXPECT_EQ(sound->samples.data(), c.image.data() + c.sampleOffset);
    EXPECT_EQ(sound->samples.size(), c.sampleBytes);
  }
}

TEST(WaveSoundTest, RefusesWhatItCannotPlay) {
  // Wraps a format body between a valid header and eight data bytes, so only the format decides.
  const auto withFormat = [](const std::vector<std::uint8_t>& format) {
    return WaveBytes().chunk("fmt ", format).chunk("data", WaveBytes::counting(8)).image();
  };
  const std::vector<std::uint8_t> simple = WaveBytes::simple(8);
  // Besides the structural cases, the refusals cover a cut after 10 bytes, inside the header, an
  // 8-byte format body, declared sizes reaching past the image, a second format chunk, and block
  // align 2 where 16-bit stereo needs 4.
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"header cut", {simple.begin(), simple.begin() + 10}},
      {"not RIFF", WaveBytes().chunk("fmt ", WaveBytes::format(1, 1, 22050, 16)).image("RIFX")},
      {"not WAVE",
       WaveBytes().chunk("fmt ", WaveBytes::format(1, 1, 22050, 16)).image("RIFF", "AVI ")},
      {"no data", WaveBytes().chunk("fmt ", WaveBytes::format(1, 1, 22050, 16)).image()},
      {"no format", WaveBytes().chunk("data", WaveBytes::counting(8)).image()},
      {"data before format", WaveBytes()
                                 .chunk("data", WaveBytes::counting(8))
                                 .chunk("fmt ", WaveBytes::format(1, 1, 22050, 16))
                                 .image()},
      {"empty data",
       WaveBytes().chunk("fmt ", WaveBytes::format(1, 1, 22050, 16)).chunk("data", {}).image()},
      {"less than a frame", WaveBytes()
                                .chunk("fmt ", WaveBytes::format(1, 2, 22050, 16))
                                .chunk("data", WaveBytes::counting(3))
                                .image()},
      {"format too short", withFormat({1, 0, 1, 0, 0x22, 0x56, 0, 0})},
      {"format past the end",
       WaveBytes().chunk("fmt ", WaveBytes::format(1, 1, 22050, 16), 1000).image()},
      {"chunk past the end", WaveBytes()
                                 .chunk("fmt ", WaveBytes::format(1, 1, 22050, 16))
                                 .chunk("LIST", WaveBytes::counting(4), 0xFFFFFFF0)
                                 .chunk("data", WaveBytes::counting(8))
                                 .image()},
      {"two formats", WaveBytes()
                          .chunk("fmt ", WaveBytes::format(1, 1, 22050, 16))
                          .chunk("fmt ", WaveBytes::format(1, 1, 22050, 16))
                          .chunk("data", WaveBytes::counting(8))
                          .image()},
      {"compressed", withFormat(WaveBytes::format(2, 1, 22050, 4, 256))},
      {"24-bit", withFormat(WaveBytes::format(1, 1, 22050, 24))},
      {"64-bit float", withFormat(WaveBytes::format(3, 1, 22050, 64))},
      {"no channels", withFormat(WaveBytes::format(1, 0, 22050, 16))},
      {"nine channels", withFormat(WaveBytes::format(1, 9, 22050, 16))},
      {"no rate", withFormat(WaveBytes::format(1, 1, 0, 16))},
      {"absurd rate", withFormat(WaveBytes::format(1, 1, 10'000'000, 16))},
      {"wrong block align", withFormat(WaveBytes::format(1, 2, 22050, 16, 2))},
      {"extensible compressed", withFormat(WaveBytes::extensibleFormat(2, 1, 22050, 16))},
      {"extensible cut", withFormat([] {
         // An extensible tag with only 18 bytes of body, too short to hold the sub-format.
         std::vector<std::uint8_t> body = WaveBytes::format(0xFFFE, 1, 22050, 16);
         body.resize(18, 0);
         return body;
       }())},
  };
  for (const auto& [name, image] : cases) {
    // Each image must give no sound; the name marks which one did.
    EXPECT_FALSE(WaveSound::read(image).has_value()) << name;
  }
}

TEST(WaveSoundTest, TheShippedInformationSoundIsPlayable) {
  std::ifstream in(test::executableFolder() / "Sounds" / "info.wav", std::ios::binary);
  ASSERT_TRUE(in) << "the build puts Sounds/info.wav beside the programs";
  // Reads the whole file as bytes; this vector has to stay alive while the sound's samples are
  // used, as they point into it.
  const std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(in), {}};
  const std::optional<WaveSound> sound = WaveSound::read(image);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->format, Format::Int16);
  EXPECT_EQ(sound->channels, 1);
  EXPECT_EQ(sound->sampleRate, 22050U);
  // A short notification: well under a second.
  EXPECT_GT(sound->samples.size(), 0U);
  // 22050 frames of 2-byte mono samples make one second, so the byte count stays below that.
  EXPECT_LT(sound->samples.size(), 22050U * 2U);
}

}  // namespace
}  // namespace velmora
