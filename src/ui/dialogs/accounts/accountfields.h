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

// Writes the users file after a change of an account; when that fails the user is told (the
// change stays in memory and is written at the next login or close) and the result is false,
// so that no page reports a success that the file does not hold.
[[nodiscard]] bool saveUsers(const DialogContext& context);

}  // namespace accountfields
}  // namespace velmora::ui
