#pragma once

namespace velmora {
struct AppObjects;
struct TNKontakt;
}  // namespace velmora

namespace velmora::ui {

class DialogManager;

// Lets the user pick a contact in the address book, as the loan page's "Najít v adresáři
// kontaktů" does: clears TNGlobal::chosenContact, opens page "Adresar" (index -1, kind -1) and
// returns the contact confirmed there, or nullptr when the address book was closed without a
// choice. The pointer stays valid until the address book next changes (a contact deleted, a
// file opened). Call it from a page through its context: chooseContact(context().dialogs,
// context().services.objects).
[[nodiscard]] TNKontakt* chooseContact(DialogManager& dialogs, AppObjects& objects);

}  // namespace velmora::ui
