#include "core/sound/zvuk.h"

#include <memory>
#include <system_error>
#include <utility>

#include "core/base/binaryreader.h"
#include "core/sound/soundplayer.h"
#include "core/sound/wavesound.h"

namespace velmora {
namespace {

// The whole file, or nothing when it is not a playable wave of a sane size.
std::vector<std::uint8_t> readSound(const std::filesystem::path& file) {
  // Only a regular file: opening a pipe of that name would wait for a writer.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return {};
  }
  const std::unique_ptr<FileReader> in = FileReader::open(file);
  if (!in || in->size() == 0 || in->size() > TZvuk::kMaxSoundBytes) {
    return {};
  }
  std::vector<std::uint8_t> image(static_cast<std::size_t>(in->size()));
  if (!in->read(image.data(), image.size()) || !WaveSound::read(image)) {
    return {};
  }
  return image;
}

}  // namespace

TZvuk::TZvuk(std::filesystem::path programFolder, SoundPlayer& player,
             std::chrono::milliseconds interval)
    : programFolder_(std::move(programFolder)), player_(player), interval_(interval) {
  for (std::atomic<bool>& on : slotEnabled_) {
    on.store(true);
  }
  thread_ = std::thread([this] { run(); });
}

TZvuk::~TZvuk() {
  stop();
}

void TZvuk::setSlotEnabled(std::int32_t slot, bool enabled) {
  if (slot >= 0 && slot < kSlotCount) {
    slotEnabled_[static_cast<std::size_t>(slot)].store(enabled);
  }
}

void TZvuk::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void TZvuk::run() {
  loadSounds();
  ready_.store(true);
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, interval_, [this] { return stopping_; })) {
    lock.unlock();
    takeRequest();
    looks_.fetch_add(1);
    lock.lock();
  }
}

void TZvuk::loadSounds() {
  sounds_[kInfoSlot] = readSound(programFolder_ / kInfoSoundFile);
}

void TZvuk::takeRequest() {
  std::int32_t slot = request_.load();
  if (slot < 0 || slot >= kSlotCount) {
    return;
  }
  // Taken only if it is still the request: a different one made meanwhile waits for the next
  // look, while the same one made twice plays once.
  if (!request_.compare_exchange_strong(slot, kNoRequest)) {
    return;
  }
  const auto index = static_cast<std::size_t>(slot);
  if (!sounds_[index].empty() && enabled_.load() && slotEnabled_[index].load()) {
    player_.play(sounds_[index]);
  }
}

}  // namespace velmora
