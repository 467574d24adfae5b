#pragma once

#include <QValidator>

namespace velmora::ui {

// Keeps an edit's text within code page 1250, so what the user sees is what the catalogue keeps.
// A character the code page cannot hold is refused when it is typed; in a longer insertion (a
// paste) each such character is replaced by "?" in sight of the user. One validator serves one
// edit: it remembers the edit's last text to tell what was inserted.
class Cp1250Validator final : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override;

 private:
  mutable QString accepted_;
};

}  // namespace velmora::ui
