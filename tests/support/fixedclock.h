/*
 * A Clock whose now() returns only the moment given to the constructor or to set.
 */
#pragma once

#include "core/base/clock.h"

namespace velmora::test {

class FixedClock final : public Clock {
 public:
  explicit FixedClock(CivilDateTime moment = {}) : moment_(moment) {}
  [[nodiscard]] CivilDateTime now() const override { return moment_; }
  void set(CivilDateTime moment) { moment_ = moment; }

 private:
  CivilDateTime moment_;
};

}  // namespace velmora::test
