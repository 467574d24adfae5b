/*
 * Two small factories for the named widgets of dialog pages: a length-limited line edit guarded
 * for code page 1250, and a label whose mnemonic leads to a buddy widget.
 */
#include "ui/dialogs/pagefields.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/common/cp1250guard.h"

namespace velmora::ui {

QLineEdit* textField(const char* name, int maxLength) {
  auto* field = new QLineEdit;
  field->setObjectName(QString::fromLatin1(name));
  field->setMaxLength(maxLength);
  Cp1250Guard::install(field);
  return field;
}

QLabel* buddyLabel(const QString& text, const char* name, QWidget* buddy) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

}  // namespace velmora::ui
