/*
 * Shows a message box through QMessageBox. The program's icon and button sets are mapped onto
 * Qt's, and the box runs modally over the active window. Captions of the Yes, No and Cancel
 * buttons are replaced after construction, and the button Qt answers with is mapped back to a
 * MessageAnswer.
 */
#include "ui/common/qtmessageservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "ui/common/text.h"

namespace velmora::ui {
namespace {

// MessageIcon::None, and any value the switch does not name, falls through to NoIcon.
QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Ok, and any value the switch does not name, gives the single Ok button.
QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

}  // namespace

MessageAnswer QtMessageService::show(std::string_view title, std::string_view text,
                                     MessageIcon icon, MessageButtons buttons) {
  QMessageBox box(qtIcon(icon), fromUtf8(title), fromUtf8(text), qtButtons(buttons),
                  QApplication::activeWindow());
  // A button is renamed only if the chosen set contains it; for any other button, button() returns
  // null.
  if (auto* yes = box.button(QMessageBox::Yes)) {
    yes->setText(QStringLiteral("&Ano"));
  }
  if (auto* no = box.button(QMessageBox::No)) {
    no->setText(QStringLiteral("&Ne"));
  }
  if (auto* cancel = box.button(QMessageBox::Cancel)) {
    cancel->setText(QStringLiteral("Storno"));
  }
  // Any other result from exec ends up in default: a YesNo box has no Cancel answer, so it reports
  // No there, and every other set reports Cancel.
  switch (box.exec()) {
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
  }
}

}  // namespace velmora::ui
