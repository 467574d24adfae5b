/*
 * Keeps line edits to decimal digits and checks their number when the user leaves them. DigitsOnly
 * and LeaveCheck are made only through install, each as a child of its edit and an event filter on
 * it, so each lives as long as the edit. DigitsOnly undoes a change that brings a non-digit and
 * reports any other change through numberAccepted. LeaveCheck runs its rule on focus loss or on
 * hiding, reports a refusal and writes the field again in its form. Because that rewrite fires
 * textChanged, a DigitsOnly on the same edit takes it as a user's change.
 */
#include "ui/dialogs/record/numberfields.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/app/messageservice.h"
#include "core/base/money.h"

namespace velmora::ui {
namespace {

// Both classes read a field's number through this one conversion, so they agree on what a text
// means.
std::int64_t numberOf(const QString& text) {
  return digitsToNumber(text.toStdString());
}

}  // namespace

DigitsOnly::DigitsOnly(QLineEdit* edit) : QObject(edit), edit_(edit) {
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, &DigitsOnly::changed);
}

DigitsOnly* DigitsOnly::install(QLineEdit* edit) {
  return new DigitsOnly(edit);
}

// Only direct children are searched, which is where install puts the filter.
DigitsOnly* DigitsOnly::of(const QLineEdit* edit) {
  return edit == nullptr ? nullptr
                         : edit->findChild<DigitsOnly*>(QString(), Qt::FindDirectChildrenOnly);
}

void DigitsOnly::show(const QString& text, std::int64_t value) {
  // With the edit's signals blocked, changed never runs, so numberAccepted is not emitted for a
  // text the program set.
  const QSignalBlocker quiet(edit_);
  edit_->setText(text);
  accepted_ = value;
  // A later revert then puts the caret where the program left it, not where an older key press
  // did.
  caret_ = edit_->cursorPosition();
}

bool DigitsOnly::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    // The filter sees the key before the edit handles it, so a revert restores the caret from
    // before that key: "12" with the caret at 2, then "a" gives "12a", which is refused and
    // becomes "12" with the caret at 2.
    caret_ = edit_->cursorPosition();
  }
  return QObject::eventFilter(watched, event);
}

void DigitsOnly::changed(const QString& text) {
  // The revert's own setText fires textChanged again; without this guard it would be handled as a
  // new change.
  if (restoring_) {
    return;
  }
  if (!editing::onlyDigits(text.toStdString())) {
    restoring_ = true;
    // The accepted number is written as a whole number, so a refused key in "05" leaves "5".
    edit_->setText(QString::number(accepted_));
    edit_->setCursorPosition(caret_);
    restoring_ = false;
    return;
  }
  accepted_ = numberOf(text);
  emit numberAccepted(accepted_);
}

LeaveCheck::LeaveCheck(QLineEdit* edit, MessageService& messages, Rule rule, Form form)
    : QObject(edit),
      edit_(edit),
      messages_(messages),
      rule_(std::move(rule)),
      form_(std::move(form)) {
  edit->installEventFilter(this);
}

LeaveCheck* LeaveCheck::install(QLineEdit* edit, MessageService& messages, Rule rule, Form form) {
  return new LeaveCheck(edit, messages, std::move(rule), std::move(form));
}

LeaveCheck::Rule LeaveCheck::range(std::string_view field, editing::NumberRange range) {
  return [message = editing::rangeMessage(field, range), range](std::int64_t value) {
    return range.contains(value) ? std::string() : message;
  };
}

QString LeaveCheck::whole(std::int64_t value) {
  return QString::number(value);
}

QString LeaveCheck::twoDigits(std::int64_t value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

bool LeaveCheck::run() {
  // The message box and setFocus can take or give the focus and fire FocusOut or Hide while this
  // call is still in progress; such a nested call does nothing and reports success.
  if (running_) {
    return true;
  }
  running_ = true;
  std::int64_t value = numberOf(edit_->text());
  const std::string problem = rule_(value);
  if (!problem.empty()) {
    messages_.error(editing::kErrorTitle, problem);
    edit_->setFocus(Qt::OtherFocusReason);
    // A refused number is replaced by 0, so the form below shows 0.
    value = 0;
  }
  // With twoDigits, 7 is shown as "07"; with no form, a refused number is shown as "0" and an
  // accepted one keeps the typed text.
  const QString shown = form_ ? form_(value) : (problem.empty() ? edit_->text() : whole(0));
  // Writing only on a difference avoids a textChanged that a DigitsOnly on this edit would take as
  // a user's change.
  if (edit_->text() != shown) {
    edit_->setText(shown);
  }
  running_ = false;
  return problem.empty();
}

bool LeaveCheck::runOnFocused(const QWidget* root) {
  auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // With no focused line edit inside root, there is nothing to check, and the caller may go on.
  if (focused == nullptr || root == nullptr || !root->isAncestorOf(focused)) {
    return true;
  }
  LeaveCheck* check = focused->findChild<LeaveCheck*>(QString(), Qt::FindDirectChildrenOnly);
  return check == nullptr || check->run();
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event) {
  // Another tab coming up hides the field with the focus still in it; when the window itself
  // goes, it is already marked hidden.
  if (watched == edit_ && event->type() == QEvent::Hide && edit_->hasFocus() &&
      edit_->window()->isVisible()) {
    (void)run();
  }
  if (watched == edit_ && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Another window or a menu taking the focus does not leave the field.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        edit_->isVisible()) {
      (void)run();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora::ui
