#pragma once

#include "ui/dialogs/dialogpage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::online {
class SystemProxy;
}  // namespace velmora::online

namespace velmora::ui {

// Page "Proxy": the proxy the requests go through, its automatic detection from the system's
// proxy and a test of the connection with what the page shows.
class ProxyPage final : public DialogPage {
  Q_OBJECT

 public:
  ProxyPage(const DialogContext& context, const online::SystemProxy& systemProxy);

  void showing() override;
  [[nodiscard]] bool store() override;

 private:
  // checkPouzivatProxyClick: the address needs the proxy switched on, the user name and
  // password also the authentication.
  void applyEnablingRule();
  void detectAutomatically();
  void testSettings();

  const online::SystemProxy& systemProxy_;
  QCheckBox* useProxy_;
  QLabel* hostLabel_;
  QLineEdit* host_;
  QLabel* portLabel_;
  QLineEdit* port_;
  QCheckBox* authenticate_;
  QLabel* userLabel_;
  QLineEdit* user_;
  QLabel* passwordLabel_;
  QLineEdit* password_;
  QPushButton* detect_;
  QPushButton* test_;
};

}  // namespace velmora::ui
