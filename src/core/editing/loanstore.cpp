/*
 * Moves the loan editor's working loan into the loan register and keeps the catalogue's records
 * consistent with it. storeLoan copies the working loan aside, places it at an existing or newly
 * added position under that position's identifier, then updates the lent flag of each record
 * linked to it. removeLoans marks the chosen loans and removes them, then unlinks their records.
 * Both mark the catalogue modified and the overview for rebuilding.
 */
#include "core/editing/loanstore.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/catalogue/mediaitem.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"

namespace velmora::editing {

void fillLoanFromRecord(TNMediaPujcka& loan, const TNMediaItem& record) {
  loan.Typ = record.Typ;
  loan.Kod = record.Kod;
  loan.Nazev = record.Nazev;
  loan.PuvodniNazev = record.PuvodniNazev;
  loan.Interpret = record.Interpret;
  loan.DatumVydani = record.DatumVydani;
  loan.Pujcovne = record.Pujcovne;
}

LoanCheck checkLoan(std::string_view title, std::string_view borrower) {
  if (title.empty()) {
    return LoanCheck::NoTitle;
  }
  if (borrower.empty()) {
    return LoanCheck::NoBorrower;
  }
  return LoanCheck::Ok;
}

std::int32_t storeLoan(TNMediaPujcky& loans, std::int32_t position, TNMediaList& catalogue,
                       std::int32_t recordPosition) {
  // The copy is made aside first, so a failure leaves the register as it was.
  TNMediaPujcka stored;
  if (!stored.copyFrom(loans.workingLoan(), false)) {
    return -1;
  }
  // A position outside the register appends a new loan, and the identifier add gave it replaces
  // the working loan's own below.
  const std::int32_t target = loans.contains(position) ? position : loans.add();
  if (target < 0) {
    return -1;
  }
  TNMediaPujcka& loan = loans.loan(target);
  stored.ID = loan.ID;
  if (catalogue.contains(recordPosition)) {
    // The record's kind overrides the one typed into the working loan.
    stored.Typ = catalogue.record(recordPosition).Typ;
  }
  loan = std::move(stored);

  // The flag is 1 while the loan is out and 0 once Vraceno is nonzero.
  const std::uint8_t lent = loan.Vraceno != 0 ? 0 : 1;
  for (std::int32_t i = 0; i < catalogue.count(); ++i) {
    TNMediaItem& record = catalogue.record(i);
    // The chosen record is linked to this loan. Every other record already naming the loan only
    // takes the new lent flag, so a return clears them all.
    if (i == recordPosition || record.IDPujcky == loan.ID) {
      record.IDPujcky = loan.ID;
      record.Pujceno = lent;
    }
  }
  catalogue.mark(true, true);
  loans.overview().needsRebuild = true;
  return target;
}

std::int32_t removeLoans(TNMediaPujcky& loans, std::span<const std::int32_t> positions,
                         TNMediaList& catalogue) {
  std::vector<std::int32_t> removedIds;
  try {
    // If the reservation fails, nothing has been marked yet, so no loan is removed and 0 is
    // returned.
    removedIds.reserve(positions.size());
  } catch (const std::bad_alloc&) {
    return 0;
  } catch (const std::length_error&) {
    return 0;
  }
  for (const std::int32_t position : positions) {
    // Only unmarked loans are taken, so a position listed twice yields one identifier.
    if (loans.contains(position) && loans.loan(position).OznacenoKOdstraneni == 0) {
      loans.loan(position).OznacenoKOdstraneni = 1;
      removedIds.push_back(loans.loan(position).ID);
    }
  }
  const std::int32_t removed = loans.removeMarked();
  // Sorting lets each record be checked by binary search instead of a scan of all removed
  // identifiers.
  std::sort(removedIds.begin(), removedIds.end());
  for (std::int32_t i = 0; i < catalogue.count(); ++i) {
    TNMediaItem& record = catalogue.record(i);
    if (std::binary_search(removedIds.begin(), removedIds.end(), record.IDPujcky)) {
      record.Pujceno = 0;
      record.IDPujcky = -1;
    }
  }
  catalogue.mark(true, true);
  loans.overview().needsRebuild = true;
  return removed;
}

}  // namespace velmora::editing
