#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

class TNIndexySkupin;
class TNKontakty;

// The rules of the address book's pages that need no window: storing the contact page, the
// capacity, and the group combo box of the address book.
namespace addressbook {

inline constexpr std::string_view kErrorTitle = "Chyba";
inline constexpr std::string_view kNoFullName =
    "Není vyplněna položka \"Celé jméno!\"\nTato položka je povinná.\nVyplňte ji a opakujte "
    "uložení kontaktu.";
inline constexpr std::string_view kAddFailed =
    "Kontakt se nepodařilo přidat!\nNedostatek paměti.\nUkončete některé programy a akci "
    "opakujte.";
inline constexpr std::string_view kFullTitle = "Nelze přidat další kontakty";
inline constexpr std::string_view kChooseTitle = "Vyberte kontakt";
inline constexpr std::string_view kNothingToEdit =
    "Není vybrán žádný kontakt k úpravě!\nKliknutím v okně Kontakty vyberte kontakt a akci "
    "opakujte.";
inline constexpr std::string_view kNothingToDelete =
    "Není vybrán žádný kontakt k vymazání!\nKliknutím v okně Kontakty vyberte kontakt a akci "
    "opakujte.";
inline constexpr std::string_view kDeleteTitle = "Vymazání kontaktu";
inline constexpr std::string_view kShortOfMemory =
    "\nPravděpodobně se jedná o nedostatek paměti, který může být vyřešen tím, že ukončíte "
    "některé programy nebo restartujete počítač.";

// "Nelze přidat další kontakty do Adresáře!..." with the capacity.
[[nodiscard]] std::string fullMessage();
// "Opravdu si přejete vymazat kontakt <name>?" (UTF-8).
[[nodiscard]] std::string deleteQuestion(std::string_view fullName);

enum class StoreResult {
  Stored,
  NoFullName,  // nothing changed; the page stays open
  NoMemory,    // nothing added; the page closes all the same
};

// Confirm of the contact page once its fields are in the working contact: an existing contact
// (a valid position) takes the working contact's fields and keeps its identifier; otherwise a
// new contact is added with them. A stored contact marks the address book changed and
// modified.
[[nodiscard]] StoreResult storeWorkingContact(TNKontakty& contacts, std::int32_t position);

// The group combo box (combo30Skupiny) with G groups: "Všechny skupiny", the groups,
// "Nezařazené", "Vybrané skupiny". Its items stand for the selection codes of
// TNIndexySkupin::summaryCode.
[[nodiscard]] std::int32_t comboCode(std::int32_t item, const TNIndexySkupin& selection);
// The item of a code; -1 for an identifier no entry has.
[[nodiscard]] std::int32_t comboItem(std::int32_t code, const TNIndexySkupin& selection);
// Choosing an item: all groups and "Nezařazené"; no group and "Nezařazené"; one group alone;
// "Vybrané skupiny" changes nothing.
void chooseComboItem(std::int32_t item, TNIndexySkupin& selection);

}  // namespace addressbook
}  // namespace velmora
