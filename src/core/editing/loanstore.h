#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {
class TNMediaItem;
class TNMediaList;
struct TNMediaPujcka;
class TNMediaPujcky;
}  // namespace velmora

// The loan editor's working loan: how a new loan starts from its record, the checks before it is
// stored, storing it and linking its record; and removing loans from the overview.
namespace velmora::editing {

inline constexpr std::string_view kNoLoanTitle = "Zadejte název půjčovaného média!";
inline constexpr std::string_view kNoBorrower = "Zadejte jméno půjčujícího!";
inline constexpr std::string_view kLoanNotStored =
    "Půjčku se nepodařilo uložit do databáze!\nProgram pravděpodobně nemá dostatek "
    "paměti.\nUkončete některé aplikace a opakujte akci. Případně restartujte počítač.";

// A new loan of a record: its kind, label, titles, performer, release date and rental fee.
void fillLoanFromRecord(TNMediaPujcka& loan, const TNMediaItem& record);

enum class LoanCheck { Ok, NoTitle, NoBorrower };
// The title and the borrower's full name as typed; both are required, the title first.
[[nodiscard]] LoanCheck checkLoan(std::string_view title, std::string_view borrower);

// Stores the register's working loan over the loan at position, or appends it as a new loan
// (with the register's next identifier) when position is outside the register; the loan keeps
// its identifier. When recordPosition names a record of the catalogue, the loan takes the
// record's kind and the record names the loan as its current one, lent unless the loan is
// returned. Any other record whose current loan this is follows its returned state too, so no
// record stays lent on a returned loan. Marks the catalogue modified, its tabs and the overview
// for rebuild. The loan's position, or -1 when memory or the register's counter ran out
// (nothing changed then).
[[nodiscard]] std::int32_t storeLoan(TNMediaPujcky& loans, std::int32_t position,
                                     TNMediaList& catalogue, std::int32_t recordPosition);

// Removes the loans at the positions for good (the other loans may change places). The records
// whose current loan was removed are no longer lent and name no loan. Marks the catalogue
// modified, its tabs and the overview for rebuild. Returns how many loans were removed.
std::int32_t removeLoans(TNMediaPujcky& loans, std::span<const std::int32_t> positions,
                         TNMediaList& catalogue);

}  // namespace velmora::editing
