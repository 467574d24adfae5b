/*
 * Connects proxy detection to the proxy settings. Reads come from the online thread's own copy.
 * Each change goes into that copy first and is then passed to toSettings as a closure that applies
 * the same values to a TNSetup through SetupProxyStore. The found proxy is kept here under mutex_.
 */
#include "core/online/sessionproxystore.h"

#include "core/online/session.h"

namespace velmora::online {

SessionProxyStore::SessionProxyStore(TOnline& thread, ToSettings toSettings)
    : thread_(thread), toSettings_(std::move(toSettings)) {}

ProxyValues SessionProxyStore::proxy() const {
  const ProxySettings proxy = thread_.settings().proxy;
  return {proxy.use, proxy.host, proxy.port, proxy.authenticate};
}

void SessionProxyStore::setProxy(const ProxyValues& values) {
  // Starting from the thread's current copy keeps user and password, which ProxyValues does not
  // carry.
  ProxySettings proxy = thread_.settings().proxy;
  proxy.use = values.use;
  proxy.host = values.host;
  proxy.port = values.port;
  proxy.authenticate = values.authenticate;
  thread_.setProxy(std::move(proxy));
  // values is captured by copy because the closure may outlive the caller's reference once
  // toSettings hands it on.
  toSettings_([values](TNSetup& setup) { SetupProxyStore(setup).setProxy(values); });
}

FoundProxy SessionProxyStore::found() const {
  const std::lock_guard lock(mutex_);
  return found_;
}

void SessionProxyStore::setFound(const FoundProxy& found) {
  {
    const std::lock_guard lock(mutex_);
    found_ = found;
  }
  // The lock is released before toSettings, so the hand-off never runs while mutex_ is held.
  toSettings_([found](TNSetup& setup) { SetupProxyStore(setup).setFound(found); });
}

}  // namespace velmora::online
