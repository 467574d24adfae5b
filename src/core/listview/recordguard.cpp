/*
 * A Walk raises walking_ under the shared mutex while it lives; lockStructure waits for it to
 * drop, and chunks and content locks only contend for the mutex.
 */
#include "core/listview/recordguard.h"

namespace velmora {

RecordGuard::Walk::Walk(RecordGuard& guard) : guard_(guard) {
  const std::lock_guard<std::mutex> lock(guard_.mutex_);
  guard_.walking_ = true;
}

RecordGuard::Walk::~Walk() {
  {
    const std::lock_guard<std::mutex> lock(guard_.mutex_);
    guard_.walking_ = false;
  }
  // Notifying after the release wakes a lockStructure waiting on walkEnded_.
  guard_.walkEnded_.notify_all();
}

std::unique_lock<std::mutex> RecordGuard::Walk::chunk() const {
  return std::unique_lock<std::mutex>(guard_.mutex_);
}

RecordGuard::StructureLock RecordGuard::lockStructure() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The lock comes back still held, so no new Walk can set walking_ meanwhile.
  walkEnded_.wait(lock, [this] { return !walking_; });
  return StructureLock(std::move(lock));
}

RecordGuard::ContentLock RecordGuard::lockContent() {
  return ContentLock(std::unique_lock<std::mutex>(mutex_));
}

bool RecordGuard::walking() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return walking_;
}

}  // namespace velmora
