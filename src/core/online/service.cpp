/*
 * Works out the web service's base address, taking the environment variable before the setting and
 * the setting before the built-in default, always ending it with a slash. It also cuts a base
 * address down to its server part.
 */
#include "core/online/service.h"

#include <cstdlib>

#include "core/app/tnsetup.h"
#include "core/online/tnweb.h"

namespace velmora::online {

std::string serviceBaseAddress(std::string_view configured) {
  std::string base(isWebAddress(configured) ? configured : kDefaultServiceBase);
  if (!base.ends_with('/')) {
    base.push_back('/');
  }
  return base;
}

std::string serviceBaseAddress(const TNSetup& setup) {
  if (const char* variable = std::getenv(kServiceUrlVariable);
      variable != nullptr && isWebAddress(variable)) {
    return serviceBaseAddress(std::string_view(variable));
  }
  return serviceBaseAddress(setup.getText(kServiceSetting).view());
}

std::string makerWebServer(std::string_view base) {
  const std::size_t scheme = base.find("://");
  if (scheme == std::string_view::npos) {
    return std::string(base);
  }
  const std::size_t path = base.find('/', scheme + 3);
  std::string server(base.substr(0, path));
  server.push_back('/');
  return server;
}

}  // namespace velmora::online
