#pragma once

#include <QString>
#include <vector>

class QAction;
class QObject;
class QWidget;

namespace velmora {
class Desktop;
class MessageService;
}  // namespace velmora

namespace velmora::ui {

// The text-editing commands of the menus Úpravy and popupText, acting on one control by its
// class: edit (QLineEdit), memo (QPlainTextEdit, QTextEdit), spin box, combo box, date picker
// (QDateTimeEdit) and list (QAbstractItemView). A command does nothing on other classes.
class TextCommands {
 public:
  enum class Command { Undo, Copy, Cut, Paste, Delete, SelectAll, CopyAll };
  // Where "Vyhledat Googlem..." takes its text from: the dialog pages' edits and memos, or the
  // main window's controls, where a combo box also gives its selected text and a date picker
  // its date, and a selection (or that text or date) also goes to the clipboard.
  enum class WebSearch { TextFields, MainWindow };

  static constexpr const char* kNoSearchText =
      "Není zadán text k vyhledání!\nNejprve vepište do pole libovolný text, který může být "
      "použit celý (nebo jeho označená část) pro hledání.";

  TextCommands(MessageService& messages, Desktop& desktop,
               WebSearch webSearch = WebSearch::TextFields);

  // The control a widget stands for: the widget itself, the combo box or spin box whose editor
  // it is, or the memo or list whose viewport it is; nullptr for a widget of no such class.
  [[nodiscard]] static QWidget* controlOf(QWidget* widget);
  // Edits, combo boxes, memos, spin boxes and date pickers carry the text pop-up.
  [[nodiscard]] static bool takesTextPopup(const QWidget* control);

  void run(Command command, QWidget* control) const;
  // The menu items of the commands (mnuZpet ... mnuKopirovatVse with their shortcuts) in menu
  // order, children of parent; each runs on the control that has the focus, as a menu does not
  // take it.
  [[nodiscard]] std::vector<QAction*> makeEditActions(QObject* parent) const;

  // What "Vyhledat Googlem..." looks for: the selection of an edit or memo, or its whole text
  // when nothing is selected; empty for other classes and for password fields.
  [[nodiscard]] static QString searchText(QWidget* control);
  // The main window's search text; `copied` tells whether it also goes to the clipboard.
  [[nodiscard]] static QString mainWindowSearchText(QWidget* control, bool* copied);
  // Opens the search engine's query for the search text, or says there is none.
  void searchWeb(QWidget* control) const;

 private:
  MessageService& messages_;
  Desktop& desktop_;
  WebSearch webSearch_;
};

}  // namespace velmora::ui
