#include "platform/qtsoundplayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "support/tempdir.h"

namespace velmora::platform {
namespace {

// Collects every message written to Qt's log while it lives, from any thread.
class LogCapture {
 public:
  LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::record); }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  static std::vector<QString> messages() {
    const std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  static void record(QtMsgType /*type*/, const QMessageLogContext& /*context*/,
                     const QString& text) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(text);
  }

  QtMessageHandler previous_;
  static inline std::mutex mutex_;
  static inline std::vector<QString> messages_;
};

std::vector<std::uint8_t> shippedSound() {
  std::ifstream in(test::executableFolder() / "Sounds" / "info.wav", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Here there may or may not be a sound device: either way every sound asked for is taken in
// turn, of sounds asked for faster than the player takes them the last one counts, only waves
// reach the device (all of them where there is one, none where there is none), and nothing is
// written to the log, from any thread.
TEST(QtSoundPlayerTest, TakesEverySoundInTurnAndWritesNothingToTheLog) {
  const std::vector<std::uint8_t> wave = shippedSound();
  ASSERT_FALSE(wave.empty());
  const std::vector<std::uint8_t> notAWave(wave.begin() + 12, wave.end());
  const LogCapture log;
  QtSoundPlayer::Taken taken;
  {
    QtSoundPlayer player;
    player.play(notAWave);
    player.flush();
    taken = player.taken();
    EXPECT_EQ(taken.sounds, 1U);
    EXPECT_EQ(taken.lastSize, notAWave.size());
    EXPECT_EQ(taken.started, 0U) << "not a wave";
    player.play({});
    player.flush();
    taken = player.taken();
    EXPECT_EQ(taken.sounds, 2U);
    EXPECT_EQ(taken.lastSize, 0U);
    EXPECT_EQ(taken.started, 0U);
    player.play(wave);
    player.flush();
    EXPECT_EQ(player.taken().sounds, 3U);
    EXPECT_EQ(player.taken().lastSize, wave.size());

    // The next one cuts it off; the player may take the first before the second comes, but
    // never after it.
    player.play(notAWave);
    player.play(wave);
    player.flush();
    taken = player.taken();
    EXPECT_GE(taken.sounds, 4U);
    EXPECT_LE(taken.sounds, 5U);
    EXPECT_EQ(taken.lastSize, wave.size()) << "the last one asked for";

    // As the sound worker calls it, from a thread of the standard library.
    const std::size_t before = taken.sounds;
    std::thread([&] { player.play(wave); }).join();
    player.flush();
    taken = player.taken();
    EXPECT_EQ(taken.sounds, before + 1);
    EXPECT_EQ(taken.lastSize, wave.size());
  }
  EXPECT_THAT(taken.started, testing::AnyOf(0U, 3U)) << "the three waves, or none";
  EXPECT_THAT(LogCapture::messages(), testing::IsEmpty());
}

}  // namespace
}  // namespace velmora::platform
