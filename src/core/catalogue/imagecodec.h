#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Decoding, scaling and encoding of JPEG pictures, which the operating system's libraries do
// (see platform/qtimagecodec.h). Stateless: any thread may use it.
class ImageCodec {
 public:
  struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };

  // A decoded picture; the display side takes it to draw.
  class Image {
   public:
    virtual ~Image() = default;
    [[nodiscard]] virtual Size size() const = 0;
  };

  virtual ~ImageCodec() = default;

  // The picture in the bytes of a JPEG file; nothing when they hold none.
  [[nodiscard]] virtual std::unique_ptr<Image> decodeJpeg(std::string_view bytes) const = 0;
  // The picture stretched to the size; nothing for a size without pixels or when memory runs
  // out.
  [[nodiscard]] virtual std::unique_ptr<Image> scaled(const Image& image, Size size) const = 0;
  // The bytes of a JPEG file of the picture at the quality (0 to 100); nothing on failure.
  [[nodiscard]] virtual std::optional<std::string> encodeJpeg(const Image& image,
                                                              int quality) const = 0;
};

}  // namespace velmora
