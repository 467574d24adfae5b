#pragma once

#include <string_view>

class QLineEdit;
class QWidget;

namespace velmora::ui {

struct DialogContext;

// What the account pages share: their fields and how they refuse an entry.
namespace accountfields {

// A named password field, which hides what is typed.
QLineEdit* passwordField(const char* name);

// The error message of the account pages ("Chyba", error icon), then the focus to field.
void refuse(const DialogContext& context, std::string_view text, QWidget* field);

}  // namespace accountfields
}  // namespace velmora::ui
