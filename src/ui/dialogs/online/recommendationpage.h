#pragma once

#include "ui/dialogs/dialogpage.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora::ui {

// Page "DoporucitProgram": the user's and the friend's e-mail and a text; "Odeslat" hands them
// to the maker's service, which sends the e-mail. The window closes only once it was sent.
class RecommendationPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit RecommendationPage(const DialogContext& context);

  void showing() override;
  // OdesliDoporucujiciEmail: checks, stores the three settings, sends.
  [[nodiscard]] bool store() override;

 private:
  // A failed check of an address is shown and its field takes the focus.
  [[nodiscard]] bool emailAccepted(QLineEdit* field);

  QLineEdit* senderEmail_;
  QLineEdit* friendEmail_;
  QPlainTextEdit* text_;
  QPushButton* defaultText_;
};

}  // namespace velmora::ui
