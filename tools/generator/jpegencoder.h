#pragma once

#include <cstdint>
#include <vector>

namespace velmora::generator {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGB, 3 bytes per pixel, rows top to bottom
};

// Encodes the picture as a baseline JFIF JPEG: full-resolution YCbCr (no chroma subsampling), the
// usual luminance and chrominance quantisation tables scaled for `quality` (1..100, values outside
// are clamped) and the usual Huffman tables. Returns nothing for a picture without pixels, one
// larger than 65535 in either direction, or when `pixels` does not hold width * height * 3 bytes.
std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality);

}  // namespace velmora::generator
