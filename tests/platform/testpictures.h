#pragma once

#include <QImage>
#include <filesystem>

namespace velmora::test {

// A picture with something in it, so that scaling and compression have work to do.
inline QImage testPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, (x ^ y) & 0xFF));
    }
  }
  return image;
}

inline bool saveJpeg(const QImage& image, const std::filesystem::path& path) {
  return image.save(QString::fromStdString(path.string()), "JPEG", 90);
}

}  // namespace velmora::test
