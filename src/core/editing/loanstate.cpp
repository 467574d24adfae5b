/*
 * Chooses the loan editor's heading and performer label by record kind, and derives the conduct
 * and badge states. These compare only the calendar day of the dates. compareDays orders year,
 * month and day, and loanConduct and loanBadge build on it.
 */
#include "core/editing/loanstate.h"

#include <tuple>

#include "core/base/tndatumcas.h"
#include "core/catalogue/mediaitem.h"

namespace velmora::editing {
namespace {

constexpr LoanKindTexts kKinds[] = {
    {" Půjčené audio:", "Interpret:"},
    {" Půjčené video:", "Režie:"},
    {" Půjčená kniha:", "Autor:"},
};
constexpr LoanKindTexts kOtherKind = {" Půjčené médium:", "Interpret:"};

}  // namespace

const LoanKindTexts& loanKindTexts(std::int32_t typ) {
  // Rows are indexed from typ minus 1, so they follow the kind numbers from kAudio to kKniha. Any
  // other typ, such as a number read from a file, gets the general medium texts.
  return typ >= TNMediaItem::kAudio && typ <= TNMediaItem::kKniha
             ? kKinds[static_cast<std::size_t>(typ - 1)]
             : kOtherKind;
}

int compareDays(const TNDatumCas& a, const TNDatumCas& b) {
  // The tuples compare year first, then month, then day; for example, 2.3. against 28.2. of the
  // same year is positive.
  const auto day = [](const TNDatumCas& d) { return std::tie(d.year, d.month, d.day); };
  if (day(a) < day(b)) {
    return -1;
  }
  return day(a) == day(b) ? 0 : 1;
}

LoanConduct loanConduct(const TNDatumCas& due, const TNDatumCas& returned) {
  return compareDays(returned, due) > 0 ? LoanConduct::Late : LoanConduct::Good;
}

LoanBadge loanBadge(const TNDatumCas& lent, const TNDatumCas& due, bool returned,
                    bool datesChanged) {
  if (returned) {
    return LoanBadge::Returned;
  }
  // A due date before the lending day hides the badge even after the dates were changed.
  if (compareDays(due, lent) < 0) {
    return LoanBadge::Hidden;
  }
  return datesChanged ? LoanBadge::Lent : LoanBadge::Hidden;
}

}  // namespace velmora::editing
