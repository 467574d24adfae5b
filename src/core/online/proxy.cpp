/*
 * Finds and checks the proxy by fetching a fixed test page and comparing its body with an exact
 * marker. detectProxy tries the direct route first, then takes the system's proxy value, splits it
 * with proxyServerParts, keeps it in the store as found and, when testing, tries the page through
 * it. The proxy in use is written only with apply and a passed test.
 */
#include "core/online/proxy.h"

#include "core/online/service.h"

namespace velmora::online {

namespace {

constexpr std::string_view kTestPage = "system/funkce/test-proxy.php";
constexpr std::string_view kTestAnswer = "[ProxyTest:1:]";

}  // namespace

std::string proxyTestAddress(std::string_view serviceBase) {
  return makerWebServer(serviceBase) + std::string(kTestPage);
}

bool testConnection(const ProxyTest& test, const ProxySettings& proxy) {
  TNWeb web;
  web.setProxy(proxy);
  web.setLimits(test.limits);
  web.setStopFlag(test.stop);
  web.setUserAgent("");
  // An empty body reads "OK" and fails here too.
  return web.send(test.address, false) == TNWeb::kOk && web.answer() == kTestAnswer;
}

FoundProxy proxyServerParts(std::string_view server) {
  // Example: "proxy1:80;proxy2:81" keeps only "proxy1:80".
  if (const std::size_t list = server.find(';'); list != std::string_view::npos) {
    server = server.substr(0, list);
  }
  if (const std::size_t scheme = server.find("://"); scheme != std::string_view::npos) {
    server.remove_prefix(scheme + 3);
  }
  if (const std::size_t path = server.find('/'); path != std::string_view::npos) {
    server = server.substr(0, path);
  }
  if (const std::size_t user = server.rfind('@'); user != std::string_view::npos) {
    server.remove_prefix(user + 1);
  }
  const std::size_t colon = server.rfind(':');
  // "[::1]" alone: its colons are inside the brackets, so there is no port.
  if (colon == std::string_view::npos ||
      (server.starts_with('[') && server.find(']') != std::string_view::npos &&
       colon < server.find(']'))) {
    return {std::string(server), {}};
  }
  // A trailing colon, as in "host:", gives an empty port.
  return {std::string(server.substr(0, colon)), std::string(server.substr(colon + 1))};
}

int detectProxy(const ProxyTest& probe, bool test, bool apply, const SystemProxy& system,
                ProxySettingsStore& settings) {
  // When the direct route works, the system proxy is not read and the found host and port stay as
  // they were.
  if (test && testConnection(probe, ProxySettings{})) {
    if (apply) {
      // The current values are copied so host and port stay; only the two flags are turned off.
      ProxyValues direct = settings.proxy();
      direct.use = false;
      direct.authenticate = false;
      settings.setProxy(direct);
    }
    return kDirectWorks;
  }
  const SystemProxySetting setting = system.current();
  if (!setting.enabled) {
    return kNoProxyFound;
  }
  const FoundProxy found = proxyServerParts(setting.server);
  // The found proxy is stored before any test, so it stays even when the test is skipped or fails.
  settings.setFound(found);
  if (!test) {
    return kProxyUntested;
  }
  ProxySettings through;
  through.use = true;
  through.host = found.host;
  through.port = found.port;
  // A failed test through the proxy returns the same value as an untested one.
  if (!testConnection(probe, through)) {
    return kProxyUntested;
  }
  if (apply) {
    settings.setProxy({.use = true, .host = found.host, .port = found.port, .authenticate = false});
  }
  return kProxyWorks;
}

}  // namespace velmora::online
