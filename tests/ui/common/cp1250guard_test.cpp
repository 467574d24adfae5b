/*
 * Checks that Cp1250Guard keeps a single-line edit and a plain-text memo within the code page. A
 * typed character outside it is dropped, while inserted text keeps its place with each such
 * character shown as '?'. On the memo the guard also holds a length limit.
 */
#include "ui/common/cp1250guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velmora::ui {
namespace {

// Sends a single KeyPress that has no key code, only text, straight to the widget, so its own key
// handling runs as it would for a typed character.
void type(QWidget& widget, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &press);
}

TEST(Cp1250GuardTest, RefusesTypedCharactersAndReplacesPastedOnesVisibly) {
  QLineEdit edit;
  Cp1250Guard::install(&edit);
  type(edit, QStringLiteral("č"));
  EXPECT_EQ(edit.text(), QStringLiteral("č")) << "Czech letters are in the code page";
  type(edit, QStringLiteral("Ж"));
  EXPECT_EQ(edit.text(), QStringLiteral("č")) << "typed: refused";
  edit.setCursorPosition(1);
  // The emoji is one code point but two UTF-16 units, and the expected text shows that it becomes
  // a single '?'.
  edit.insert(QStringLiteral("(Жx😀)"));
  EXPECT_EQ(edit.text(), QStringLiteral("č(?x?)")) << "pasted: replaced where it went in";
  edit.setText(QStringLiteral("€ and ł"));
  EXPECT_EQ(edit.text(), QStringLiteral("€ and ł"));
}

TEST(Cp1250GuardTest, MemoReplacesAndKeepsItsLength) {
  QPlainTextEdit memo;
  // With a limit of 8: after "ab?cd" (5 characters), adding "efghij" (6) would make 11, so 3 are
  // cut and the first 5 stay.
  Cp1250Guard::install(&memo, 8);
  type(memo, QStringLiteral("Ж"));
  EXPECT_TRUE(memo.toPlainText().isEmpty());
  memo.insertPlainText(QStringLiteral("ab😀cd"));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("ab?cd"));
  memo.insertPlainText(QStringLiteral("efghij"));
  EXPECT_EQ(memo.toPlainText().size(), 8) << "what goes over the limit is cut";
  EXPECT_TRUE(memo.toPlainText().startsWith(QStringLiteral("ab?cd")));
}

}  // namespace
}  // namespace velmora::ui
