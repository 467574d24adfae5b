#include "ui/dialogs/accounts/accountfields.h"

#include <QLineEdit>

#include "core/app/messageservice.h"
#include "core/base/tnstring.h"
#include "ui/common/cp1250guard.h"
#include "ui/dialogs/dialogcontext.h"

namespace velmora::ui::accountfields {

QLineEdit* textField(const char* name, int maxLength) {
  auto* field = new QLineEdit;
  field->setObjectName(QString::fromLatin1(name));
  field->setMaxLength(maxLength);
  Cp1250Guard::install(field);
  return field;
}

QLineEdit* passwordField(const char* name) {
  // Room for a longer password of an older file; the rules check the length.
  QLineEdit* field = textField(name, static_cast<int>(TNString::maxLengthFor(8)));
  field->setEchoMode(QLineEdit::Password);
  return field;
}

void refuse(const DialogContext& context, std::string_view text, QWidget* field) {
  context.services.messages.error("Chyba", text);
  if (field != nullptr) {
    field->setFocus();
  }
}

}  // namespace velmora::ui::accountfields
