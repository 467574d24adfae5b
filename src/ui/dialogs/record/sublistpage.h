#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <string_view>

#include "core/catalogue/enumtexts.h"
#include "core/editing/sublists.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora {
class MessageService;
}

namespace velmora::ui {

// The controls of the sub-list tabs, named and set up alike.
namespace sublist {

// Text lengths of the fields.
inline constexpr int kTextLength = 255;
inline constexpr int kNoteLength = 2048;
inline constexpr int kDescriptionLength = 32000;
// Number fields take six digits, seconds two.
inline constexpr int kNumberDigits = 6;
inline constexpr int kSecondsDigits = 2;

QPushButton* button(std::string_view name, std::string_view text, std::string_view hint = {});
// A line edit for a code page 1250 text.
QLineEdit* textField(std::string_view name, int maxLength = kTextLength);
// A memo for a code page 1250 text.
QPlainTextEdit* memoField(std::string_view name, int maxLength);
// A line edit for a number; what it stores is the digits of its text.
QLineEdit* numberField(std::string_view name, int maxDigits = kNumberDigits);
// A drop-down of an enumeration's items.
QComboBox* enumField(std::string_view name, FixedEnum list);
// A caption that gives the keyboard to its field.
QLabel* caption(std::string_view text, QWidget* buddy = nullptr);

// Enables delete, up and down as the selection allows.
void showItemCommands(const editing::ItemCommands& commands, QAbstractButton* remove,
                      QAbstractButton* up, QAbstractButton* down);

// Tells the user why an add did nothing: the limit message with the information icon, or the
// failed allocation. Returns whether the item was added.
bool reportAdd(MessageService& messages, const editing::AddResult& result,
               editing::SubListKind kind);

// The Tab key visits the widgets in this order.
void setReadingOrder(std::initializer_list<QWidget*> widgets);

// Add and delete over up and down, two by two.
QGridLayout* itemButtons(QAbstractButton* add, QAbstractButton* remove, QAbstractButton* up,
                         QAbstractButton* down);
// A list under its header.
QVBoxLayout* headedList(QWidget* header, QWidget* list);

}  // namespace sublist
}  // namespace velmora::ui
