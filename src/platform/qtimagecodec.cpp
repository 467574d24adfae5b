/*
 * Implements ImageCodec on QImage. decodeJpeg reads the bytes through a read-only QBuffer. scaled
 * and encodeJpeg first unwrap a QtImage through toQImage, and return nothing for a null picture or
 * one another codec made. New pictures come back as QtImage objects owned by the caller.
 */
#include "platform/qtimagecodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <limits>

namespace velmora::platform {

std::unique_ptr<ImageCodec::Image> QtImageCodec::decodeJpeg(std::string_view bytes) const {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return nullptr;
  }
  // fromRawData does not copy: data points into bytes, which stay valid for the buffer and reader,
  // both local to this call.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "jpeg");
  QImage image = reader.read();
  if (image.isNull()) {
    return nullptr;
  }
  return std::make_unique<QtImage>(std::move(image));
}

std::unique_ptr<ImageCodec::Image> QtImageCodec::scaled(const Image& image, Size size) const {
  const QImage source = toQImage(image);
  if (source.isNull() || size.width <= 0 || size.height <= 0) {
    return nullptr;
  }
  // IgnoreAspectRatio stretches to exactly the asked size: a 400×300 picture asked for 100×100
  // comes out 100×100, distorted.
  QImage result =
      source.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (result.isNull()) {
    return nullptr;
  }
  return std::make_unique<QtImage>(std::move(result));
}

std::optional<std::string> QtImageCodec::encodeJpeg(const Image& image, int quality) const {
  const QImage source = toQImage(image);
  if (source.isNull()) {
    return std::nullopt;
  }
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  if (!writer.write(source)) {
    return std::nullopt;
  }
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

QImage QtImageCodec::toQImage(const Image& image) {
  const auto* own = dynamic_cast<const QtImage*>(&image);
  return own != nullptr ? own->image() : QImage();
}

}  // namespace velmora::platform
