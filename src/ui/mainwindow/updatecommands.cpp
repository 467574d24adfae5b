/*
 * Runs the automatic update: its menu item, the background updater, and the install when the main
 * window closes. startUpdate copies everything the updater needs and starts it once per run, if
 * the setting allows. The updater's events come back queued onto this object's thread, where
 * handle routes them to the status marker, the information bar or a message box. installAtClose
 * either hands the install to the updater, with setBusy showing the wait cursor and caption, or
 * removes the state file when no updater ran.
 */
#include "ui/mainwindow/updatecommands.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/online/httpsend.h"
#include "core/online/service.h"
#include "ui/common/text.h"
#include "ui/mainwindow/informationbar.h"
#include "ui/mainwindow/statuspanels.h"

namespace velmora::ui {
namespace {

constexpr std::string_view kSettingTitle = "Automatická aktualizace";
constexpr std::string_view kSettingMessage =
    "Změna v nastavení Automatické aktualizace se projeví až po restartu aplikace.\nProto nyní "
    "doporučujeme program vypnout a znovu spustit.";

}  // namespace

UpdateCommands::UpdateCommands(Services services, InformationBar& information, StatusPanels& status,
                               QWidget& window, QObject* parent)
    : QObject(parent),
      services_(services),
      information_(information),
      status_(status),
      window_(window),
      enable_(new QAction(QStringLiteral("Povolit automatickou aktualizaci"), this)) {
  enable_->setObjectName(QStringLiteral("mnuPovolitAutomatickouAktualizaci"));
  enable_->setCheckable(true);
  connect(enable_, &QAction::triggered, this, &UpdateCommands::toggleEnabled);
}

UpdateCommands::~UpdateCommands() {
  // Destroyed in the destructor body, before this object's members are torn down, since the
  // updater's callback posts to this object.
  updater_.reset();
}

void UpdateCommands::applySettings() {
  enable_->setChecked(services_.objects.setup.getYesNo(keys::PovolitAutomatickouAktualizaci));
}

void UpdateCommands::toggleEnabled() {
  TNSetup& setup = services_.objects.setup;
  const bool enabled = !setup.getYesNo(keys::PovolitAutomatickouAktualizaci);
  setup.setNumber(keys::PovolitAutomatickouAktualizaci, enabled ? 1 : 0, TNSetup::YesNo);
  enable_->setChecked(enabled);
  // The new value is stored at once but takes effect only after a restart, hence the warning.
  services_.messages.show(kSettingTitle, kSettingMessage, MessageIcon::Warning, MessageButtons::Ok);
}

void UpdateCommands::startUpdate(int newVersion) {
  // The login has told the newer version; the updater asks the service for its files itself.
  static_cast<void>(newVersion);
  const TNSetup& setup = services_.objects.setup;
  // One updater per run: a second call, or a call while the setting is off, does nothing.
  if (updater_ || !setup.getYesNo(keys::PovolitAutomatickouAktualizaci)) {
    return;
  }
  // Everything the thread needs is copied here, on the thread that owns the settings.
  online::Updater::Settings settings;
  settings.programFolder = services_.objects.folders.programFolder();
  settings.executable =
      std::filesystem::path(QCoreApplication::applicationFilePath().toStdString());
  settings.baseAddress = online::serviceBaseAddress(setup);
  settings.proxy = online::proxyFromSettings(setup);
  // The hook may change the copied settings before the updatable check below.
  if (settingsHook_) {
    settingsHook_(settings);
  }
  // updatable stays true only if it already was true and the installation at programFolder with
  // this executable can be updated.
  settings.updatable = settings.updatable && online::Updater::installationUpdatable(
                                                 settings.programFolder, settings.executable);
  updater_ =
      std::make_unique<online::Updater>(std::move(settings), [this](online::UpdateEvent event) {
        // Events may come from the updater's thread. The queued call runs handle on this object's
        // thread, with its own moved copy of the event.
        QMetaObject::invokeMethod(
            this, [this, event = std::move(event)] { handle(event); }, Qt::QueuedConnection);
      });
  updater_->start();
}

void UpdateCommands::handle(const online::UpdateEvent& event) {
  using Kind = online::UpdateEvent::Kind;
  switch (event.kind) {
    case Kind::MarkerOn:
    case Kind::MarkerOff:
      status_.setUpdateMarker(event.kind == Kind::MarkerOn);
      break;
    case Kind::NewVersionNotice:
      // Shared with the online session's notice: once per run, whoever asks first.
      if (!services_.objects.session.noticeShown.exchange(true)) {
        information_.queueNewVersion();
      }
      break;
    case Kind::Downloaded:
      information_.queueUpdateDownloaded(event.text);
      break;
    case Kind::PackageManagerNotice:
      information_.queueUpdateBySystem();
      break;
    case Kind::Message:
      services_.messages.show(event.title, event.text, MessageIcon::None, MessageButtons::Ok);
      break;
  }
}

void UpdateCommands::setBusy(bool busy) {
  if (busy) {
    // Paired with restoreOverrideCursor in the busy-off branch, where the saved caption is also
    // put back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    savedCaption_ = window_.windowTitle();
    window_.setWindowTitle(fromUtf8(online::Updater::kInstallCaption));
  } else {
    window_.setWindowTitle(savedCaption_);
    QApplication::restoreOverrideCursor();
  }
}

bool UpdateCommands::installAtClose() {
  status_.setUpdateMarker(false);
  if (!updater_) {
    // No check in this run: nothing to install, and the state file goes.
    return TNUpdate::removeFile(services_.objects.folders.programFolder());
  }
  // The busy callback lets the updater switch the cursor and caption around its install.
  return updater_->install(services_.messages, [this](bool busy) { setBusy(busy); });
}

}  // namespace velmora::ui
