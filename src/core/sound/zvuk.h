#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace velmora {

class SoundPlayer;

// The sound worker: a thread that looks for a requested sound every 100 ms for the life of the
// program, so the user-interface thread never waits for the sound device. It holds ten slots of
// wave images; slot 0 is the information sound, read from the program's folder when the worker
// starts. Requests and switches come from the user-interface thread; playing goes through the
// player on the worker's thread.
class TZvuk {
 public:
  static constexpr int kSlotCount = 10;
  static constexpr std::int32_t kNoRequest = -1;
  static constexpr std::int32_t kInfoSlot = 0;
  static constexpr std::chrono::milliseconds kPollInterval{100};
  static constexpr std::string_view kInfoSoundFile = "Sounds/info.wav";
  // A notification is a fraction of a second; anything larger is not one of our sounds.
  static constexpr std::uintmax_t kMaxSoundBytes = 4U << 20U;

  // Starts the worker: it loads the sounds, then takes a request every interval. A sound file
  // that is missing, too large, unreadable or no playable wave leaves its slot empty, silently.
  TZvuk(std::filesystem::path programFolder, SoundPlayer& player,
        std::chrono::milliseconds interval = kPollInterval);
  // Stops the worker and releases the sounds.
  ~TZvuk();
  TZvuk(const TZvuk&) = delete;
  TZvuk& operator=(const TZvuk&) = delete;

  // The slot to play at the next look; a request not yet taken is replaced. A slot outside 0-9
  // is never taken and stays as it is until replaced.
  void request(std::int32_t slot) { request_.store(slot); }
  [[nodiscard]] std::int32_t pendingRequest() const { return request_.load(); }

  // The copy of the setting PovolitZvuk.
  void setEnabled(bool enabled) { enabled_.store(enabled); }
  [[nodiscard]] bool enabled() const { return enabled_.load(); }
  // Each slot has its own switch, on at first. A slot outside 0-9 is ignored.
  void setSlotEnabled(std::int32_t slot, bool enabled);

  // The sounds are loaded and the worker looks for requests.
  [[nodiscard]] bool ready() const { return ready_.load(); }
  // How many looks the worker has made; a caller can wait for the next one.
  [[nodiscard]] std::uint64_t looks() const { return looks_.load(); }

  // Ends the thread at once, without waiting for the next look; a sound being handed to the
  // player is handed over first. Later requests are kept but never taken.
  void stop();

 private:
  void run();
  void loadSounds();
  // One look: a request for a slot 0-9 is taken (cleared) and played when it can be.
  void takeRequest();

  const std::filesystem::path programFolder_;
  SoundPlayer& player_;
  const std::chrono::milliseconds interval_;
  std::atomic<std::int32_t> request_{kNoRequest};
  std::atomic<bool> enabled_{true};
  std::array<std::atomic<bool>, kSlotCount> slotEnabled_;
  std::atomic<bool> ready_{false};
  std::atomic<std::uint64_t> looks_{0};
  // Written and read on the worker thread only.
  std::array<std::vector<std::uint8_t>, kSlotCount> sounds_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;  // under mutex_
  std::thread thread_;
};

}  // namespace velmora
