#pragma once

#include <functional>
#include <mutex>

#include "core/online/proxysettingsstore.h"

namespace velmora {
class TNSetup;
}  // namespace velmora

namespace velmora::online {

class TOnline;

// The proxy settings as the online thread's detection sees them: it reads the thread's own
// copy, and what it decides goes into that copy at once (the next request uses it) and to the
// settings through toSettings, which runs the change on the thread that owns them.
class SessionProxyStore final : public ProxySettingsStore {
 public:
  using ToSettings = std::function<void(std::function<void(TNSetup&)>)>;

  SessionProxyStore(TOnline& thread, ToSettings toSettings);

  [[nodiscard]] ProxyValues proxy() const override;
  void setProxy(const ProxyValues& values) override;
  [[nodiscard]] FoundProxy found() const override;
  void setFound(const FoundProxy& found) override;

 private:
  TOnline& thread_;
  ToSettings toSettings_;
  mutable std::mutex mutex_;
  FoundProxy found_;
};

}  // namespace velmora::online
