/*
 * Wires the main window's backup commands and its portable-mode item to three helper objects that
 * it owns: one for catalogue backups, one for contacts backups and one for portable mode. The
 * constructor installs the two backup helpers as save hooks of the catalogue and contacts
 * documents. The destructor removes those hooks again, so the documents are not left holding
 * pointers to helpers that are being destroyed. addMenu and addPortableItemTo create the menu
 * items. applySettings re-syncs their check marks with the helpers' state and the program's
 * portable flag; it runs after each command and each time the menu is about to open.
 */
#include "ui/mainwindow/backupcommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "core/app/appobjects.h"
#include "core/app/cataloguebackups.h"
#include "core/app/cataloguedocument.h"
#include "core/app/contactsbackups.h"
#include "core/app/contactsdocument.h"
#include "core/app/portablemode.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/waitcursor.h"

namespace velmora::ui {

BackupCommands::BackupCommands(Services services, DialogManager& dialogs, QObject* parent)
    : QObject(parent),
      services_(services),
      dialogs_(dialogs),
      catalogue_(std::make_unique<CatalogueBackups>(services.objects, services.document,
                                                    services.messages, services.clock,
                                                    services.fileDialogs)),
      contacts_(std::make_unique<ContactsBackups>(services.objects, services.contactsDocument,
                                                  services.messages, services.clock,
                                                  services.fileDialogs)),
      portable_(std::make_unique<PortableMode>(services.objects, services.messages)) {
  // Both helpers get the same wait-cursor function, so they can signal long work without touching
  // the UI themselves.
  catalogue_->onBusy = &showWaitCursor;
  contacts_->onBusy = &showWaitCursor;
  // The lambdas capture this; the helpers are owned by this object and destroyed with it, so the
  // pointer outlives every call.
  catalogue_->onAutomaticSwitchedOff = [this] { applySettings(); };
  contacts_->onAutomaticSwitchedOff = [this] { applySettings(); };
  services_.document.setSaveHooks(catalogue_.get());
  services_.contactsDocument.setSaveHooks(contacts_.get());
}

// The destructor body runs before the unique_ptr members are destroyed, so the hooks are cleared
// while the helpers still exist.
BackupCommands::~BackupCommands() {
  services_.document.setSaveHooks(nullptr);
  services_.contactsDocument.setSaveHooks(nullptr);
}

void BackupCommands::setSaveUsersFile(std::function<void()> save) {
  portable_->saveUsersFile = std::move(save);
}

void BackupCommands::addMenu(QMenuBar* bar, QAction* before) {
  auto* menu = new QMenu(QStringLiteral("&Zálohování"), bar);
  menu->setObjectName(QStringLiteral("mnuZalohovani"));
  // This helper creates the item in the menu, names it, and connects it to a member function of
  // this class. It returns the action, so the two automatic switches can be kept for their check
  // marks.
  const auto add = [this, menu](const char* name, const QString& caption,
                                void (BackupCommands::*command)()) {
    QAction* made = menu->addAction(caption);
    made->setObjectName(QString::fromLatin1(name));
    connect(made, &QAction::triggered, this, command);
    return made;
  };
  add("mnuZalohovatDB", QStringLiteral("Jednorázově zálohovat databázi Velmora..."),
      &BackupCommands::backupCatalogue);
  add("mnuObnovitDB", QStringLiteral("Obnovit databázi Velmora ze zálohy..."),
      &BackupCommands::restoreCatalogue);
  menu->addSeparator();
  add("mnuZalohovatKontakty", QStringLiteral("Jednorázově zálohovat kontakty..."),
      &BackupCommands::backupContacts);
  add("mnuObnovitKontakty", QStringLiteral("Obnovit kontakty ze zálohy..."),
      &BackupCommands::restoreContacts);
  menu->addSeparator();
  catalogueAutomatic_ = add("mnuPovolitAutomatickeZalohovaniDB",
                            QStringLiteral("Povolit automatické zálohování DB Velmora"),
                            &BackupCommands::toggleCatalogueAutomatic);
  add("mnuNastavitAutomatickeZalohovaniDB",
      QStringLiteral("Nastavení automatického zálohování DB Velmora..."),
      &BackupCommands::catalogueAutomaticSettings);
  menu->addSeparator();
  contactsAutomatic_ = add("mnuPovolitAutomatickeZalohovaniKontaktu",
                           QStringLiteral("Povolit automatické zálohování kontaktů"),
                           &BackupCommands::toggleContactsAutomatic);
  add("mnuNastavitAutomatickeZalohovaniKontaktu",
      QStringLiteral("Nastavení automatického zálohování kontaktů..."),
      &BackupCommands::contactsAutomaticSettings);
  // Only the two automatic-backup switches show a tick; the other items are plain commands.
  catalogueAutomatic_->setCheckable(true);
  contactsAutomatic_->setCheckable(true);
  // A page or a failed backup may have changed the settings since.
  connect(menu, &QMenu::aboutToShow, this, &BackupCommands::applySettings);
  bar->insertMenu(before, menu);
  // Called once at the end, so the ticks are correct even before the menu is first opened.
  applySettings();
}

void BackupCommands::addPortableItemTo(QMenu* file) {
  portableItem_ =
      new QAction(QStringLiteral("Tato instalace je umístěna na přenosném flash disku..."), file);
  portableItem_->setObjectName(QStringLiteral("mnuFlashDisk"));
  portableItem_->setCheckable(true);
  connect(portableItem_, &QAction::triggered, this, &BackupCommands::togglePortableMode);
  // The scan finds the item that follows "mnuUlozitJako". For the items [open, mnuUlozitJako,
  // quit], next is quit, and the new item goes in front of it. If that name is missing or is the
  // last item, next stays nullptr and insertAction appends at the end.
  const QList<QAction*> items = file->actions();
  QAction* next = nullptr;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items[i]->objectName() == QStringLiteral("mnuUlozitJako") && i + 1 < items.size()) {
      next = items[i + 1];
    }
  }
  file->insertAction(next, portableItem_);
  applySettings();
}

void BackupCommands::applySettings() {
  // Both switches are created together in addMenu, so checking one pointer covers both; before
  // addMenu runs, only the portable item is synced.
  if (catalogueAutomatic_ != nullptr) {
    catalogueAutomatic_->setChecked(catalogue_->automaticOn());
    contactsAutomatic_->setChecked(contacts_->automaticOn());
  }
  if (portableItem_ != nullptr) {
    portableItem_->setChecked(services_.objects.program.portableMode);
  }
}

void BackupCommands::backupCatalogue() {
  (void)catalogue_->backupCommand();
}

void BackupCommands::restoreCatalogue() {
  (void)catalogue_->restoreCommand();
}

void BackupCommands::backupContacts() {
  (void)contacts_->backupCommand();
}

void BackupCommands::restoreContacts() {
  (void)contacts_->restoreCommand();
}

void BackupCommands::toggleCatalogueAutomatic() {
  // toggleAutomatic returns the new state. Switching on also opens the settings page, while
  // switching off only updates the tick.
  const bool on = catalogue_->toggleAutomatic();
  applySettings();
  if (on) {
    openSettingsPage(false);
  }
}

void BackupCommands::toggleContactsAutomatic() {
  const bool on = contacts_->toggleAutomatic();
  applySettings();
  if (on) {
    openSettingsPage(true);
  }
}

void BackupCommands::catalogueAutomaticSettings() {
  openSettingsPage(false);
}

void BackupCommands::contactsAutomaticSettings() {
  openSettingsPage(true);
}

void BackupCommands::openSettingsPage(bool contacts) {
  const int which = contacts ? 1 : 0;
  dialogs_.open("AutomatickeZalohovani", which, which);
  // The page may have changed the automatic backup state, so the ticks are re-read after it
  // closes.
  applySettings();
}

void BackupCommands::togglePortableMode() {
  (void)portable_->command();
  // The tick follows program.portableMode afterwards, whatever the command did.
  applySettings();
}

}  // namespace velmora::ui
