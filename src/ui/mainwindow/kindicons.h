#pragma once

#include <QImage>
#include <cstdint>

namespace velmora::ui {

// The 16-pixel pictures of the record kinds (imgTypAudio, imgTypVideo, imgTypKniha), drawn in
// code: a note, a film strip and a book.
class KindIcons {
 public:
  static constexpr int kSide = 16;

  // The picture of kind 1, 2 or 3; a null image for any other kind.
  [[nodiscard]] static const QImage& icon(std::int32_t typ);

 private:
  [[nodiscard]] static QImage audio();
  [[nodiscard]] static QImage video();
  [[nodiscard]] static QImage book();
};

}  // namespace velmora::ui
