#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {
struct TNDatumCas;
}  // namespace velmora

// What the loan editor shows about its loan besides the fields: the heading by the record's kind,
// the borrower's conduct once the loan is returned and the badge over the dates.
namespace velmora::editing {

// nav21Typ and label21Interpret.
struct LoanKindTexts {
  std::string_view heading;
  std::string_view performer;
};
[[nodiscard]] const LoanKindTexts& loanKindTexts(std::int32_t typ);

// label21PujcovniMoralka.
enum class LoanConduct { Good, Late };
inline constexpr std::string_view kConductGood = "DOBRÁ";
inline constexpr std::string_view kConductLate = "ŠPATNÁ, vráceno pozdě";
// Late when the loan came back on a day after its due date. The pickers edit only the dates, so
// the time of day a date carries plays no part.
[[nodiscard]] LoanConduct loanConduct(const TNDatumCas& due, const TNDatumCas& returned);

// label21Pujceno.
enum class LoanBadge { Hidden, Returned, Lent };
inline constexpr std::string_view kBadgeReturned = "VRÁCENO";
inline constexpr std::string_view kBadgeLent = "PŮJČENO";
// A returned loan shows VRÁCENO; one not returned shows PŮJČENO once the user changed a date,
// unless it is due back before the day it was lent.
[[nodiscard]] LoanBadge loanBadge(const TNDatumCas& lent, const TNDatumCas& due, bool returned,
                                  bool datesChanged);

// Negative, zero or positive as a's day comes before, on or after b's.
[[nodiscard]] int compareDays(const TNDatumCas& a, const TNDatumCas& b);

}  // namespace velmora::editing
