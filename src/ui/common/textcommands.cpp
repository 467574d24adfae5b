/*
 * Carries out the editing commands and the web search on one control. run first maps a widget to
 * its control with controlOf, then picks a handler by class: line edits, date pickers, spin boxes
 * through their inner line edit, combo boxes, plain and rich memos, and item views. Read-only
 * controls can still be copied from but are not changed. makeEditActions builds menu actions that
 * send each command to the focus widget. searchWeb picks the search text by the WebSearch mode and
 * hands a query address to the desktop.
 */
#include "ui/common/textcommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "core/app/desktop.h"
#include "core/app/messageservice.h"
#include "core/online/weblinks.h"
#include "ui/common/text.h"

namespace velmora::ui {
namespace {

using Command = TextCommands::Command;

void toClipboard(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

// A password field never gives its text away.
bool revealsText(const QLineEdit* edit) {
  // Any echo mode other than Normal blocks copying, so Password, NoEcho and PasswordEchoOnEdit
  // fields never reach the clipboard.
  return edit->echoMode() == QLineEdit::Normal;
}

// Edits and the editor of a spin box. `editable` is false for a read-only control.
void runOnEdit(Command command, QLineEdit* edit, bool editable) {
  switch (command) {
    case Command::Undo:
      if (editable) {
        edit->undo();
      }
      break;
    case Command::Copy:
      if (edit->hasSelectedText() && revealsText(edit)) {
        toClipboard(edit->selectedText());
      }
      break;
    case Command::Cut:
      if (edit->hasSelectedText() && revealsText(edit)) {
        // The text is copied before it is deleted. On a read-only edit, Cut works as Copy.
        toClipboard(edit->selectedText());
        if (editable) {
          edit->del();
        }
      }
      break;
    case Command::Paste:
      if (editable) {
        edit->paste();
      }
      break;
    case Command::Delete:
      if (editable && edit->hasSelectedText()) {
        edit->del();
      }
      break;
    case Command::SelectAll:
      // Selecting works even on read-only and password edits; CopyAll also selects when it copies
      // nothing.
      edit->selectAll();
      break;
    case Command::CopyAll:
      edit->selectAll();
      if (revealsText(edit)) {
        toClipboard(edit->text());
      }
      break;
  }
}

// Serves both QPlainTextEdit and QTextEdit, which offer the calls used here. The selection is read
// as plain text before any command changes it, so rich formatting never reaches the clipboard.
template <typename Memo>
void runOnMemo(Command command, Memo* memo) {
  const bool editable = !memo->isReadOnly();
  QTextCursor cursor = memo->textCursor();
  const QString selection = cursor.selection().toPlainText();
  switch (command) {
    case Command::Undo:
      if (editable) {
        memo->undo();
      }
      break;
    case Command::Copy:
      if (cursor.hasSelection()) {
        toClipboard(selection);
      }
      break;
    case Command::Cut:
      if (cursor.hasSelection()) {
        toClipboard(selection);
        if (editable) {
          // The cursor is a copy, but edits through it change the memo's document.
          cursor.removeSelectedText();
        }
      }
      break;
    case Command::Paste:
      if (editable) {
        memo->paste();
      }
      break;
    case Command::Delete:
      // With no selection, removeSelectedText does nothing.
      if (editable) {
        cursor.removeSelectedText();
      }
      break;
    case Command::SelectAll:
      memo->selectAll();
      break;
    case Command::CopyAll:
      memo->selectAll();
      // Unlike an edit's, a memo's CopyAll writes to the clipboard even when the text is empty.
      toClipboard(memo->toPlainText());
      break;
  }
}

// A combo box that cannot be typed into offers its shown item as its selected text.
QString comboSelection(const QComboBox* combo) {
  // For an editable combo box this is only the line edit's selection, which may be empty.
  return combo->isEditable() ? combo->lineEdit()->selectedText() : combo->currentText();
}

void runOnCombo(Command command, QComboBox* combo) {
  // A non-editable combo box has no editor, so only copying works on it.
  QLineEdit* editor = combo->isEditable() ? combo->lineEdit() : nullptr;
  const bool editable = editor != nullptr && !editor->isReadOnly();
  switch (command) {
    // Undo does nothing on a combo box, editable or not.
    case Command::Undo:
      break;
    case Command::SelectAll:
    case Command::CopyAll:
      if (editor != nullptr) {
        editor->selectAll();
      }
      // SelectAll stops after selecting. CopyAll falls through and copies the selection it just
      // made: the whole typed text of an editable combo box, or the shown item otherwise.
      if (command == Command::SelectAll) {
        break;
      }
      [[fallthrough]];
    case Command::Copy:
    case Command::Cut:
      if (const QString selected = comboSelection(combo); !selected.isEmpty()) {
        toClipboard(selected);
        // Cut deletes only from an editable, non-read-only editor; elsewhere it works as Copy.
        if (command == Command::Cut && editable) {
          editor->del();
        }
      }
      break;
    case Command::Paste:
      if (editable) {
        editor->paste();
      }
      break;
    case Command::Delete:
      if (editable && editor->hasSelectedText()) {
        editor->del();
      }
      break;
  }
}

// The date in the locale's short format, or the time when the picker shows only a time.
QString pickerText(const QDateTimeEdit* picker) {
  const QLocale locale = picker->locale();
  // With no date section shown the picker shows only a time, so the time is copied instead of the
  // date.
  if ((picker->displayedSections() & QDateTimeEdit::DateSections_Mask) == 0) {
    return locale.toString(picker->time(), QLocale::ShortFormat);
  }
  return locale.toString(picker->date(), QLocale::ShortFormat);
}

// Only the copying commands act on a picker. Cut copies without clearing, and the other commands
// do nothing.
void runOnPicker(Command command, QDateTimeEdit* picker) {
  switch (command) {
    case Command::Copy:
    case Command::Cut:
    case Command::CopyAll:
      toClipboard(pickerText(picker));
      break;
    default:
      break;
  }
}

// Selects every row of a multi-select list, keeping its current row and scroll position.
void runOnList(Command command, QAbstractItemView* list) {
  if (command != Command::SelectAll && command != Command::CopyAll) {
    return;
  }
  // Lists with single selection or no selection ignore both commands.
  const auto mode = list->selectionMode();
  if (mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection) {
    return;
  }
  // The current row and both scroll positions are saved before selectAll and put back after it, so
  // the view stays where it was. NoUpdate moves the current row without touching the new full
  // selection.
  const QModelIndex current = list->currentIndex();
  const int top = list->verticalScrollBar()->value();
  const int left = list->horizontalScrollBar()->value();
  list->selectAll();
  if (current.isValid() && list->selectionModel() != nullptr) {
    list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  }
  list->verticalScrollBar()->setValue(top);
  list->horizontalScrollBar()->setValue(left);
}

}  // namespace

TextCommands::TextCommands(MessageService& messages, Desktop& desktop, WebSearch webSearch)
    : messages_(messages), desktop_(desktop), webSearch_(webSearch) {}

QWidget* TextCommands::controlOf(QWidget* widget) {
  if (widget == nullptr) {
    return nullptr;
  }
  // An edit inside a combo box or spin box stands for its parent, so commands see the whole
  // control. For example, the inner QLineEdit of a QDateTimeEdit resolves to the picker.
  if (QWidget* parent = widget->parentWidget()) {
    if (qobject_cast<QLineEdit*>(widget) != nullptr &&
        (qobject_cast<QComboBox*>(parent) != nullptr ||
         qobject_cast<QAbstractSpinBox*>(parent) != nullptr)) {
      return parent;
    }
    // A viewport becomes its scroll area before the class test below, so a click inside a memo or
    // list resolves to the memo or list itself.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(parent);
        area != nullptr && area->viewport() == widget) {
      widget = parent;
    }
  }
  // QDateTimeEdit derives from QAbstractSpinBox, so date pickers pass this test too.
  if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr ||
      qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
      qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
      qobject_cast<QTextEdit*>(widget) != nullptr ||
      qobject_cast<QAbstractItemView*>(widget) != nullptr) {
    return widget;
  }
  return nullptr;
}

// Item views are left out: lists get the menu commands but no pop-up.
bool TextCommands::takesTextPopup(const QWidget* control) {
  return qobject_cast<const QLineEdit*>(control) != nullptr ||
         qobject_cast<const QComboBox*>(control) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(control) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(control) != nullptr ||
         qobject_cast<const QTextEdit*>(control) != nullptr;
}

// Each lambda captures this, so this TextCommands must outlive the actions. The action is also the
// connection's context, so the connection ends when the action is deleted.
std::vector<QAction*> TextCommands::makeEditActions(QObject* parent) const {
  struct Item {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    Command command;
  };
  const Item items[] = {
      {"mnuZpet", "Zpět", QKeySequence(Qt::CTRL | Qt::Key_Z), Command::Undo},
      {"mnuKopirovat", "Kopírovat", QKeySequence(Qt::CTRL | Qt::Key_C), Command::Copy},
      {"mnuVyjmout", "Vyjmout", QKeySequence(Qt::CTRL | Qt::Key_X), Command::Cut},
      {"mnuVlozit", "Vložit", QKeySequence(Qt::CTRL | Qt::Key_V), Command::Paste},
      {"mnuOdstranit", "Odstranit", QKeySequence(Qt::CTRL | Qt::Key_Delete), Command::Delete},
      {"mnuVybratVse", "Vybrat vše", QKeySequence(Qt::CTRL | Qt::Key_A), Command::SelectAll},
      {"mnuKopirovatVse", "Kopírovat vše", QKeySequence(Qt::CTRL | Qt::Key_B), Command::CopyAll},
  };
  std::vector<QAction*> made;
  for (const Item& item : items) {
    auto* action = new QAction(QString::fromUtf8(item.caption), parent);
    action->setObjectName(QString::fromLatin1(item.name));
    action->setShortcut(item.shortcut);
    const Command command = item.command;
    QObject::connect(action, &QAction::triggered, action,
                     [this, command] { run(command, QApplication::focusWidget()); });
    made.push_back(action);
  }
  return made;
}

// The order of tests matters: QDateTimeEdit must be tested before QAbstractSpinBox, because a
// picker is also a spin box. A null control, or a control of another class, matches nothing and
// the command is dropped.
void TextCommands::run(Command command, QWidget* control) const {
  control = controlOf(control);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    runOnEdit(command, edit, !edit->isReadOnly());
  } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
    runOnPicker(command, picker);
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
    // The spin box's read-only state decides whether the inner editor may be changed; the editor's
    // own state does not.
    if (auto* editor = spin->findChild<QLineEdit*>()) {
      runOnEdit(command, editor, !spin->isReadOnly());
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    runOnCombo(command, combo);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    runOnMemo(command, plain);
  } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
    runOnMemo(command, rich);
  } else if (auto* list = qobject_cast<QAbstractItemView*>(control)) {
    runOnList(command, list);
  }
}

// Combo boxes, spin boxes, pickers and lists yield an empty text, because controlOf returns them
// and none is tested here.
QString TextCommands::searchText(QWidget* control) {
  control = controlOf(control);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    if (!revealsText(edit)) {
      return {};
    }
    return edit->hasSelectedText() ? edit->selectedText() : edit->text();
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    const QTextCursor cursor = plain->textCursor();
    return cursor.hasSelection() ? cursor.selection().toPlainText() : plain->toPlainText();
  }
  if (auto* rich = qobject_cast<QTextEdit*>(control)) {
    const QTextCursor cursor = rich->textCursor();
    return cursor.hasSelection() ? cursor.selection().toPlainText() : rich->toPlainText();
  }
  return {};
}

QString TextCommands::mainWindowSearchText(QWidget* control, bool* copied) {
  *copied = false;
  control = controlOf(control);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    if (!revealsText(edit)) {
      return {};
    }
    *copied = edit->hasSelectedText();
    return *copied ? edit->selectedText() : edit->text();
  }
  if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
    *copied = true;
    return pickerText(picker);
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    *copied = true;
    return comboSelection(combo);
  }
  // Memos take their text from searchText, and copied follows whether they have a selection.
  const QString text = searchText(control);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    *copied = plain->textCursor().hasSelection();
  } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
    *copied = rich->textCursor().hasSelection();
  }
  return text;
}

void TextCommands::searchWeb(QWidget* control) const {
  QString text;
  if (webSearch_ == WebSearch::MainWindow) {
    bool copied = false;
    text = mainWindowSearchText(control, &copied);
    // The clipboard is written before the empty check, and only in MainWindow mode.
    if (copied && !text.isEmpty()) {
      toClipboard(text);
    }
  } else {
    text = searchText(control);
  }
  // A password field, a list or an empty edit all give an empty text and show the error. Otherwise
  // the text is converted to code page 1250 before the query address is built, and the result of
  // openAddress is ignored.
  if (text.isEmpty()) {
    messages_.error("Chyba", kNoSearchText);
    return;
  }
  (void)desktop_.openAddress(online::webSearchAddress(toCp1250(text).view()));
}

}  // namespace velmora::ui
