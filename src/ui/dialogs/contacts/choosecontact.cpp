/*
 * Sets chosenContact to -1 before opening the address book, so closing it without a confirm leaves
 * an invalid position, and the function returns nullptr.
 */
#include "ui/dialogs/contacts/choosecontact.h"

#include "core/app/appobjects.h"
#include "ui/dialogs/dialogmanager.h"

namespace velmora::ui {

TNKontakt* chooseContact(DialogManager& dialogs, AppObjects& objects) {
  objects.global.chosenContact = -1;
  dialogs.open("Adresar", -1, -1);
  const std::int32_t chosen = objects.global.chosenContact;
  return objects.contacts.validPosition(chosen) ? &objects.contacts.contact(chosen) : nullptr;
}

}  // namespace velmora::ui
