#include "core/sound/zvuk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "support/recordingsoundplayer.h"
#include "support/tempdir.h"
#include "wavebytes.h"

namespace velmora {
namespace {

using test::RecordingSoundPlayer;
using test::WaveBytes;

// Waits, at most a generous while, until the condition holds.
bool waitUntil(const std::function<bool()>& condition) {
  const auto giveUp = std::chrono::steady_clock::now() + RecordingSoundPlayer::kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class ZvukTest : public testing::Test {
 protected:
  [[nodiscard]] std::filesystem::path soundFile() const {
    return dir / std::string(TZvuk::kInfoSoundFile);
  }
  void writeSound(const std::vector<std::uint8_t>& image) const {
    std::filesystem::create_directories(soundFile().parent_path());
    std::ofstream out(soundFile(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
  }
  // Requests the information sound and waits until the worker has taken the request; then
  // stops the worker, so a sound it was about to hand over has been handed over.
  static void requestAndStop(TZvuk& sound) {
    sound.request(TZvuk::kInfoSlot);
    EXPECT_TRUE(waitUntil([&] { return sound.pendingRequest() == TZvuk::kNoRequest; }));
    sound.stop();
  }

  test::TempDir dir;
  RecordingSoundPlayer player;
};

TEST_F(ZvukTest, PlaysTheInformationSoundFromTheProgramFolder) {
  const std::vector<std::uint8_t> image = WaveBytes::simple(100);
  writeSound(image);
  TZvuk sound(dir.path(), player);
  sound.request(TZvuk::kInfoSlot);
  ASSERT_TRUE(player.waitForPlays(1));
  EXPECT_EQ(sound.pendingRequest(), TZvuk::kNoRequest);
  EXPECT_EQ(player.plays().front(), image) << "the file's whole image, as read";

  // Each later request plays it again.
  sound.request(TZvuk::kInfoSlot);
  ASSERT_TRUE(player.waitForPlays(2));
}

TEST_F(ZvukTest, WithNothingToPlayTheRequestIsStillTaken) {
  writeSound(WaveBytes::simple());
  struct Case {
    const char* name;
    bool enabled;
    bool slotEnabled;
    std::int32_t slot;
  };
  for (const Case& c : {Case{"PovolitZvuk off", false, true, TZvuk::kInfoSlot},
                        Case{"slot switched off", true, false, TZvuk::kInfoSlot},
                        Case{"slot without a sound", true, true, 5}}) {
    SCOPED_TRACE(c.name);
    RecordingSoundPlayer quiet;
    TZvuk sound(dir.path(), quiet);
    sound.setEnabled(c.enabled);
    sound.setSlotEnabled(c.slot, c.slotEnabled);
    EXPECT_EQ(sound.enabled(), c.enabled);
    sound.request(c.slot);
    EXPECT_TRUE(waitUntil([&] { return sound.pendingRequest() == TZvuk::kNoRequest; }));
    sound.stop();
    EXPECT_EQ(quiet.playCount(), 0U);
  }

  // Switched on again, it plays.
  TZvuk sound(dir.path(), player);
  sound.setEnabled(false);
  sound.setEnabled(true);
  requestAndStop(sound);
  EXPECT_EQ(player.playCount(), 1U);
}

TEST_F(ZvukTest, RequestsMadeBetweenTwoLooksPlayOnce) {
  writeSound(WaveBytes::simple());
  TZvuk sound(dir.path(), player);
  // The worker is kept inside its first play while two more requests come in.
  player.hold();
  sound.request(TZvuk::kInfoSlot);
  ASSERT_TRUE(player.waitForPlays(1));
  sound.request(TZvuk::kInfoSlot);
  sound.request(TZvuk::kInfoSlot);
  EXPECT_EQ(sound.pendingRequest(), TZvuk::kInfoSlot) << "taken at the next look only";
  player.release();
  ASSERT_TRUE(waitUntil([&] { return sound.pendingRequest() == TZvuk::kNoRequest; }));
  sound.stop();
  EXPECT_EQ(player.playCount(), 2U);
}

TEST_F(ZvukTest, ARequestOutsideTheSlotsIsLeftAsItIs) {
  writeSound(WaveBytes::simple());
  TZvuk sound(dir.path(), player);
  for (const std::int32_t slot : {10, -2, 1000}) {
    SCOPED_TRACE(slot);
    sound.request(slot);
    // A look may have begun before the request; the one after it began later.
    const std::uint64_t seen = sound.looks();
    ASSERT_TRUE(waitUntil([&] { return sound.looks() >= seen + 2; }));
    EXPECT_EQ(sound.pendingRequest(), slot);
  }
  // Replaced by a slot's request, it is gone and the sound plays.
  sound.request(TZvuk::kInfoSlot);
  ASSERT_TRUE(player.waitForPlays(1));
  sound.stop();
  EXPECT_EQ(player.playCount(), 1U);
}

TEST_F(ZvukTest, AnUnusableSoundFileLeavesTheProgramSilent) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"missing", [] {}},
      {"a folder of that name", [this] { std::filesystem::create_directories(soundFile()); }},
      {"empty", [this] { writeSound({}); }},
      {"not a wave", [this] { writeSound(WaveBytes::counting(400)); }},
      // A well-formed wave, but larger than any notification sound.
      {"too large",
       [this] {
         writeSound(WaveBytes()
                        .chunk("fmt ", WaveBytes::format(1, 1, 22050, 16))
                        .chunk("data", std::vector<std::uint8_t>(TZvuk::kMaxSoundBytes))
                        .image());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(soundFile());
    c.make();
    RecordingSoundPlayer quiet;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
      TZvuk sound(dir.path(), quiet);
      requestAndStop(sound);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(quiet.playCount(), 0U);
  }
}

TEST_F(ZvukTest, ASoundOfTheLargestSizeStillPlays) {
  const std::size_t header = WaveBytes::simple(0).size();
  writeSound(WaveBytes()
                 .chunk("fmt ", WaveBytes::format(1, 1, 22050, 16))
                 .chunk("data", std::vector<std::uint8_t>(TZvuk::kMaxSoundBytes - header))
                 .image());
  ASSERT_EQ(std::filesystem::file_size(soundFile()), TZvuk::kMaxSoundBytes);
  TZvuk sound(dir.path(), player);
  requestAndStop(sound);
  EXPECT_EQ(player.playCount(), 1U);
}

TEST_F(ZvukTest, StopsWithoutWaitingForTheNextLook) {
  writeSound(WaveBytes::simple());
  // A worker that looks once an hour still ends at once; were it to finish its wait, the test
  // would give up long before.
  auto sound = std::make_unique<TZvuk>(dir.path(), player, std::chrono::hours(1));
  sound->request(TZvuk::kInfoSlot);
  ASSERT_TRUE(waitUntil([&] { return sound->ready(); }));
  std::future<void> ended = std::async(std::launch::async, [&sound] { sound.reset(); });
  EXPECT_EQ(ended.wait_for(RecordingSoundPlayer::kPatience), std::future_status::ready);
  ended.wait();
  EXPECT_EQ(player.playCount(), 0U);
}

}  // namespace
}  // namespace velmora
