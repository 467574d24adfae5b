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

// Here there may or may not be a sound device: either way the player plays or stays silent
// without a word in the log, for sounds it can play and for bytes it cannot.
TEST(QtSoundPlayerTest, PlaysOrStaysSilentWithoutWritingToTheLog) {
  const std::vector<std::uint8_t> wave = shippedSound();
  ASSERT_FALSE(wave.empty());
  const std::vector<std::uint8_t> notAWave(wave.begin() + 12, wave.end());
  const LogCapture log;
  {
    QtSoundPlayer player;
    player.play(notAWave);
    player.flush();
    player.play({});
    player.flush();
    player.play(wave);
    player.flush();
    // The next one cuts it off; of sounds asked for faster than the player takes them, the
    // last one plays.
    player.play(wave);
    player.play(wave);
    player.flush();
    // As the sound worker calls it, from a thread of the standard library.
    std::thread([&] { player.play(wave); }).join();
    player.flush();
  }
  EXPECT_THAT(LogCapture::messages(), testing::IsEmpty());
}

}  // namespace
}  // namespace velmora::platform
