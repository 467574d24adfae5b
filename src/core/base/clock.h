#pragma once

#include <cstdint>

namespace velmora {

// A moment of local civil time, as the user's desktop shows it.
struct CivilDateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 12;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The moment as a count of seconds since 1.1.1970 00:00, counting the civil time as it reads
// (the program's time stamps are local time).
[[nodiscard]] std::int64_t secondsSince1970(const CivilDateTime& moment);

// Where "now" comes from; tests use a fixed clock.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual CivilDateTime now() const = 0;
};

class SystemClock final : public Clock {
 public:
  [[nodiscard]] CivilDateTime now() const override;
};

}  // namespace velmora
