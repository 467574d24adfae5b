#pragma once

#include <atomic>
#include <cstdint>

#include "core/online/upload.h"

namespace velmora::online {

// The state of the session, shared by the user-interface thread and the online thread. Every
// field is a single atomic value.
class SessionState {
 public:
  std::atomic<bool> restart{false};  // the thread ended after a failure
  std::atomic<bool> loginRequest{true};
  std::atomic<bool> uploadRequest{false};
  std::atomic<bool> birthdayRequest{false};
  std::atomic<bool> noticeShown{false};    // the new-version notice, once per run
  std::atomic<bool> updateStarted{false};  // the automatic update, once per run
  std::atomic<bool> connected{false};
  UploadPacing pacing;

  // -1 until the service gives the installation one. It belongs to the users file; the user
  // interface loads it here at start and stores it when it changes.
  [[nodiscard]] std::int32_t installationId() const { return installationId_.load(); }
  void setInstallationId(std::int32_t id) { installationId_.store(id); }

 private:
  std::atomic<std::int32_t> installationId_{-1};
};

}  // namespace velmora::online
