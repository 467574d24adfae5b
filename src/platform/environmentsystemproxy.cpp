/*
 * Returns the first variable in kVariables order that holds a non-empty value, as a switched-on
 * setting. With none, it returns a default-constructed setting.
 */
#include "platform/environmentsystemproxy.h"

#include <array>
#include <cstdlib>

namespace velmora::platform {

online::SystemProxySetting EnvironmentSystemProxy::current() const {
  constexpr std::array<const char*, 4> kVariables = {"https_proxy", "HTTPS_PROXY", "http_proxy",
                                                     "HTTP_PROXY"};
  for (const char* name : kVariables) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      return {true, value};
    }
  }
  return {};
}

}  // namespace velmora::platform
