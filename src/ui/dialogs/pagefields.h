#pragma once

class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace velmora::ui {

// A named line edit for a text of code page 1250, at most maxLength characters.
QLineEdit* textField(const char* name, int maxLength);
// A named label whose mnemonic leads to buddy.
QLabel* buddyLabel(const QString& text, const char* name, QWidget* buddy);

}  // namespace velmora::ui
