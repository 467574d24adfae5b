#include "generator/jpegencoder.h"

#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <ostream>
#include <random>
#include <vector>

namespace velmora::generator {
namespace {

using Rgb = std::array<int, 3>;
using Pattern = std::function<Rgb(int x, int y)>;

std::uint8_t channel(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

RgbImage makeImage(int width, int height, const Pattern& colourAt) {
  RgbImage image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (const int value : colourAt(x, y)) {
        image.pixels.push_back(channel(value));
      }
    }
  }
  return image;
}

// Red grows to the right, green downwards, blue along the other diagonal.
RgbImage gradient(int width, int height) {
  const double w = std::max(width - 1, 1);
  const double h = std::max(height - 1, 1);
  return makeImage(width, height, [&](int x, int y) {
    return Rgb{static_cast<int>(255 * x / w), static_cast<int>(255 * y / h),
               static_cast<int>(255 * (1 - (x / w + y / h) / 2))};
  });
}

// A gradient with fine ripples on it, which the lower qualities smooth away.
RgbImage detailed(int width, int height) {
  return makeImage(width, height, [&](int x, int y) {
    const double ripple = 40 * std::sin(x * 1.3) * std::cos(y * 0.9);
    return Rgb{static_cast<int>(60 + x + ripple), static_cast<int>(40 + 1.5 * y - ripple),
               static_cast<int>(180 - x / 2 + ripple / 2)};
  });
}

QImage decode(const std::vector<std::uint8_t>& jpeg) {
  QImage image;
  if (!image.loadFromData(QByteArrayView(jpeg.data(), static_cast<qsizetype>(jpeg.size())),
                          "JPG")) {
    return {};
  }
  return image.convertToFormat(QImage::Format_RGB888);
}

struct Difference {
  int largest = 0;           // over all pixels and channels
  double meanSquared = 0.0;  // per channel value
};

Difference difference(const RgbImage& original, const QImage& decoded) {
  Difference d;
  double sum = 0.0;
  for (int y = 0; y < original.height; ++y) {
    const uchar* line = decoded.constScanLine(y);
    for (int i = 0; i < original.width * 3; ++i) {
      const int e = std::abs(
          original.pixels[(static_cast<std::size_t>(y) * original.width * 3) + i] - line[i]);
      d.largest = std::max(d.largest, e);
      sum += e * e;
    }
  }
  d.meanSquared = sum / static_cast<double>(original.pixels.size());
  return d;
}

// Encodes, decodes with Qt and measures how far the result is from the original.
Difference roundTrip(const RgbImage& image, int quality) {
  const QImage decoded = decode(encodeJpeg(image, quality));
  EXPECT_FALSE(decoded.isNull());
  if (decoded.isNull()) {
    return {255, 255.0 * 255.0};
  }
  EXPECT_EQ(decoded.width(), image.width);
  EXPECT_EQ(decoded.height(), image.height);
  if (decoded.size() != QSize(image.width, image.height)) {
    return {255, 255.0 * 255.0};
  }
  return difference(image, decoded);
}

struct Size {
  int width;
  int height;
};
void PrintTo(const Size& size, std::ostream* os) {
  *os << size.width << "x" << size.height;
}

class JpegEncoderSizeTest : public testing::TestWithParam<Size> {};

// Partial blocks on the right and at the bottom, one pixel, wide and tall pictures.
TEST_P(JpegEncoderSizeTest, DecodesToTheSamePicture) {
  const auto [width, height] = GetParam();
  const Difference d = roundTrip(gradient(width, height), 90);
  EXPECT_LE(d.largest, 12);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JpegEncoderSizeTest,
                         testing::Values(Size{1, 1}, Size{8, 8}, Size{17, 9}, Size{9, 17},
                                         Size{135, 101}, Size{101, 135}));

class JpegEncoderFlatColourTest : public testing::TestWithParam<Rgb> {};

// A flat picture needs nothing but the DC coefficients, even in the edge blocks when they are
// filled up with the picture's own last column and row, so a middling quality keeps the colour.
TEST_P(JpegEncoderFlatColourTest, KeepsTheColour) {
  const Rgb colour = GetParam();
  const Difference d = roundTrip(makeImage(21, 11, [&](int, int) { return colour; }), 50);
  EXPECT_LE(d.largest, 3);
}

INSTANTIATE_TEST_SUITE_P(Colours, JpegEncoderFlatColourTest,
                         testing::Values(Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{200, 30, 90},
                                         Rgb{12, 240, 128}, Rgb{128, 128, 128}));

// One cosine of a single frequency in every block, so each block has one AC coefficient after a
// long run of zeros: it needs runs of sixteen zeros to reach it. Red and green move against each
// other so that the chrominance carries the pattern as well.
struct Frequency {
  int horizontal;
  int vertical;
};
void PrintTo(const Frequency& f, std::ostream* os) {
  *os << "u" << f.horizontal << " v" << f.vertical;
}

class JpegEncoderZeroRunTest : public testing::TestWithParam<Frequency> {};

TEST_P(JpegEncoderZeroRunTest, KeepsALoneCoefficient) {
  const auto [u, v] = GetParam();
  const RgbImage image = makeImage(32, 24, [&](int x, int y) {
    const double wave = 90 * std::cos((2 * (x % 8) + 1) * u * std::numbers::pi / 16) *
                        std::cos((2 * (y % 8) + 1) * v * std::numbers::pi / 16);
    return Rgb{static_cast<int>(128 + wave), static_cast<int>(128 - wave), 128};
  });
  const Difference d = roundTrip(image, 90);
  EXPECT_LE(d.largest, 12);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, JpegEncoderZeroRunTest,
                         testing::Values(Frequency{7, 0}, Frequency{0, 7}, Frequency{7, 7},
                                         Frequency{3, 6}));

struct QualityPair {
  int lower;
  int higher;
};
void PrintTo(const QualityPair& pair, std::ostream* os) {
  *os << pair.lower << " to " << pair.higher;
}

class JpegEncoderQualityTest : public testing::TestWithParam<QualityPair> {};

TEST_P(JpegEncoderQualityTest, HigherQualityIsCloserAndLarger) {
  const auto [lower, higher] = GetParam();
  const RgbImage image = detailed(135, 101);
  const Difference rough = roundTrip(image, lower);
  const Difference fine = roundTrip(image, higher);
  EXPECT_LT(fine.meanSquared, rough.meanSquared);
  EXPECT_GT(encodeJpeg(image, higher).size(), encodeJpeg(image, lower).size());
}

INSTANTIATE_TEST_SUITE_P(Qualities, JpegEncoderQualityTest,
                         testing::Values(QualityPair{1, 10}, QualityPair{10, 50},
                                         QualityPair{50, 90}, QualityPair{90, 100}));

RgbImage noise(int width, int height) {
  std::mt19937 random(20240611);
  return makeImage(width, height, [&](int, int) {
    const auto bits = random();
    return Rgb{static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
               static_cast<int>((bits >> 16) & 0xFF)};
  });
}

// Noise at full quality uses the largest coefficients and the longest codes, and gives plenty of
// 0xFF bytes in the coded data. Every step is 1 there, so only rounding is lost: on average less
// than one level.
TEST(JpegEncoderTest, NoiseSurvivesFullQuality) {
  const Difference d = roundTrip(noise(64, 48), 100);
  EXPECT_LE(d.largest, 8);
  EXPECT_LT(d.meanSquared, 1.0);
}

std::size_t readLength(const std::vector<std::uint8_t>& jpeg, std::size_t at) {
  return static_cast<std::size_t>(jpeg[at] << 8 | jpeg[at + 1]);
}

TEST(JpegEncoderTest, WritesTheMarkersInOrderAndStuffsTheCodedData) {
  const std::vector<std::uint8_t> jpeg = encodeJpeg(noise(135, 101), 100);
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
  EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);

  // The segments up to the start of the scan, walked by their lengths.
  std::vector<int> markers;
  std::size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    ASSERT_EQ(jpeg[at], 0xFF) << "at " << at;
    const int marker = jpeg[at + 1];
    markers.push_back(marker);
    if (marker == 0xC0) {
      EXPECT_EQ(readLength(jpeg, at + 5), 101u);  // height
      EXPECT_EQ(readLength(jpeg, at + 7), 135u);  // width
    }
    at += 2 + readLength(jpeg, at + 2);
    if (marker == 0xDA) {
      break;
    }
  }
  EXPECT_EQ(markers, (std::vector<int>{0xE0, 0xDB, 0xC0, 0xC4, 0xDA}));

  // In the coded data every 0xFF is followed by a zero byte; the only marker is the final one.
  int stuffed = 0;
  for (std::size_t i = at; i + 2 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF) {
      ASSERT_EQ(jpeg[i + 1], 0x00) << "at " << i;
      ++stuffed;
      ++i;
    }
  }
  EXPECT_GT(stuffed, 0);
}

TEST(JpegEncoderTest, ClampsTheQuality) {
  const RgbImage image = detailed(40, 30);
  EXPECT_EQ(encodeJpeg(image, -5), encodeJpeg(image, 1));
  EXPECT_EQ(encodeJpeg(image, 250), encodeJpeg(image, 100));
  EXPECT_NE(encodeJpeg(image, 1), encodeJpeg(image, 100));
}

struct BadInput {
  const char* name;
  int width;
  int height;
  std::size_t bytes;
};
void PrintTo(const BadInput& input, std::ostream* os) {
  *os << input.name;
}

class JpegEncoderBadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(JpegEncoderBadInputTest, GivesNothing) {
  const BadInput& input = GetParam();
  const RgbImage image{input.width, input.height, std::vector<std::uint8_t>(input.bytes, 0x80)};
  EXPECT_TRUE(encodeJpeg(image, 75).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, JpegEncoderBadInputTest,
    testing::Values(BadInput{"NoWidth", 0, 10, 0}, BadInput{"NoHeight", 10, 0, 0},
                    BadInput{"NegativeWidth", -4, 4, 48}, BadInput{"NoPixels", 4, 4, 0},
                    BadInput{"PixelsShort", 4, 4, 47}, BadInput{"PixelsLong", 4, 4, 49},
                    BadInput{"TooWide", 70000, 1, 210000}));

}  // namespace
}  // namespace velmora::generator
