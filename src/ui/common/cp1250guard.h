#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;
class QString;

namespace velmora::ui {

// Keeps a text field to what code page 1250 can hold, as the model stores nothing else: a typed
// character the code page lacks is refused, and such characters in pasted text are replaced by
// '?' where the user sees them.
class Cp1250Guard final : public QObject {
  Q_OBJECT

 public:
  static void install(QLineEdit* edit);
  // maxLength > 0 also keeps the memo to that many characters, cutting what was just added.
  static void install(QPlainTextEdit* memo, int maxLength = 0);

  // True when code page 1250 holds every character of text.
  static bool representable(const QString& text);
  // The text with every character the code page lacks replaced by '?'.
  static QString replaced(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit Cp1250Guard(QObject* parent) : QObject(parent) {}
};

}  // namespace velmora::ui
