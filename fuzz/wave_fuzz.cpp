// The wave reader of the sound worker on arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/sound/wavesound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velmora::WaveSound;
  const std::optional<WaveSound> sound = WaveSound::read({data, size});
  if (sound) {
    // The samples lie inside the input and are whole frames of a format the player knows.
    const std::size_t frame =
        std::size_t{sound->channels} * WaveSound::bytesPerSample(sound->format);
    if (sound->samples.empty() || sound->samples.data() < data ||
        sound->samples.data() + sound->samples.size() > data + size || sound->channels == 0 ||
        sound->sampleRate == 0 || sound->samples.size() % frame != 0) {
      __builtin_trap();
    }
  }
  return 0;
}
