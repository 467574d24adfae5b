/*
 * Builds the controls of the sub-list tabs so that they all come out alike. Each control gets its
 * object name and its length limit, and text controls also get the code page 1250 guard. Further
 * helpers enable the item commands, report a failed add, chain the tab order and lay out the
 * buttons and lists. Every widget and layout is created without a parent, so the caller must place
 * it.
 */
#include "ui/dialogs/record/sublistpage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/messageservice.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/text.h"
#include "ui/dialogs/record/numberfields.h"

namespace velmora::ui {

namespace sublist {
namespace {

// Object names are read as Latin-1, so they must be plain ASCII; visible texts go through fromUtf8
// instead.
QString name(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QPushButton* button(std::string_view objectName, std::string_view text, std::string_view hint) {
  auto* made = new QPushButton(fromUtf8(text));
  made->setObjectName(name(objectName));
  if (!hint.empty()) {
    made->setToolTip(fromUtf8(hint));
  }
  return made;
}

QLineEdit* textField(std::string_view objectName, int maxLength) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name(objectName));
  edit->setMaxLength(maxLength);
  // The length limit is QLineEdit's own maxLength, so the guard is installed without one.
  Cp1250Guard::install(edit);
  return edit;
}

QPlainTextEdit* memoField(std::string_view objectName, int maxLength) {
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(name(objectName));
  // Tab moves on to the next control, as in the line edits.
  memo->setTabChangesFocus(true);
  // QPlainTextEdit has no maxLength, so the limit goes to the guard instead.
  Cp1250Guard::install(memo, maxLength);
  return memo;
}

QLineEdit* numberField(std::string_view objectName, int maxDigits) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name(objectName));
  // No code page guard is installed; maxDigits caps only the number of characters, for example six
  // for kNumberDigits.
  edit->setMaxLength(maxDigits);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

QComboBox* enumField(std::string_view objectName, FixedEnum list) {
  auto* combo = new QComboBox;
  combo->setObjectName(name(objectName));
  // Items are added in the enumeration's order, so combo index i is the list's i-th item.
  for (const std::string_view item : enumItems(list)) {
    combo->addItem(fromUtf8(item));
  }
  return combo;
}

QLabel* caption(std::string_view text, QWidget* buddy) {
  auto* label = new QLabel(fromUtf8(text));
  if (buddy != nullptr) {
    label->setBuddy(buddy);
  }
  return label;
}

void showItemCommands(const editing::ItemCommands& commands, QAbstractButton* remove,
                      QAbstractButton* up, QAbstractButton* down) {
  remove->setEnabled(commands.remove);
  up->setEnabled(commands.up);
  down->setEnabled(commands.down);
}

bool reportAdd(MessageService& messages, const editing::AddResult& result,
               editing::SubListKind kind) {
  // Added returns true. Full shows the limit as information and returns false. NoMemory, and any
  // outcome not listed, falls through to the error message.
  switch (result.outcome) {
    case editing::AddResult::Added:
      return true;
    case editing::AddResult::Full:
      messages.information(editing::limitTitle(kind), editing::limitMessage(kind));
      return false;
    case editing::AddResult::NoMemory:
      break;
  }
  messages.error(editing::kErrorTitle, editing::addFailedMessage(kind));
  return false;
}

void setReadingOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  // Each widget is chained after the one before it: {a, b, c} gives a then b and b then c; a list
  // of one or no widgets sets nothing.
  for (QWidget* widget : widgets) {
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, widget);
    }
    previous = widget;
  }
}

QGridLayout* itemButtons(QAbstractButton* add, QAbstractButton* remove, QAbstractButton* up,
                         QAbstractButton* down) {
  auto* grid = new QGridLayout;
  // Two rows: add and delete in row 0, up and down in row 1.
  grid->addWidget(add, 0, 0);
  grid->addWidget(remove, 0, 1);
  grid->addWidget(up, 1, 0);
  grid->addWidget(down, 1, 1);
  return grid;
}

QVBoxLayout* headedList(QWidget* header, QWidget* list) {
  auto* column = new QVBoxLayout;
  // Zero spacing joins the header to the list, and stretch 1 gives the list all the spare height.
  column->setSpacing(0);
  column->addWidget(header);
  column->addWidget(list, 1);
  return column;
}

}  // namespace sublist
}  // namespace velmora::ui
