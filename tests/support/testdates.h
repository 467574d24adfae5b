#pragma once

#include <cstdint>

#include "core/base/tndatumcas.h"

namespace velmora::test {

// A day at an hour (noon unless told), as the pickers and the file keep dates.
inline TNDatumCas day(int d, int m, int y, int hour = 12) {
  TNDatumCas value;
  value.day = static_cast<std::uint16_t>(d);
  value.month = static_cast<std::uint16_t>(m);
  value.year = static_cast<std::uint16_t>(y);
  value.hour = static_cast<std::uint16_t>(hour);
  return value;
}

}  // namespace velmora::test
