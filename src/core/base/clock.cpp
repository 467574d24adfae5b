/*
 * Converts between the system clock and CivilDateTime. now() reads local time, and
 * secondsSince1970 turns such a moment back into a count of seconds.
 */
#include "core/base/clock.h"

#include <chrono>
#include <ctime>

namespace velmora {

std::int64_t secondsSince1970(const CivilDateTime& moment) {
  using namespace std::chrono;
  const sys_days day = year{moment.year} / month{static_cast<unsigned>(moment.month)} /
                       static_cast<unsigned>(moment.day);
  // Milliseconds are dropped and no time zone is applied, so 1970-01-02 12:00:00 gives 86400 +
  // 43200 = 129600.
  return day.time_since_epoch().count() * std::int64_t{86400} + std::int64_t{moment.hour} * 3600 +
         std::int64_t{moment.minute} * 60 + moment.second;
}

CivilDateTime SystemClock::now() const {
  const auto point = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Taken from the same point as seconds, so both parts describe one reading of the clock.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch()).count() %
      1000;
  return CivilDateTime{local.tm_year + 1900,    local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,           local.tm_min,     local.tm_sec,
                       static_cast<int>(millis)};
}

}  // namespace velmora
