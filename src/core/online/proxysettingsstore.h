#pragma once

#include <string>

namespace velmora {
class TNSetup;
}  // namespace velmora

namespace velmora::online {

// The proxy the requests go through (Proxy_Pouzivat, Proxy_Host, Proxy_Port, Proxy_Overovat).
struct ProxyValues {
  bool use = false;
  std::string host;
  std::string port;
  bool authenticate = false;
};

// The host and port the last detection found (Docasne_Proxy_Host, Docasne_Proxy_Port).
struct FoundProxy {
  std::string host;
  std::string port;
};

// The settings the proxy detection reads and writes. The online thread gives its own
// implementation that reaches the settings in turn with the user-interface thread.
class ProxySettingsStore {
 public:
  virtual ~ProxySettingsStore() = default;
  [[nodiscard]] virtual ProxyValues proxy() const = 0;
  virtual void setProxy(const ProxyValues& values) = 0;
  [[nodiscard]] virtual FoundProxy found() const = 0;
  virtual void setFound(const FoundProxy& found) = 0;
};

// The store on the settings themselves, for the user-interface thread.
class SetupProxyStore final : public ProxySettingsStore {
 public:
  explicit SetupProxyStore(TNSetup& setup) : setup_(setup) {}

  [[nodiscard]] ProxyValues proxy() const override;
  void setProxy(const ProxyValues& values) override;
  [[nodiscard]] FoundProxy found() const override;
  void setFound(const FoundProxy& found) override;

 private:
  TNSetup& setup_;
};

}  // namespace velmora::online
