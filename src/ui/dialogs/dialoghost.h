#pragma once

#include <QDialog>
#include <memory>

#include "ui/common/textcommands.h"
#include "ui/dialogs/dialogcontext.h"
#include "ui/dialogs/dialogpageregistry.h"

class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

class ButtonBar;
class DialogPage;
struct PageTexts;
class TextPopup;
class TitleBand;

// The dialog window: one page between the title band and the button bar. It lives for one
// opening: created, prepared (activate), shown modally, destroyed. Confirming stores the page
// and closes only when the store succeeded; every other way of closing runs the close checks.
class DialogHost final : public QDialog {
  Q_OBJECT

 public:
  DialogHost(const DialogContext& context, DialogPageCreator creator, int slot,
             QWidget* parent = nullptr);
  ~DialogHost() override;

  // Builds and prepares the page, sets caption, title band, size and buttons, and centres the
  // window over the main window. False when the page cannot be shown.
  [[nodiscard]] bool activate();

  // The confirm button: store, then save settings when the page's row says so, then close.
  void confirm();
  // Esc and the close button take the close path.
  void reject() override;

  [[nodiscard]] int slot() const { return slot_; }
  [[nodiscard]] std::string_view pageName() const { return context_.row.name; }
  [[nodiscard]] std::int32_t index() const { return context_.index; }
  [[nodiscard]] std::int32_t kind() const { return context_.kind; }
  [[nodiscard]] bool isConfirmed() const { return confirmed_; }
  [[nodiscard]] DialogPage* page() const { return page_; }
  [[nodiscard]] TitleBand* titleBand() const { return band_; }
  [[nodiscard]] QPushButton* confirmButton() const;
  [[nodiscard]] QPushButton* closeButton() const;
  [[nodiscard]] TextPopup* textPopup() const { return popup_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void setTitles(const PageTexts& texts);
  void setButtons(const QString& caption);
  void centreOverMainWindow();

  DialogContext context_;
  DialogPageCreator creator_;
  int slot_;
  TextCommands commands_;
  QVBoxLayout* layout_;
  TitleBand* band_;
  ButtonBar* bar_;
  TextPopup* popup_;
  DialogPage* page_ = nullptr;
  bool shown_ = false;
  bool confirmed_ = false;
  bool closing_ = false;
};

}  // namespace velmora::ui
