#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/catalogue/imagecodec.h"

namespace velmora::platform {

// JPEG pictures through QImage: decoding with the JPEG reader, stretching with smooth
// transformation, encoding with QImageWriter at the given quality. Needs no window.
class QtImageCodec final : public ImageCodec {
 public:
  // The picture the codec made, for drawing.
  class QtImage final : public Image {
   public:
    explicit QtImage(QImage image) : m_image(std::move(image)) {}
    [[nodiscard]] Size size() const override { return {m_image.width(), m_image.height()}; }
    [[nodiscard]] const QImage& image() const { return m_image; }

   private:
    QImage m_image;
  };

  [[nodiscard]] std::unique_ptr<Image> decodeJpeg(std::string_view bytes) const override;
  [[nodiscard]] std::unique_ptr<Image> scaled(const Image& image, Size size) const override;
  [[nodiscard]] std::optional<std::string> encodeJpeg(const Image& image,
                                                      int quality) const override;

  // The QImage of a picture this codec made; a null image for any other.
  [[nodiscard]] static QImage toQImage(const Image& image);
};

}  // namespace velmora::platform
