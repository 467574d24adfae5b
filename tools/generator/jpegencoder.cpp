#include "generator/jpegencoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <span>

namespace velmora::generator {
namespace {

using Block = std::array<double, 64>;             // 8x8 values, row by row
using QuantTable = std::array<std::uint8_t, 64>;  // row by row, row = vertical frequency

// The natural (row by row) index of each coefficient in zig-zag order.
constexpr std::array<std::uint8_t, 64> kZigZag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The customary quantisation tables at quality 50.
constexpr QuantTable kLuminanceQuant = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr QuantTable kChrominanceQuant = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// A Huffman table as stored in the file: how many codes there are of each length 1..16, then the
// symbols in order of their codes.
struct HuffmanTable {
  std::uint8_t tableClassAndId;  // high nibble 0 = DC, 1 = AC; low nibble the table number
  std::array<std::uint8_t, 16> counts;
  std::span<const std::uint8_t> symbols;
};

constexpr std::array<std::uint8_t, 12> kDcSymbols = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

constexpr std::array<std::uint8_t, 162> kAcLuminanceSymbols = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
    0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52,
    0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
    0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6,
    0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3,
    0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8,
    0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

constexpr std::array<std::uint8_t, 162> kAcChrominanceSymbols = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
    0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33,
    0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18,
    0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44,
    0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63,
    0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
    0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4,
    0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca,
    0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
    0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

constexpr HuffmanTable kDcLuminance = {
    0x00, {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, kDcSymbols};
constexpr HuffmanTable kDcChrominance = {
    0x01, {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, kDcSymbols};
constexpr HuffmanTable kAcLuminance = {
    0x10, {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d}, kAcLuminanceSymbols};
constexpr HuffmanTable kAcChrominance = {
    0x11, {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77}, kAcChrominanceSymbols};

struct HuffmanCode {
  std::uint16_t bits = 0;
  int length = 0;
};
using HuffmanCodes = std::array<HuffmanCode, 256>;  // by symbol

// Codes are handed out in order: consecutive values within a length, and one more bit (a shift)
// whenever the length grows.
HuffmanCodes assignCodes(const HuffmanTable& table) {
  HuffmanCodes codes{};
  unsigned code = 0;
  std::size_t next = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < table.counts[length - 1]; ++i) {
      codes[table.symbols[next++]] = {static_cast<std::uint16_t>(code), length};
      ++code;
    }
    code <<= 1;
  }
  return codes;
}

// The usual scaling: quality 50 keeps the tables, lower qualities enlarge the steps, higher ones
// shrink them down to 1 at quality 100.
QuantTable scaledTable(const QuantTable& base, int quality) {
  const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  QuantTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = static_cast<std::uint8_t>(std::clamp((base[i] * scale + 50) / 100, 1, 255));
  }
  return table;
}

// cosines[u * 8 + x] = C(u) / 2 * cos((2x + 1) * u * pi / 16), so that a pass over the rows and
// one over the columns together give the usual 1/4 C(u) C(v) factor.
const Block& dctCosines() {
  static const Block cosines = [] {
    Block c{};
    for (int u = 0; u < 8; ++u) {
      const double scale = u == 0 ? 0.5 / std::numbers::sqrt2 : 0.5;
      for (int x = 0; x < 8; ++x) {
        c[u * 8 + x] = scale * std::cos((2 * x + 1) * u * std::numbers::pi / 16.0);
      }
    }
    return c;
  }();
  return cosines;
}

Block forwardDct(const Block& samples) {
  const Block& c = dctCosines();
  Block rows{};  // rows[y * 8 + u]: each row transformed horizontally
  for (int y = 0; y < 8; ++y) {
    for (int u = 0; u < 8; ++u) {
      double sum = 0.0;
      for (int x = 0; x < 8; ++x) {
        sum += c[u * 8 + x] * samples[y * 8 + x];
      }
      rows[y * 8 + u] = sum;
    }
  }
  Block result{};  // result[v * 8 + u]
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < 8; ++u) {
      double sum = 0.0;
      for (int y = 0; y < 8; ++y) {
        sum += c[v * 8 + y] * rows[y * 8 + u];
      }
      result[v * 8 + u] = sum;
    }
  }
  return result;
}

// Collects bits most significant first and puts a zero byte after every 0xFF it writes, so that
// the decoder does not take it for a marker.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void write(unsigned bits, int count) {
    buffer_ = (buffer_ << count) | (bits & ((1u << count) - 1u));
    pending_ += count;
    while (pending_ >= 8) {
      pending_ -= 8;
      const auto byte = static_cast<std::uint8_t>(buffer_ >> pending_);
      out_.push_back(byte);
      if (byte == 0xFF) {
        out_.push_back(0x00);
      }
    }
  }

  // Fills the last byte up with 1-bits.
  void flush() {
    if (pending_ > 0) {
      const int fill = 8 - pending_;
      write((1u << fill) - 1u, fill);
    }
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint32_t buffer_ = 0;
  int pending_ = 0;  // bits in buffer_ not yet written out
};

// A value is coded as its size (the number of bits of its magnitude) and then that many bits:
// the value itself when positive, the value minus one (its ones' complement) when negative.
int bitSize(int value) {
  return static_cast<int>(std::bit_width(static_cast<unsigned>(std::abs(value))));
}

void writeValue(BitWriter& bits, const HuffmanCodes& codes, int symbolBase, int value) {
  const int size = bitSize(value);
  const HuffmanCode& code = codes[static_cast<std::size_t>(symbolBase | size)];
  bits.write(code.bits, code.length);
  if (size > 0) {
    bits.write(static_cast<unsigned>(value < 0 ? value - 1 : value), size);
  }
}

struct Component {
  std::vector<double> plane;  // level-shifted samples, width * height
  const QuantTable* quant = nullptr;
  const HuffmanCodes* dc = nullptr;
  const HuffmanCodes* ac = nullptr;
  int previousDc = 0;
};

void encodeBlock(BitWriter& bits, Component& component, const Block& samples) {
  const Block coefficients = forwardDct(samples);
  std::array<int, 64> zigzag{};
  for (std::size_t k = 0; k < 64; ++k) {
    const std::size_t natural = kZigZag[k];
    const auto step = static_cast<double>((*component.quant)[natural]);
    const auto limit = k == 0 ? 2047L : 1023L;
    zigzag[k] =
        static_cast<int>(std::clamp(std::lround(coefficients[natural] / step), -limit, limit));
  }

  // The DC coefficient is coded as the difference to the previous block of the same component.
  writeValue(bits, *component.dc, 0, zigzag[0] - component.previousDc);
  component.previousDc = zigzag[0];

  // AC coefficients: (run of zeros, size) symbols; 0xF0 stands for sixteen zeros, 0x00 (end of
  // block) for all the remaining ones.
  int run = 0;
  for (std::size_t k = 1; k < 64; ++k) {
    if (zigzag[k] == 0) {
      ++run;
      continue;
    }
    for (; run > 15; run -= 16) {
      const HuffmanCode& sixteenZeros = (*component.ac)[0xF0];
      bits.write(sixteenZeros.bits, sixteenZeros.length);
    }
    writeValue(bits, *component.ac, run << 4, zigzag[k]);
    run = 0;
  }
  if (run > 0) {
    const HuffmanCode& endOfBlock = (*component.ac)[0x00];
    bits.write(endOfBlock.bits, endOfBlock.length);
  }
}

void put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// A marker and the length of its segment, which counts the two length bytes too.
void beginSegment(std::vector<std::uint8_t>& out, std::uint8_t marker, std::size_t payload) {
  out.push_back(0xFF);
  out.push_back(marker);
  put16(out, static_cast<int>(payload + 2));
}

void writeHeaders(std::vector<std::uint8_t>& out, int width, int height,
                  const QuantTable& luminance, const QuantTable& chrominance) {
  out.insert(out.end(), {0xFF, 0xD8});  // start of image

  // JFIF 1.01, no units, 1:1 pixel aspect, no thumbnail.
  beginSegment(out, 0xE0, 14);
  out.insert(out.end(), {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});

  // Quantisation tables 0 and 1, 8-bit steps, in zig-zag order.
  beginSegment(out, 0xDB, std::size_t{2} * 65);
  for (const auto& [id, table] : {std::pair{0, &luminance}, std::pair{1, &chrominance}}) {
    out.push_back(static_cast<std::uint8_t>(id));
    for (const std::uint8_t natural : kZigZag) {
      out.push_back((*table)[natural]);
    }
  }

  // Baseline frame: 8-bit samples, Y (quantisation table 0), Cb and Cr (table 1), none subsampled.
  beginSegment(out, 0xC0, 6 + 3 * 3);
  out.push_back(8);
  put16(out, height);
  put16(out, width);
  out.insert(out.end(), {3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1});

  // All four Huffman tables in one segment.
  const std::array<const HuffmanTable*, 4> huffman = {&kDcLuminance, &kAcLuminance, &kDcChrominance,
                                                      &kAcChrominance};
  std::size_t huffmanSize = 0;
  for (const HuffmanTable* table : huffman) {
    huffmanSize += 1 + table->counts.size() + table->symbols.size();
  }
  beginSegment(out, 0xC4, huffmanSize);
  for (const HuffmanTable* table : huffman) {
    out.push_back(table->tableClassAndId);
    out.insert(out.end(), table->counts.begin(), table->counts.end());
    out.insert(out.end(), table->symbols.begin(), table->symbols.end());
  }

  // One interleaved scan of all three components: Y with Huffman tables 0, Cb and Cr with 1;
  // the full range of coefficients, no successive approximation.
  beginSegment(out, 0xDA, 1 + 3 * 2 + 3);
  out.insert(out.end(), {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0});
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality) {
  const int width = image.width;
  const int height = image.height;
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF ||
      image.pixels.size() != static_cast<std::size_t>(width) * height * 3) {
    return {};
  }
  quality = std::clamp(quality, 1, 100);
  const QuantTable luminance = scaledTable(kLuminanceQuant, quality);
  const QuantTable chrominance = scaledTable(kChrominanceQuant, quality);
  static const HuffmanCodes dcLuminance = assignCodes(kDcLuminance);
  static const HuffmanCodes acLuminance = assignCodes(kAcLuminance);
  static const HuffmanCodes dcChrominance = assignCodes(kDcChrominance);
  static const HuffmanCodes acChrominance = assignCodes(kAcChrominance);

  // JFIF's full-range YCbCr, shifted to be centred on zero.
  const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
  std::array<Component, 3> components = {
      Component{std::vector<double>(pixelCount), &luminance, &dcLuminance, &acLuminance, 0},
      Component{std::vector<double>(pixelCount), &chrominance, &dcChrominance, &acChrominance, 0},
      Component{std::vector<double>(pixelCount), &chrominance, &dcChrominance, &acChrominance, 0}};
  for (std::size_t i = 0; i < pixelCount; ++i) {
    const double r = image.pixels[3 * i];
    const double g = image.pixels[3 * i + 1];
    const double b = image.pixels[3 * i + 2];
    components[0].plane[i] = 0.299 * r + 0.587 * g + 0.114 * b - 128.0;
    components[1].plane[i] = -0.168736 * r - 0.331264 * g + 0.5 * b;
    components[2].plane[i] = 0.5 * r - 0.418688 * g - 0.081312 * b;
  }

  std::vector<std::uint8_t> out;
  out.reserve(1024 + pixelCount);
  writeHeaders(out, width, height, luminance, chrominance);

  // Blocks left to right, top to bottom, one of each component in turn. Blocks over the right or
  // bottom edge repeat the last column or row.
  BitWriter bits(out);
  for (int top = 0; top < height; top += 8) {
    for (int left = 0; left < width; left += 8) {
      for (Component& component : components) {
        Block samples{};
        for (int y = 0; y < 8; ++y) {
          const int row = std::min(top + y, height - 1);
          for (int x = 0; x < 8; ++x) {
            const int column = std::min(left + x, width - 1);
            samples[y * 8 + x] = component.plane[static_cast<std::size_t>(row) * width + column];
          }
        }
        encodeBlock(bits, component, samples);
      }
    }
  }
  bits.flush();

  out.insert(out.end(), {0xFF, 0xD9});  // end of image
  return out;
}

}  // namespace velmora::generator
