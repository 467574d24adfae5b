/*
 * Shared helpers for the account dialog pages: a masked password field, a refusal that shows an
 * error and moves the focus to the field at fault, and saving the users file with an error message
 * when the write fails.
 */
#include "ui/dialogs/accounts/accountfields.h"

#include <QLineEdit>

#include "core/app/appshell.h"
#include "core/app/messageservice.h"
#include "core/base/tnstring.h"
#include "ui/dialogs/dialogcontext.h"
#include "ui/dialogs/pagefields.h"

namespace velmora::ui::accountfields {

QLineEdit* passwordField(const char* name) {
  // Room for a longer password of an older file; the rules check the length.
  QLineEdit* field = ui::textField(name, static_cast<int>(TNString::maxLengthFor(8)));
  field->setEchoMode(QLineEdit::Password);
  return field;
}

void refuse(const DialogContext& context, std::string_view text, QWidget* field) {
  context.services.messages.error("Chyba", text);
  // field may be null; then only the message is shown.
  if (field != nullptr) {
    field->setFocus();
  }
}

bool saveUsers(const DialogContext& context) {
  AppShell& shell = context.services.shell;
  // On failure the message names the users file path, and the caller gets false so that it can
  // stop.
  if (shell.saveUsers()) {
    return true;
  }
  context.services.messages.error(
      "Chyba", "Změnu se nepodařilo zapsat do souboru uživatelů\n" + shell.usersFile().string() +
                   "\n\nDisk může být plný nebo nemáte právo zápisu do této složky. Program se ji "
                   "pokusí zapsat znovu při příštím přihlášení nebo ukončení.");
  return false;
}

}  // namespace velmora::ui::accountfields
