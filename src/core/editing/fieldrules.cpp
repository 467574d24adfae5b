/*
 * Supplies the digit test and the two warning texts of the editing pages' number fields. The range
 * message names both ends of the range, and the amount message names the stored limit as
 * formatMoney renders it.
 */
#include "core/editing/fieldrules.h"

#include <algorithm>

#include "core/base/money.h"

namespace velmora::editing {

bool onlyDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string rangeMessage(std::string_view field, NumberRange range) {
  return "Hodnota položky " + std::string(field) + " musí být mezi " + std::to_string(range.min) +
         " a " + std::to_string(range.max) + "!\nHodnota bude automaticky nastavena na 0.";
}

std::string amountLimitMessage(std::string_view field) {
  // kMaxStoredAmount (65535) is narrowed to the int32 that formatMoney takes; the value fits.
  return "Částka položky " + std::string(field) + " může být nejvýše " +
         formatMoney(static_cast<std::int32_t>(kMaxStoredAmount)) +
         ", vyšší částku soubor databáze neuloží!\nHodnota bude automaticky nastavena na 0.";
}

}  // namespace velmora::editing
