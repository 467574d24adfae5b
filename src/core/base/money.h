#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Amounts are whole hundredths of a crown, edited as crowns and two-digit hundredths.
struct MoneyParts {
  std::int32_t whole = 0;
  std::int32_t hundredths = 0;
};

MoneyParts splitMoney(std::int32_t amount);
std::int32_t joinMoney(std::int32_t whole, std::int32_t hundredths);
// "12,05 Kč" (UTF-8, for display).
std::string formatMoney(std::int32_t amount);

// The decimal number formed by the text's digits in order, every other character skipped
// ("1 234 Kč" gives 1234). Saturates instead of overflowing.
std::int64_t digitsToNumber(std::string_view text);

}  // namespace velmora
