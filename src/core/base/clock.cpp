#include "core/base/clock.h"

#include <chrono>
#include <ctime>

namespace velmora {

CivilDateTime SystemClock::now() const {
  const auto point = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch()).count() %
      1000;
  return CivilDateTime{local.tm_year + 1900,    local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,           local.tm_min,     local.tm_sec,
                       static_cast<int>(millis)};
}

}  // namespace velmora
