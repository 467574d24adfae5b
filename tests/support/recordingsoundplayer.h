#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "core/sound/soundplayer.h"

namespace velmora::test {

// Records every wave image it is asked to play. Safe to use from the sound worker's thread while
// the test waits on its own. While held, play() waits until released, so a test can keep the
// worker busy between two of its looks.
class RecordingSoundPlayer final : public SoundPlayer {
 public:
  static constexpr std::chrono::seconds kPatience{20};

  void play(std::span<const std::uint8_t> wave) override {
    std::unique_lock lock(mutex_);
    plays_.emplace_back(wave.begin(), wave.end());
    changed_.notify_all();
    changed_.wait(lock, [this] { return !held_; });
  }

  [[nodiscard]] std::vector<std::vector<std::uint8_t>> plays() const {
    const std::lock_guard lock(mutex_);
    return plays_;
  }
  [[nodiscard]] std::size_t playCount() const {
    const std::lock_guard lock(mutex_);
    return plays_.size();
  }
  // Waits, at most a generous while, until count plays have begun; false when they did not.
  bool waitForPlays(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [this, count] { return plays_.size() >= count; });
  }

  void hold() {
    const std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      const std::lock_guard lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<std::uint8_t>> plays_;
  bool held_ = false;
};

}  // namespace velmora::test
