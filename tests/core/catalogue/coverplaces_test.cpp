/*
 * Tests the pure helpers of CoverStore. They decide where a catalogue's covers folder lies, which
 * stored cover names may be joined to it, how pictures are scaled to a side, and the message text
 * for each result.
 */
#include <gtest/gtest.h>

#include "core/catalogue/coverstore.h"

namespace velmora {
namespace {

using Size = ImageCodec::Size;

TEST(CoverPlacesTest, TheCoversFolderBelongsToTheCatalogueFile) {
  // The folder sits beside the catalogue file and is named obaly_ followed by the file name; an
  // empty name leaves only the prefix.
  EXPECT_EQ(CoverStore::coversFolder("/home/jana/filmy/filmy.dtb", false, "/data/jana"),
            "/home/jana/filmy/obaly_filmy.dtb");
  EXPECT_EQ(CoverStore::coversFolder("/data/jana/vlmr1.velmora.dtb", false, "/data/jana"),
            "/data/jana/obaly_vlmr1.velmora.dtb");
  // Portable mode keeps it in the user's data folder, which travels with the program.
  EXPECT_EQ(CoverStore::coversFolder("/home/jana/filmy/filmy.dtb", true, "/media/usb/vlmr1_jana"),
            "/media/usb/vlmr1_jana/obaly_filmy.dtb");
  // A catalogue never saved has no name yet.
  EXPECT_EQ(CoverStore::coversFolder("", false, "/data/jana"), "/data/jana/obaly_");
  // For a copy, the folder sits beside the copy but takes the file name of the catalogue it was
  // copied from.
  EXPECT_EQ(CoverStore::coversFolderOfCopy("/zalohy/20240517_0930_filmy.dtb",
                                           "/home/jana/filmy/filmy.dtb"),
            "/zalohy/obaly_filmy.dtb");
}

TEST(CoverPlacesTest, OnlyAPlainFileNameIsUsed) {
  for (const char* name : {"img1715933400.jpg", "obal.jpg", "..jpg", "a..b", ".skryty"}) {
    EXPECT_TRUE(CoverStore::isPlainFileName(name)) << name;
  }
  // These are refused: the empty name, . and .., either kind of separator anywhere, a drive prefix
  // and a trailing slash. Dots inside a name are allowed.
  for (const char* name : {"", ".", "..", "../filmy.dtb", "/etc/passwd", "sub/img1.jpg",
                           "..\\..\\boot.ini", "C:\\obaly\\img1.jpg", "img/"}) {
    EXPECT_FALSE(CoverStore::isPlainFileName(name)) << name;
  }
  EXPECT_FALSE(CoverStore::isPlainFileName(std::string_view("img\0.jpg", 8)));

  EXPECT_EQ(CoverStore::coverFile("/obaly", TNString("img1.jpg")),
            std::filesystem::path("/obaly/img1.jpg"));
  // coverFile joins only plain names and gives no path for anything else, the empty name included.
  EXPECT_FALSE(CoverStore::coverFile("/obaly", TNString("../filmy.dtb")).has_value());
  EXPECT_FALSE(CoverStore::coverFile("/obaly", TNString()).has_value());
}

TEST(CoverPlacesTest, PicturesFitTheirLongerSide) {
  struct Case {
    Size source;
    std::int32_t side = 0;
    Size expected;
  };
  // The longer side becomes the target, and the shorter one is scaled and truncated: 300 * 135 /
  // 400 = 101.25 gives 101 and 50 * 135 / 100 = 67.5 gives 67. A result under one pixel becomes 1,
  // and a zero side gives 0 x 0.
  const Case cases[] = {
      {{400, 300}, 135, {135, 101}}, {{300, 400}, 135, {101, 135}},
      {{500, 500}, 135, {135, 135}}, {{100, 50}, 135, {135, 67}},  // smaller pictures are enlarged
      {{135, 101}, 40, {40, 29}},    {{5000, 10}, 135, {135, 1}},  // never a side without pixels
      {{10, 5000}, 40, {1, 40}},     {{0, 300}, 135, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CoverStore::fitToSide(c.source, c.side), c.expected)
        << c.source.width << "x" << c.source.height << " to " << c.side;
  }
}

TEST(CoverPlacesTest, Messages) {
  EXPECT_EQ(CoverStore::message(CoverStore::Result::FileMissing, "img1.jpg"),
            "Chyba při načítání obalu!\nSoubor img1.jpg neexistuje!");
  EXPECT_EQ(CoverStore::message(CoverStore::Result::NoMemory, ""),
            "Nedostatek paměti pro zpracování příkazu (1)!\nUkončete některé programy a opakujte "
            "akci.");
  // Ok has no message; the other results put the file name into their text.
  EXPECT_EQ(CoverStore::message(CoverStore::Result::Ok, "x"), "");
}

}  // namespace
}  // namespace velmora
