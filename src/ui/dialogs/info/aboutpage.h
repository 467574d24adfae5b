#pragma once

#include "ui/dialogs/dialogpage.h"

class QLabel;

namespace velmora::ui {

class LinkLabel;
class ShadowedLabel;

// Page "OProgramu": the product's name and version over its logo, a description, and the link
// to the program's home page.
class AboutPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit AboutPage(const DialogContext& context);

  [[nodiscard]] bool prepare() override;

 private:
  void openHomepage();

  ShadowedLabel* name_;
  QLabel* version_;
};

}  // namespace velmora::ui
