#pragma once

#include "core/online/systemproxy.h"

namespace velmora::platform {

// The desktop's proxy as the environment names it: https_proxy, then http_proxy, each in lower
// and then upper case. A variable set to a value means a proxy is switched on; an empty one
// counts as unset.
class EnvironmentSystemProxy final : public online::SystemProxy {
 public:
  [[nodiscard]] online::SystemProxySetting current() const override;
};

}  // namespace velmora::platform
