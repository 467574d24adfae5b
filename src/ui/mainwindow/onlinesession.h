#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/online/session.h"

namespace velmora::online {
class SessionProxyStore;
class SystemProxy;
}  // namespace velmora::online
#include "ui/common/services.h"

class QAction;
class QTimer;

namespace velmora::ui {

class InformationBar;
class StatusPanels;

// The main window's side of the online session: it owns the online thread, applies on the
// user-interface thread everything the thread asks for (the status bar's online state and
// action, the information bar's new-version notice and news, the settings the service sends,
// the records' upload marks, the birthday check) and keeps the login retry timer (timerLogin),
// which waits longer after each failed login. Without a reachable service it stays quiet:
// "Nepřipojeno", no message.
//
// Records go to the service only once the user has agreed (PovolitOdesilaniZaznamu, asked once
// before the first record would go, and the item mnuPovolitOdesilaniZaznamu of Nastavení), and
// never while a dialog, a message box or a menu is open: that is where accounts change and
// catalogues are replaced. The service's answer goes only into the catalogue the record was
// sent from; what it answered is kept for the run, so a record read again from its file (after
// a login) is not sent twice.
class OnlineSession final : public QObject, public online::SessionEvents {
  Q_OBJECT

 public:
  OnlineSession(Services services, StatusPanels& status, InformationBar& bar,
                std::function<void()> remindBirthdays, QObject* parent = nullptr);
  // Ends the thread first.
  ~OnlineSession() override;

  // The proxy detection the thread runs until it finds a working connection (3 direct, 2 a
  // proxy, 0 or 1 nothing); set before start. Without one the direct connection is taken.
  void setProxyDetection(std::function<int()> detect);
  // The program's detection: a direct connection, then the system's proxy, each tested at the
  // maker's test page; what it finds is applied to the thread and stored in the settings.
  void useProxyDetection(const online::SystemProxy& system);
  // Starting the automatic update when the service knows a newer version and the settings
  // allow it; nothing happens until it is connected.
  std::function<void(std::int32_t version)> startUpdate;
  // The service gave the installation its identifier (it is in the session state already); it
  // belongs in the users file.
  std::function<void(std::int32_t id)> storeInstallationId;

  // The start timer: the thread starts with the settings as they are now.
  void start();
  // The settings changed (the proxy, the user): the thread takes a new copy.
  void settingsChanged();
  // The one-second clock: the upload pacing, and a new thread after a failed one.
  void clockTick();
  // The main window closes: the thread ends at once, a request in progress is cut short.
  void close();
  // Another catalogue was opened: the answer for a record of the last one must not mark a
  // record of this one that has the same identifier; what the service answered for this file
  // earlier in the run goes back into its records.
  void catalogueReplaced();
  // The menu item follows PovolitOdesilaniZaznamu of the account signed in.
  void applySettings();

  [[nodiscard]] online::TOnline& thread() { return *thread_; }
  [[nodiscard]] QTimer* loginTimer() const { return loginTimer_; }
  // "Povolit odesílání záznamů do internetové databáze" for the menu Nastavení.
  [[nodiscard]] QAction* uploadConsentAction() const { return consentAction_; }

  // online::SessionEvents, each called on the user-interface thread.
  void showLoggingIn(bool visible) override;
  void showOnline(bool connected) override;
  void startLoginRetry() override;
  void installationIdChanged(std::int32_t id) override;
  void storeHomepage(const TNString& address) override;
  void newsArrived(const online::NewsItems& news) override;
  void startAutomaticUpdate(std::int32_t version) override;
  void showNewVersionNotice() override;
  void proxyDetected() override;
  std::optional<online::UploadJob> nextUpload() override;
  void uploadAnswered(std::int32_t recordId, std::int32_t idZaznamu) override;
  void remindBirthdays() override;

 private:
  // The record on its way: where it came from and what it looked like.
  struct PendingUpload {
    std::string file;
    std::int32_t recordId = 0;
    TNDatumCas changed;
    std::uint64_t catalogue = 0;  // catalogueCount_ when it was handed out
  };

  [[nodiscard]] bool uploadsAllowed() const;
  // The question about sending records, once, when nothing else is open.
  void askForUploadConsent();
  void setUploadConsent(bool allowed);

  Services services_;
  StatusPanels& status_;
  InformationBar& bar_;
  std::function<void()> remindBirthdays_;
  QTimer* loginTimer_;
  QAction* consentAction_;
  std::unique_ptr<online::TOnline> thread_;
  std::unique_ptr<online::SessionProxyStore> proxyStore_;
  bool closed_ = false;
  int failedLogins_ = 0;
  bool consentQuestionQueued_ = false;
  std::uint64_t catalogueCount_ = 0;  // catalogues opened in this run
  std::optional<PendingUpload> pending_;
  online::UploadLedger ledger_;
};

}  // namespace velmora::ui
