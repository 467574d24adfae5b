#pragma once

#include <string>

namespace velmora::online {

// The proxy the desktop is set to use, as the system keeps it.
struct SystemProxySetting {
  bool enabled = false;
  // As the system writes it, normally host:port; proxyServerParts reads it.
  std::string server;
};

// Where the desktop keeps its proxy (on Linux the environment).
class SystemProxy {
 public:
  virtual ~SystemProxy() = default;
  [[nodiscard]] virtual SystemProxySetting current() const = 0;
};

}  // namespace velmora::online
