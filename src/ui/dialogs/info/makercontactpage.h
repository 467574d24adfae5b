#pragma once

#include "ui/dialogs/dialogpage.h"

namespace velmora::ui {

// Page "KontaktNaVyrobce": who makes the program, what else the maker offers, and the link to
// the maker's web site.
class MakerContactPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit MakerContactPage(const DialogContext& context);

 private:
  void openMakersSite();
};

}  // namespace velmora::ui
