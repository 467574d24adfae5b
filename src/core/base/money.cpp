/*
 * Splits, joins and formats amounts in hundredths, and reads numbers from text with stray
 * characters.
 */
#include "core/base/money.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace velmora {

MoneyParts splitMoney(std::int32_t amount) {
  // Division truncates toward zero, so -1205 splits into -12 and -5, which joinMoney turns back
  // into -1205.
  return {amount / 100, amount % 100};
}

std::int32_t joinMoney(std::int32_t whole, std::int32_t hundredths) {
  return whole * 100 + hundredths;
}

std::string formatMoney(std::int32_t amount) {
  // Widened before llabs so the most negative int32 still has a magnitude.
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(amount));
  char text[48];
  std::snprintf(text, sizeof text, "%s%lld,%02lld Kč", amount < 0 ? "-" : "",
                static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
  return text;
}

std::int64_t digitsToNumber(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      continue;
    }
    const int digit = c - '0';
    // Continues only while value * 10 + digit stays at most kMax.
    if (value > (kMax - digit) / 10) {
      return kMax;
    }
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace velmora
