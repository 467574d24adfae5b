/*
 * Keeps line edits and plain-text memos to characters code page 1250 holds, in two layers. An
 * event filter drops key presses and input-method commits carrying such characters before the
 * field sees them. A textChanged handler repairs whatever still arrives, such as pastes, by
 * putting '?' in place of each such character. Each filter object is parented to its field, so it
 * lives as long as the field does. For memos the same handler also trims the text to maxLength,
 * but only once no character needs replacing.
 */
#include "ui/common/cp1250guard.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "protocol/cp1250.h"

namespace velmora::ui {
namespace {

bool holds(char32_t codePoint) {
  return cp1250::fromUnicode(codePoint).has_value();
}

}  // namespace

bool Cp1250Guard::representable(const QString& text) {
  const auto codePoints = text.toUcs4();
  return std::all_of(codePoints.begin(), codePoints.end(), holds);
}

QString Cp1250Guard::replaced(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const char32_t codePoint : text.toUcs4()) {
    if (holds(codePoint)) {
      result += QString::fromUcs4(&codePoint, 1);
    } else {
      result += QLatin1Char('?');
    }
  }
  return result;
}

void Cp1250Guard::install(QLineEdit* edit) {
  edit->installEventFilter(new Cp1250Guard(edit));
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    if (representable(text)) {
      return;
    }
    const QString clean = replaced(text);
    // A replacement can shorten the text: a character outside the basic plane is two UTF-16 units
    // but becomes one '?', so 5 units holding one such character become 4, and the cursor moves
    // back by 1.
    const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - clean.size());
    // setText raises textChanged again; the new text passes the check at once, so the second call
    // ends there.
    edit->setText(clean);
    edit->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(clean.size())));
  });
}

void Cp1250Guard::install(QPlainTextEdit* memo, int maxLength) {
  memo->installEventFilter(new Cp1250Guard(memo));
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxLength] {
    const QString text = memo->toPlainText();
    if (!representable(text)) {
      // From the end, so the positions before stay valid.
      QTextCursor cursor(memo->document());
      cursor.beginEditBlock();
      // i counts units down from the end. A low surrogate after a high one is read as one code
      // point, and i steps over both.
      for (auto i = text.size(); i > 0; --i) {
        const qsizetype at = i - 1;
        qsizetype length = 1;
        char32_t codePoint = text.at(at).unicode();
        if (text.at(at).isLowSurrogate() && at > 0 && text.at(at - 1).isHighSurrogate()) {
          codePoint = QChar::surrogateToUcs4(text.at(at - 1), text.at(at));
          length = 2;
          --i;
        }
        if (holds(codePoint)) {
          continue;
        }
        // For a pair at units 3 and 4, at is 4 and length is 2, so start is 3 and the selection
        // covers both units.
        const auto start = static_cast<int>(at - length + 1);
        cursor.setPosition(start);
        cursor.setPosition(start + static_cast<int>(length), QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("?"));
      }
      cursor.endEditBlock();
      return;  // the change above runs this again
    }
    // Reached only on a pass with nothing left to replace, so the count is of the text as the user
    // sees it.
    if (maxLength > 0 && text.size() > maxLength) {
      QTextCursor cursor = memo->textCursor();
      const auto excess = static_cast<int>(text.size() - maxLength);
      // With maxLength 10 and 13 characters, excess is 3, and the three characters before the
      // cursor are removed. A cursor fewer than 3 from the start is moved to the end first, so the
      // last three go.
      if (cursor.position() < excess) {
        cursor.movePosition(QTextCursor::End);
      }
      cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excess);
      cursor.removeSelectedText();
    }
  });
}

bool Cp1250Guard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys without text, such as arrows or Tab, pass on untouched.
    if (!key->text().isEmpty() && !representable(key->text())) {
      // Returning true swallows the event, so the field never receives the character.
      return true;
    }
  } else if (event->type() == QEvent::InputMethod) {
    const auto* input = static_cast<QInputMethodEvent*>(event);
    if (!representable(input->commitString())) {
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora::ui
