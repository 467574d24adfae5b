#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

#include "core/online/proxysettingsstore.h"
#include "core/online/systemproxy.h"
#include "core/online/tnweb.h"

// Finding and checking the proxy the requests go through.
namespace velmora::online {

// What detectProxy found.
enum ProxyDetection : int {
  kNoProxyFound = 0,   // the system has no proxy switched on (and no direct connection)
  kProxyUntested = 1,  // the system names a proxy; not tested, or the test through it failed
  kProxyWorks = 2,     // the system's proxy passed the test
  kDirectWorks = 3,    // the test page answers without a proxy
};

// The test page of the maker's web server of a service base address.
std::string proxyTestAddress(std::string_view serviceBase);

// Where a test request goes and how long it may take.
struct ProxyTest {
  explicit ProxyTest(std::string testAddress) : address(std::move(testAddress)) {}

  std::string address;
  RequestLimits limits;
  // Cuts a test short at the program's close (the online thread's stop flag).
  const std::atomic<bool>* stop = nullptr;
};

// The test page through the proxy (or directly when proxy.use is false), without a user agent:
// true only when its whole body is exactly "[ProxyTest:1:]".
bool testConnection(const ProxyTest& test, const ProxySettings& proxy);

// The system's proxy value as a host and a port. Of a list separated by ";" the first entry
// counts; a scheme, user information before "@" (never kept in the settings in the clear) and a
// trailing "/" are dropped; the value is split at its last colon, so "[::1]:8080" gives "[::1]"
// and "8080". Without a colon the whole value is the host and the port is empty.
FoundProxy proxyServerParts(std::string_view server);

// Tests the direct connection (when test), then takes the system's proxy, keeps it as found and
// tests it (when test). With apply a working outcome becomes the proxy the requests use: direct
// (Proxy_Pouzivat and Proxy_Overovat off) or the found proxy without authentication.
int detectProxy(const ProxyTest& probe, bool test, bool apply, const SystemProxy& system,
                ProxySettingsStore& settings);

}  // namespace velmora::online
