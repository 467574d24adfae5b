#pragma once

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
