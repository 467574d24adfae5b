/*
 * Tests QtImageCodec, the ImageCodec built on Qt: JPEG encoding and decoding, scaling to an exact
 * size, and refusing input it cannot handle. Images cross the interface as ImageCodec::Image.
 * OtherImage is an Image of no Qt kind and shows that the codec returns nothing for images it did
 * not make.
 */
#include "platform/qtimagecodec.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>

#include "testpictures.h"

namespace velmora::platform {
namespace {

using Size = ImageCodec::Size;

// Has a size but no Qt image behind it.
class OtherImage final : public ImageCodec::Image {
 public:
  [[nodiscard]] Size size() const override { return {10, 10}; }
};

TEST(QtImageCodecTest, EncodesDecodesAndScalesJpeg) {
  const QtImageCodec codec;
  const QtImageCodec::QtImage picture(test::testPicture(400, 300));

  const auto jpeg = codec.encodeJpeg(picture, 80);
  ASSERT_TRUE(jpeg.has_value());
  ASSERT_GT(jpeg->size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>((*jpeg)[0]), 0xFF);  // a JPEG start-of-image marker
  EXPECT_EQ(static_cast<unsigned char>((*jpeg)[1]), 0xD8);

  const auto decoded = codec.decodeJpeg(*jpeg);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->size(), (Size{400, 300}));

  // The thumbnail size that CoverStore uses for a 400x300 picture.
  const auto small = codec.scaled(*decoded, {135, 101});
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->size(), (Size{135, 101}));
  // Stretched, not fitted: the size asked for is the size given.
  const auto stretched = codec.scaled(*decoded, {50, 200});
  ASSERT_NE(stretched, nullptr);
  EXPECT_EQ(stretched->size(), (Size{50, 200}));

  // A lower quality gives fewer bytes.
  const auto rough = codec.encodeJpeg(picture, 10);
  const auto fine = codec.encodeJpeg(picture, 95);
  ASSERT_TRUE(rough && fine);
  EXPECT_LT(rough->size(), fine->size());
}

TEST(QtImageCodecTest, RefusesWhatIsNoJpegPicture) {
  const QtImageCodec codec;
  EXPECT_EQ(codec.decodeJpeg(""), nullptr);
  EXPECT_EQ(codec.decodeJpeg("not a picture at all"), nullptr);

  const auto jpeg = codec.encodeJpeg(QtImageCodec::QtImage(test::testPicture(64, 48)), 80);
  ASSERT_TRUE(jpeg.has_value());
  // The first 20 bytes start like a JPEG but hold no whole picture.
  EXPECT_EQ(codec.decodeJpeg(jpeg->substr(0, 20)), nullptr);  // cut short

  // A valid picture written as PNG into memory through QBuffer, which the JPEG decoder must
  // refuse.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(test::testPicture(20, 20).save(&buffer, "PNG"));
  EXPECT_EQ(
      codec.decodeJpeg(std::string_view(png.constData(), static_cast<std::size_t>(png.size()))),
      nullptr);

  const auto decoded = codec.decodeJpeg(*jpeg);
  ASSERT_NE(decoded, nullptr);
  // A width of zero or a negative height gives no image rather than an empty one.
  EXPECT_EQ(codec.scaled(*decoded, {0, 10}), nullptr);
  EXPECT_EQ(codec.scaled(*decoded, {10, -1}), nullptr);

  // Pictures of another codec are not drawn on.
  const OtherImage other;
  // toQImage gives a null QImage for an image that is not a QtImage, and scaled and encodeJpeg
  // both refuse it.
  EXPECT_TRUE(QtImageCodec::toQImage(other).isNull());
  EXPECT_EQ(codec.scaled(other, {5, 5}), nullptr);
  EXPECT_FALSE(codec.encodeJpeg(other, 80).has_value());
}

}  // namespace
}  // namespace velmora::platform
