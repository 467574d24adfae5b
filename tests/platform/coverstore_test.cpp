/*
 * Tests CoverStore, which copies picture files into a covers folder, names each copy after the
 * clock's second, keeps a JPEG thumbnail in the cover's Nahled and deletes files when covers go.
 * The fixture writes generated JPEGs into a temporary directory and runs the store on the Qt codec
 * and a clock fixed at one second, so the file names the store picks can be predicted.
 * thumbnailSize decodes Nahled with the same codec, so a thumbnail is checked by its pixel size
 * rather than by its bytes.
 */
#include "core/catalogue/coverstore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/qtimagecodec.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"
#include "testpictures.h"

namespace velmora {
namespace {

using Result = CoverStore::Result;
using Size = ImageCodec::Size;

// Reads the whole file as bytes for byte-for-byte comparison; a file that cannot be opened reads
// as an empty string.
std::string contentOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the names, in sorted order; directory_iterator throws if the folder does not exist.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class CoverStoreTest : public testing::Test {
 protected:
  CoverStoreTest()
      : clock_({2024, 5, 17, 9, 30, 0, 0}),  // 1715938200 seconds since 1970
        store_(codec_, clock_),
        folder_(CoverStore::coversFolder(temp_ / "filmy.dtb", false, temp_ / "data")) {}

  // The size is part of the name, so pictures of different sizes do not overwrite one another;
  // asking for the same size again rewrites the same file.
  std::filesystem::path picture(int width, int height) {
    auto path = temp_ / ("src" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    EXPECT_TRUE(test::saveJpeg(test::testPicture(width, height), path));
    return path;
  }

  // Gives Size{} when Nahled is no decodable JPEG, so a missing thumbnail never equals an expected
  // size.
  Size thumbnailSize(const TNMediaObal& cover) {
    const auto decoded = codec_.decodeJpeg(cover.Nahled.view());
    return decoded != nullptr ? decoded->size() : Size{};
  }

  test::TempDir temp_;
  platform::QtImageCodec codec_;
  test::FixedClock clock_;
  CoverStore store_;
  std::filesystem::path folder_;
};

TEST_F(CoverStoreTest, AddingAPictureCopiesItAndMakesTheThumbnail) {
  struct Case {
    int width = 0;
    int height = 0;
    Size thumbnail;
  };
  // The longer side becomes 135 and the other keeps the ratio: 400x300 gives 300*135/400 = 101.25,
  // so 101; a square stays 135x135.
  const Case cases[] = {{400, 300, {135, 101}}, {300, 400, {101, 135}}, {500, 500, {135, 135}}};
  for (const Case& c : cases) {
    const auto source = picture(c.width, c.height);
    TNMediaObal cover;
    ASSERT_EQ(store_.addPicture(folder_, cover, source), Result::Ok);
    const auto copy = CoverStore::coverFile(folder_, cover.Soubor);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(contentOf(*copy), contentOf(source));  // byte for byte
    EXPECT_EQ(thumbnailSize(cover), c.thumbnail) << c.width << "x" << c.height;

    // Decoded for the preview and for the list.
    const auto display = store_.decodeForDisplay(cover, CoverStore::kDisplaySide);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->size(), c.thumbnail);
    const auto listPicture = store_.decodeForDisplay(cover, CoverStore::kListSide);
    ASSERT_NE(listPicture, nullptr);
    EXPECT_EQ(listPicture->size(), CoverStore::fitToSide(c.thumbnail, 40));
  }
  // A cover with no thumbnail decodes to nothing.
  EXPECT_EQ(store_.decodeForDisplay(TNMediaObal{}, 135), nullptr);
}

TEST_F(CoverStoreTest, PicturesAddedInTheSameSecondGetTheirOwnFiles) {
  ASSERT_TRUE(CoverStore::ensureFolder(folder_));
  // A file someone left with the name of this second is not overwritten either.
  { std::ofstream(folder_ / "img1715938200.jpg") << "keep me"; }
  TNMediaObal first;
  TNMediaObal second;
  ASSERT_EQ(store_.addPicture(folder_, first, picture(400, 300)), Result::Ok);
  ASSERT_EQ(store_.addPicture(folder_, second, picture(300, 400)), Result::Ok);
  // The taken name pushes the first picture one second on and the second one more, so the names
  // differ even within one second.
  EXPECT_EQ(first.Soubor.str(), "img1715938201.jpg");
  EXPECT_EQ(second.Soubor.str(), "img1715938202.jpg");
  EXPECT_EQ(contentOf(folder_ / "img1715938200.jpg"), "keep me");
  EXPECT_EQ(thumbnailSize(first), (Size{135, 101}));
  EXPECT_EQ(thumbnailSize(second), (Size{101, 135}));
}

TEST_F(CoverStoreTest, AFailedAddLeavesNoPictureAndNoFile) {
  TNMediaObal cover;
  cover.Soubor = TNString("old.jpg");
  cover.Nahled = TNString("old thumbnail");
  // A source that cannot be opened still clears the cover's old Soubor and Nahled.
  EXPECT_EQ(store_.addPicture(folder_, cover, temp_ / "missing.jpg"), Result::CannotOpenSource);
  EXPECT_TRUE(cover.Soubor.empty());
  EXPECT_TRUE(cover.Nahled.empty());

  const auto text = temp_ / "notes.jpg";
  { std::ofstream(text) << "this is no picture"; }
  cover.Soubor = TNString("old.jpg");
  EXPECT_EQ(store_.addPicture(folder_, cover, text), Result::NotAPicture);
  EXPECT_TRUE(cover.Soubor.empty());
  EXPECT_TRUE(cover.Nahled.empty());
  EXPECT_TRUE(filesIn(folder_).empty());  // the useless copy is gone

  // A covers folder that cannot be made: a file stands in its place.
  const auto blocked = temp_ / "blocked";
  { std::ofstream(blocked) << "x"; }
  // A regular file stands at the folder's path, so the folder cannot be created.
  EXPECT_EQ(store_.addPicture(blocked, cover, picture(400, 300)), Result::NoFolder);
}

TEST_F(CoverStoreTest, ACoverNameFromTheFileNeverReachesOutsideTheFolder) {
  ASSERT_TRUE(CoverStore::ensureFolder(folder_));
  // A picture and a precious file beside the covers folder.
  const auto outside = temp_ / "victim.jpg";
  ASSERT_TRUE(test::saveJpeg(test::testPicture(400, 300), outside));
  const std::string before = contentOf(outside);

  TNMediaObal cover;
  cover.Soubor = TNString("../victim.jpg");
  cover.Nahled = TNString("kept");
  // Both a name with ".." and an absolute path are refused as UnsafeName before anything is read,
  // so Nahled keeps its value.
  EXPECT_EQ(store_.makeThumbnail(folder_, cover), Result::UnsafeName);
  EXPECT_EQ(cover.Nahled.str(), "kept");  // nothing was read from outside
  cover.Soubor = TNString(outside.string());
  EXPECT_EQ(store_.makeThumbnail(folder_, cover), Result::UnsafeName);
  // An unsafe name is reported with the same message as a missing file, naming the file as the
  // cover gives it.
  EXPECT_EQ(CoverStore::message(Result::UnsafeName, cover.Soubor.str()),
            "Chyba při načítání obalu!\nSoubor " + outside.string() + " neexistuje!");

  TNMediaObaly covers;
  ASSERT_TRUE(covers.resize(3));
  covers[0].Soubor = TNString("../victim.jpg");
  covers[1].Soubor = TNString(outside.string());
  covers[2].Soubor = TNString("..");
  // removeCover drops the entry at the index and returns true even when its name is unsafe, and
  // then deletes nothing outside the folder; three calls empty the list.
  EXPECT_TRUE(store_.removeCover(folder_, covers, 0));
  EXPECT_TRUE(store_.removeCover(folder_, covers, 0));
  EXPECT_TRUE(store_.removeCover(folder_, covers, 0));
  EXPECT_TRUE(covers.empty());
  EXPECT_EQ(contentOf(outside), before);
  // A name of ".." does not lead to removing the covers folder or anything above it.
  EXPECT_TRUE(std::filesystem::is_directory(folder_));
  // On an empty list there is nothing at index 0, so it returns false.
  EXPECT_FALSE(store_.removeCover(folder_, covers, 0));
}

TEST_F(CoverStoreTest, MakingAThumbnailNeedsTheFile) {
  TNMediaObal cover;
  cover.Soubor = TNString("img1.jpg");
  // The folder does not exist yet, so the named file is missing.
  EXPECT_EQ(store_.makeThumbnail(folder_, cover), Result::FileMissing);
  ASSERT_TRUE(CoverStore::ensureFolder(folder_));
  ASSERT_TRUE(test::saveJpeg(test::testPicture(640, 480), folder_ / "img1.jpg"));
  EXPECT_EQ(store_.makeThumbnail(folder_, cover), Result::Ok);
  // 640x480 scales as 135 x 480*135/640 = 101.25, so 101.
  EXPECT_EQ(thumbnailSize(cover), (Size{135, 101}));
}

TEST_F(CoverStoreTest, RemovingACoverDeletesItsFileUnlessAnotherCoverUsesIt) {
  TNMediaObaly covers;
  ASSERT_TRUE(covers.resize(2));
  ASSERT_EQ(store_.addPicture(folder_, covers[0], picture(400, 300)), Result::Ok);
  covers[1].Soubor.assign(covers[0].Soubor);  // a duplicated record shares the file
  const auto file = folder_ / covers[0].Soubor.str();

  // The lambda captures covers by reference, so it sees the list as it stands when removeCover
  // asks.
  const auto shared = [&covers](const TNString& name) {
    for (const TNMediaObal& cover : covers) {
      if (cover.Soubor == name) {
        return true;
      }
    }
    return false;
  };
  // After entry 0 is gone, the former covers[1] still names the file, so the file stays.
  EXPECT_TRUE(store_.removeCover(folder_, covers, 0, shared));
  EXPECT_TRUE(std::filesystem::exists(file));
  // Now no cover names the file, so it is deleted; the predicate therefore sees the list without
  // the removed entry.
  EXPECT_TRUE(store_.removeCover(folder_, covers, 0, shared));
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace velmora
