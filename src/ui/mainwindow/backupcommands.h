#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "ui/common/services.h"

class QAction;
class QMenu;
class QMenuBar;

namespace velmora {
class CatalogueBackups;
class ContactsBackups;
class PortableMode;
}  // namespace velmora

namespace velmora::ui {

class DialogManager;

// The main window's backups: the menu Zálohování (one-off backups and restores of the catalogue
// and of the contacts, the automatic backups' switches and settings) and the portable mode's
// item of the menu Soubor. It hands the documents the automatic backups for their saves.
class BackupCommands final : public QObject {
  Q_OBJECT

 public:
  BackupCommands(Services services, DialogManager& dialogs, QObject* parent = nullptr);
  ~BackupCommands() override;

  // Zálohování goes in front of `before` (the menu after it).
  void addMenu(QMenuBar* bar, QAction* before);
  // "Tato instalace je umístěna na přenosném flash disku..." after "Uložit jako..." of `file`.
  void addPortableItemTo(QMenu* file);
  // Once the settings and the portable flag are read: the ticks follow them.
  void applySettings();

  // Called after the portable mode was set, to save the users file; may be empty.
  void setSaveUsersFile(std::function<void()> save);

 public slots:
  void backupCatalogue();
  void restoreCatalogue();
  void backupContacts();
  void restoreContacts();
  void toggleCatalogueAutomatic();
  void toggleContactsAutomatic();
  void catalogueAutomaticSettings();
  void contactsAutomaticSettings();
  void togglePortableMode();

 private:
  // Page "AutomatickeZalohovani": index and kind 1 for the contacts, 0 for the catalogue.
  void openSettingsPage(bool contacts);

  Services services_;
  DialogManager& dialogs_;
  std::unique_ptr<CatalogueBackups> catalogue_;
  std::unique_ptr<ContactsBackups> contacts_;
  std::unique_ptr<PortableMode> portable_;
  QAction* catalogueAutomatic_ = nullptr;
  QAction* contactsAutomatic_ = nullptr;
  QAction* portableItem_ = nullptr;
};

}  // namespace velmora::ui
