#pragma once

#include <cstdint>
#include <span>

namespace velmora {

// Plays a wave file's image on the computer's sound device.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // Starts the sound and returns at once; a sound still playing is cut off. The bytes are only
  // borrowed for the call: whatever plays on afterwards keeps its own copy. Called on the sound
  // worker's thread, so it must not wait for the user-interface thread. Nothing is reported:
  // without a device, or for an image it cannot play, the program stays silent.
  virtual void play(std::span<const std::uint8_t> wave) = 0;
};

}  // namespace velmora
