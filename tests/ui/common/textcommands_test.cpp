/*
 * Tests TextCommands::run, which carries out clipboard and editing commands on the control it is
 * given. A parameterized suite drives five text control classes through the same TextControl
 * operations, each starting with "123456" and "34" selected. A second suite covers controls that
 * need other handling: read-only and password fields, plain and empty combo boxes, date and time
 * pickers, lists, and the mapping of inner editors and viewports to their control. Each fixture
 * builds TextCommands from its own ScriptedMessages and RecordingDesktop.
 */
#include "ui/common/textcommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <functional>
#include <memory>

#include "support/recordingdesktop.h"
#include "support/scriptedmessages.h"

namespace velmora::ui {
namespace {

using Command = TextCommands::Command;

// Every test reads and writes the real system clipboard, so each fixture first sets it to "old"
// and the checks compare against that.
QString clipboard() {
  return QGuiApplication::clipboard()->text();
}
void setClipboard(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

// One text control class seen through the same few operations.
struct TextControl {
  // Used as the suffix of each instance's test name and when gtest prints a failing parameter.
  const char* name;
  std::function<QWidget*()> make;
  std::function<void(QWidget*, const QString&)> setText;
  std::function<QString(QWidget*)> text;
  std::function<void(QWidget*, int start, int length)> select;
  // Whether Undo after Delete brings the text back; it is false only for the editable combo box,
  // whose test expects the deleted text to stay gone.
  bool undoes;
};

// A QSpinBox keeps its text in a child QLineEdit, so a spin box's text and selection are read and
// set there.
QLineEdit* spinEditor(QWidget* spin) {
  return spin->findChild<QLineEdit*>();
}
// The cursor is taken by value, so the widget's own cursor changes only when the result is set
// back. The anchor stays at start and the position moves to start + length, so (2, 2) on "123456"
// selects "34".
QTextCursor selection(QTextCursor cursor, int start, int length) {
  cursor.setPosition(start);
  cursor.setPosition(start + length, QTextCursor::KeepAnchor);
  return cursor;
}

// These are the five parameter rows. Each make returns a new widget without a parent, which SetUp
// hands to a unique_ptr.
const TextControl kControls[] = {
    {"edit", [] { return new QLineEdit; },
     [](QWidget* w, const QString& t) { static_cast<QLineEdit*>(w)->setText(t); },
     [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); },
     [](QWidget* w, int s, int n) { static_cast<QLineEdit*>(w)->setSelection(s, n); }, true},
    {"memo", [] { return new QPlainTextEdit; },
     [](QWidget* w, const QString& t) { static_cast<QPlainTextEdit*>(w)->setPlainText(t); },
     [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); },
     [](QWidget* w, int s, int n) {
       auto* memo = static_cast<QPlainTextEdit*>(w);
       memo->setTextCursor(selection(memo->textCursor(), s, n));
     },
     true},
    {"richMemo", [] { return new QTextEdit; },
     [](QWidget* w, const QString& t) { static_cast<QTextEdit*>(w)->setPlainText(t); },
     [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); },
     [](QWidget* w, int s, int n) {
       auto* memo = static_cast<QTextEdit*>(w);
       memo->setTextCursor(selection(memo->textCursor(), s, n));
     },
     true},
    {"spin",
     [] {
       auto* spin = new QSpinBox;
       // The maximum is raised so that 123456 fits; the spin box's default maximum of 99 would
       // clamp it.
       spin->setRange(0, 9999999);
       return spin;
     },
     [](QWidget* w, const QString& t) { static_cast<QSpinBox*>(w)->setValue(t.toInt()); },
     [](QWidget* w) { return spinEditor(w)->text(); },
     [](QWidget* w, int s, int n) { spinEditor(w)->setSelection(s, n); }, true},
    {"combo",
     [] {
       auto* combo = new QComboBox;
       // The combo box is made editable so it has a lineEdit to hold and select text.
       combo->setEditable(true);
       return combo;
     },
     [](QWidget* w, const QString& t) { static_cast<QComboBox*>(w)->setEditText(t); },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); },
     [](QWidget* w, int s, int n) { static_cast<QComboBox*>(w)->lineEdit()->setSelection(s, n); },
     false},
};

// Lets gtest print a parameter by its name instead of dumping its raw bytes.
void PrintTo(const TextControl& control, std::ostream* os) {
  *os << control.name;
}

class TextCommandsTest : public ::testing::TestWithParam<TextControl> {
 protected:
  void SetUp() override {
    // The unique_ptr owns the widget for the test's life, since the widget has no parent.
    control.reset(GetParam().make());
    // For the spin box the text goes in as the number 123456, which its editor then shows as
    // "123456".
    GetParam().setText(control.get(), QStringLiteral("123456"));
    GetParam().select(control.get(), 2, 2);  // "34"
    setClipboard(QStringLiteral("old"));
  }
  void run(Command command) { commands.run(command, control.get()); }
  QString text() { return GetParam().text(control.get()); }

  test::ScriptedMessages messages;
  test::RecordingDesktop desktop;
  // This member is built from messages and desktop, which are declared above it and so exist
  // before it.
  TextCommands commands{messages, desktop};
  std::unique_ptr<QWidget> control;
};

TEST_P(TextCommandsTest, CopyAndCutTakeTheSelection) {
  run(Command::Copy);
  EXPECT_EQ(clipboard(), QStringLiteral("34"));
  EXPECT_EQ(text(), QStringLiteral("123456"));
  // The clipboard is reset so that Cut's result cannot simply be what Copy left there.
  setClipboard(QStringLiteral("old"));
  run(Command::Cut);
  EXPECT_EQ(clipboard(), QStringLiteral("34"));
  // Removing "34" from "123456" leaves "1256".
  EXPECT_EQ(text(), QStringLiteral("1256"));
}

TEST_P(TextCommandsTest, PasteReplacesTheSelection) {
  setClipboard(QStringLiteral("9"));
  run(Command::Paste);
  // The "9" replaces the selected "34": "12" + "9" + "56".
  EXPECT_EQ(text(), QStringLiteral("12956"));
}

TEST_P(TextCommandsTest, DeleteRemovesTheSelectionAndUndoBringsItBack) {
  run(Command::Delete);
  EXPECT_EQ(text(), QStringLiteral("1256"));
  EXPECT_EQ(clipboard(), QStringLiteral("old")) << "delete leaves the clipboard alone";
  run(Command::Undo);
  EXPECT_EQ(text(), GetParam().undoes ? QStringLiteral("123456") : QStringLiteral("1256"));
}

TEST_P(TextCommandsTest, SelectAllThenCopyAndCopyAllTakeTheWholeText) {
  run(Command::SelectAll);
  run(Command::Copy);
  EXPECT_EQ(clipboard(), QStringLiteral("123456"));
  // The selection is narrowed to "1", so CopyAll has to take the whole text by itself.
  GetParam().select(control.get(), 0, 1);
  setClipboard(QStringLiteral("old"));
  run(Command::CopyAll);
  EXPECT_EQ(clipboard(), QStringLiteral("123456"));
  run(Command::Delete);
  EXPECT_EQ(text(), QString()) << "copy all leaves everything selected";
}

TEST_P(TextCommandsTest, NothingSelectedCopiesNothing) {
  GetParam().select(control.get(), 0, 0);
  run(Command::Copy);
  run(Command::Cut);
  // The clipboard still holds "old", so neither Copy nor Cut wrote an empty text, and Cut removed
  // nothing.
  EXPECT_EQ(clipboard(), QStringLiteral("old"));
  EXPECT_EQ(text(), QStringLiteral("123456"));
}

INSTANTIATE_TEST_SUITE_P(Classes, TextCommandsTest, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<TextControl>& param) {
                           // Each instance is named after its class row, for example
                           // Classes/TextCommandsTest.PasteReplacesTheSelection/spin.
                           return std::string(param.param.name);
                         });

class TextCommandsOnClassTest : public ::testing::Test {
 protected:
  void SetUp() override { setClipboard(QStringLiteral("old")); }

  test::ScriptedMessages messages;
  test::RecordingDesktop desktop;
  TextCommands commands{messages, desktop};
};

TEST_F(TextCommandsOnClassTest, CopyAllOfAnEmptyFieldCopiesAnEmptyText) {
  QLineEdit edit;
  commands.run(Command::CopyAll, &edit);
  // An empty field does write an empty text, unlike the empty editable combo box further down,
  // which leaves "old".
  EXPECT_EQ(clipboard(), QString());
  setClipboard(QStringLiteral("old"));
  QPlainTextEdit memo;
  commands.run(Command::CopyAll, &memo);
  EXPECT_EQ(clipboard(), QString());
}

TEST_F(TextCommandsOnClassTest, ReadOnlyFieldsOnlyGiveTheirText) {
  QLineEdit edit(QStringLiteral("123456"));
  edit.setReadOnly(true);
  edit.setSelection(2, 2);
  QPlainTextEdit memo(QStringLiteral("123456"));
  memo.setReadOnly(true);
  memo.setTextCursor(selection(memo.textCursor(), 2, 2));
  // Paste, Delete and Cut run on each field. Only Cut's copying reaches the clipboard, turning "9"
  // into "34", while the text stays whole.
  for (QWidget* control : std::initializer_list<QWidget*>{&edit, &memo}) {
    setClipboard(QStringLiteral("9"));
    commands.run(Command::Paste, control);
    commands.run(Command::Delete, control);
    commands.run(Command::Cut, control);
    EXPECT_EQ(clipboard(), QStringLiteral("34"));
  }
  EXPECT_EQ(edit.text(), QStringLiteral("123456"));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("123456"));
}

TEST_F(TextCommandsOnClassTest, PasswordFieldNeverReachesTheClipboard) {
  QLineEdit password(QStringLiteral("tajne"));
  password.setEchoMode(QLineEdit::Password);
  password.selectAll();
  commands.run(Command::Copy, &password);
  commands.run(Command::CopyAll, &password);
  commands.run(Command::Cut, &password);
  // None of Copy, CopyAll or Cut put the selected password on the clipboard, and Cut left the text
  // in place.
  EXPECT_EQ(clipboard(), QStringLiteral("old"));
  EXPECT_EQ(password.text(), QStringLiteral("tajne"));
  commands.run(Command::Delete, &password);
  EXPECT_EQ(password.text(), QString()) << "deleting is still allowed";
}

TEST_F(TextCommandsOnClassTest, ComboBoxWithoutEditingCopiesItsItem) {
  QComboBox combo;
  // The combo box is not editable, so the commands work on the current item's text, here "DVD",
  // and Paste and Cut change nothing.
  combo.addItems({QStringLiteral("VYBERTE"), QStringLiteral("DVD")});
  combo.setCurrentIndex(1);
  commands.run(Command::Copy, &combo);
  EXPECT_EQ(clipboard(), QStringLiteral("DVD"));
  setClipboard(QStringLiteral("9"));
  commands.run(Command::Paste, &combo);
  commands.run(Command::Cut, &combo);
  EXPECT_EQ(combo.currentText(), QStringLiteral("DVD"));
  EXPECT_EQ(clipboard(), QStringLiteral("DVD"));
}

TEST_F(TextCommandsOnClassTest, EmptyEditableComboBoxCopiesNothing) {
  QComboBox combo;
  combo.setEditable(true);
  commands.run(Command::CopyAll, &combo);
  EXPECT_EQ(clipboard(), QStringLiteral("old"));
}

TEST_F(TextCommandsOnClassTest, DatePickerCopiesItsDateOrTimeAsText) {
  QDateEdit date(QDate(2024, 3, 5));
  setClipboard(QStringLiteral("9"));
  commands.run(Command::Paste, &date);
  commands.run(Command::Delete, &date);
  EXPECT_EQ(date.date(), QDate(2024, 3, 5));
  for (const Command command : {Command::Copy, Command::Cut, Command::CopyAll}) {
    setClipboard(QStringLiteral("old"));
    commands.run(command, &date);
    // The expected text is the widget locale's short format, so the check holds whatever the
    // environment's locale is.
    EXPECT_EQ(clipboard(), date.locale().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
  }
  EXPECT_EQ(date.date(), QDate(2024, 3, 5)) << "cutting a date changes nothing";

  QTimeEdit time(QTime(14, 30));
  commands.run(Command::Copy, &time);
  // The time picker copies its time in the same locale-dependent short format.
  EXPECT_EQ(clipboard(), time.locale().toString(QTime(14, 30), QLocale::ShortFormat));
}

TEST_F(TextCommandsOnClassTest, SelectAllInAListKeepsTheCurrentRowAndTheScrollPosition) {
  QListWidget list;
  list.resize(200, 100);
  list.setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (int row = 0; row < 50; ++row) {
    list.addItem(QString::number(row));
  }
  list.show();
  // Waits until the list is on screen, so that its scroll bar has a range and setValue(15) takes
  // effect.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  // The current row and the scroll value are set to different rows, so that SelectAll moving
  // either one would show.
  list.setCurrentRow(20);
  list.verticalScrollBar()->setValue(15);
  ASSERT_EQ(list.verticalScrollBar()->value(), 15);
  commands.run(Command::SelectAll, &list);
  EXPECT_EQ(list.selectedItems().size(), 50);
  EXPECT_EQ(list.currentRow(), 20);
  EXPECT_EQ(list.verticalScrollBar()->value(), 15);

  QListWidget single;
  single.addItems({QStringLiteral("a"), QStringLiteral("b")});
  single.setCurrentRow(1);
  // On a single-selection list, CopyAll neither selects every row nor writes to the clipboard,
  // which keeps "old".
  commands.run(Command::CopyAll, &single);
  EXPECT_EQ(single.selectedItems().size(), 1) << "a single-select list keeps its one row";
  EXPECT_EQ(clipboard(), QStringLiteral("old"));
}

TEST_F(TextCommandsOnClassTest, InnerEditorsAndViewportsStandForTheirControl) {
  QSpinBox spin;
  QComboBox combo;
  combo.setEditable(true);
  QPlainTextEdit memo;
  QWidget plain;
  // The spin box's child QLineEdit, the combo box's lineEdit and the memo's viewport each map back
  // to the control around them.
  EXPECT_EQ(TextCommands::controlOf(spin.findChild<QLineEdit*>()), &spin);
  EXPECT_EQ(TextCommands::controlOf(combo.lineEdit()), &combo);
  EXPECT_EQ(TextCommands::controlOf(memo.viewport()), &memo);
  // A widget that is neither a text control nor inside one maps to nullptr.
  EXPECT_EQ(TextCommands::controlOf(&plain), nullptr);
  // A spin box takes the text pop-up, while a plain widget does not.
  EXPECT_TRUE(TextCommands::takesTextPopup(&spin));
  EXPECT_FALSE(TextCommands::takesTextPopup(&plain));
  QListWidget list;
  EXPECT_FALSE(TextCommands::takesTextPopup(&list)) << "lists have no text pop-up";
}

}  // namespace
}  // namespace velmora::ui
