#pragma once

#include "ui/dialogs/dialogpage.h"

class QCheckBox;

namespace velmora::ui {

// Page "ViteZe": the notice shown at the program's close, inviting the user to pass the
// installer on. Its check box takes effect at once, as the page has no confirm button.
class ViteZePage final : public DialogPage {
  Q_OBJECT

 public:
  explicit ViteZePage(const DialogContext& context);

  void showing() override;

 private:
  QCheckBox* hideNextTime_;
};

}  // namespace velmora::ui
