/*
 * Tests CoverEdit, which keeps track of the picture files added while a record's covers are
 * edited, so that cancelling or confirming leaves in the covers folder only files that some record
 * still uses. The fixture runs a CoverStore on the Qt codec and a fixed clock, points it at a
 * covers folder under a temporary directory, and writes a 60x40 JPEG that each test adds as a
 * picture. begin() takes the stored covers before the edit adds anything. cancelled() or
 * confirmed() then receive the catalogue's records and decide from them which files stay.
 */
#include "core/editing/coveredit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "platform/qtimagecodec.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"
#include "testpictures.h"

namespace velmora::editing {
namespace {

class CoverEditTest : public testing::Test {
 protected:
  // Members are initialised in declaration order, so temp_, codec_ and clock_ exist before store_
  // uses them, and folder_ exists before edit_; the body writes picture_ only after all of them
  // are built.
  CoverEditTest()
      : store_(codec_, clock_),
        folder_(CoverStore::coversFolder(temp_ / "filmy.dtb", false, temp_ / "data")),
        edit_(store_, folder_) {
    EXPECT_TRUE(test::saveJpeg(test::testPicture(60, 40), picture_));
  }

  // A cover whose picture is a copy of the test picture in the covers folder.
  TNMediaObal storedCover() {
    // Added through store_ rather than edit_, so the edit does not count this file among its own
    // additions.
    TNMediaObal cover;
    EXPECT_EQ(store_.addPicture(folder_, cover, picture_), CoverStore::Result::Ok);
    // ++second_ stamps each later addition one second on (9:30:01, 9:30:02, ...).
    clock_.set({2024, 5, 17, 9, 30, ++second_, 0});
    return cover;
  }
  // Like storedCover, but through edit_, so the file is one the edit added and may delete again.
  TNMediaObal addedCover() {
    TNMediaObal cover;
    EXPECT_EQ(edit_.addPicture(cover, picture_), CoverStore::Result::Ok);
    clock_.set({2024, 5, 17, 9, 30, ++second_, 0});
    return cover;
  }
  // Soubor is joined to folder_ as a name inside the covers folder.
  bool exists(const TNMediaObal& cover) const {
    return std::filesystem::exists(folder_ / std::string(cover.Soubor.view()));
  }
  // A catalogue's records whose only covers are these.
  static std::vector<std::unique_ptr<TNMediaItem>> recordsWith(
      std::initializer_list<const TNMediaObal*> covers) {
    // A single record; each cover is copied into a new slot of its Obaly.
    std::vector<std::unique_ptr<TNMediaItem>> records;
    records.push_back(std::make_unique<TNMediaItem>());
    for (const TNMediaObal* cover : covers) {
      const int at = records.back()->Obaly.add();
      EXPECT_TRUE(records.back()->Obaly[at].copyFrom(*cover));
    }
    return records;
  }

  test::TempDir temp_;
  platform::QtImageCodec codec_;
  test::FixedClock clock_{{2024, 5, 17, 9, 30, 0, 0}};
  CoverStore store_;
  std::filesystem::path folder_;
  std::filesystem::path picture_ = temp_ / "obal.jpg";
  CoverEdit edit_;
  std::uint16_t second_ = 0;
};

TEST_F(CoverEditTest, CancellingKeepsTheStoredCoversAndDeletesWhatTheEditAdded) {
  TNMediaObaly stored;
  stored.add();
  // The stored cover's file was written by the store before begin(), the state an edit opens on.
  stored[0] = storedCover();
  edit_.begin(stored);

  // The edit replaces the stored cover's picture and adds a cover of its own.
  TNMediaObaly working;
  ASSERT_TRUE(working.copyFrom(stored));
  // working[0] gets a new file and a new Soubor, while stored[0] still names the old file.
  ASSERT_EQ(edit_.addPicture(working[0], picture_), CoverStore::Result::Ok);
  const TNMediaObal added = addedCover();
  EXPECT_TRUE(exists(working[0]));
  EXPECT_TRUE(exists(added));

  // The records hold only the old cover; cancelling deletes every file the edit added and keeps
  // the stored one.
  const auto records = recordsWith({&stored[0]});
  edit_.cancelled(records);
  EXPECT_TRUE(exists(stored[0]));
  EXPECT_FALSE(exists(working[0]));
  EXPECT_FALSE(exists(added));
}

TEST_F(CoverEditTest, ConfirmingDeletesOnlyFilesNoRecordUses) {
  const TNMediaObal removed = storedCover();
  const TNMediaObal shared = storedCover();  // a duplicated record uses it too
  const TNMediaObal kept = storedCover();
  TNMediaObaly stored;
  for (const TNMediaObal* cover : {&removed, &shared, &kept}) {
    ASSERT_TRUE(stored[stored.add()].copyFrom(*cover));
  }
  edit_.begin(stored);

  const TNMediaObal addedThenDropped = addedCover();
  const TNMediaObal addedAndKept = addedCover();

  // The stored record now holds `kept` and `addedAndKept`; another record holds `shared`.
  auto records = recordsWith({&kept, &addedAndKept});
  // recordsWith makes a fresh vector, and its one record is moved out so that the catalogue has
  // two records.
  records.push_back(std::move(recordsWith({&shared}).front()));
  // A file is deleted when no record names it, whether the store wrote it before begin() (removed)
  // or the edit added it (addedThenDropped).
  edit_.confirmed(records);

  EXPECT_FALSE(exists(removed));
  EXPECT_FALSE(exists(addedThenDropped));
  EXPECT_TRUE(exists(shared));
  EXPECT_TRUE(exists(kept));
  EXPECT_TRUE(exists(addedAndKept));
}

TEST_F(CoverEditTest, AFailedPictureKeepsTheCoversPreviousPicture) {
  TNMediaObal cover = storedCover();
  const TNString file = cover.Soubor;
  const TNString thumbnail = cover.Nahled;
  const auto notAPicture = temp_ / "text.jpg";
  std::ofstream(notAPicture) << "not a picture";

  // CoverStore::addPicture clears Soubor and Nahled on failure, as its own test shows; through the
  // edit they keep their previous values and no added file is recorded.
  EXPECT_EQ(edit_.addPicture(cover, notAPicture), CoverStore::Result::NotAPicture);
  EXPECT_EQ(cover.Soubor, file);
  EXPECT_EQ(cover.Nahled, thumbnail);
  EXPECT_TRUE(edit_.addedFiles().empty());
}

}  // namespace
}  // namespace velmora::editing
