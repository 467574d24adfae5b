#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "core/sound/soundplayer.h"

class QThread;

namespace velmora::platform {

class SoundOutput;

// Plays wave images from memory through Qt Multimedia, on a thread of its own with an event
// loop, so neither the sound worker nor the user interface waits for the sound device. A new
// sound cuts off the one playing. Without a sound device, or for an image it cannot play, it
// stays silent and writes nothing to the log.
class QtSoundPlayer final : public SoundPlayer {
 public:
  QtSoundPlayer();
  // Stops the sound and ends the thread.
  ~QtSoundPlayer() override;
  QtSoundPlayer(const QtSoundPlayer&) = delete;
  QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

  // Any thread but the player's own.
  void play(std::span<const std::uint8_t> wave) override;
  // Returns once every sound asked for so far has been started or dropped. Any thread but the
  // player's own.
  void flush();

  // What the player's thread has done so far: the sounds it took (each played or dropped), the
  // size of the last one, and how many of them reached a sound device.
  struct Taken {
    std::size_t sounds = 0;
    std::size_t lastSize = 0;
    std::size_t started = 0;
  };
  [[nodiscard]] Taken taken();

  // The sound waiting for the player's thread; a newer one replaces it.
  struct Handover {
    std::mutex mutex;
    std::vector<std::uint8_t> wave;
    bool waiting = false;
    Taken taken;
  };

 private:
  Handover handover_;
  QThread* thread_;
  SoundOutput* output_;  // lives on thread_ and ends with it
};

}  // namespace velmora::platform
