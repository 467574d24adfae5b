#pragma once

#include <QObject>
#include <array>

#include "ui/common/services.h"
#include "ui/common/textcommands.h"
#include "ui/mainwindow/loancommands.h"
#include "ui/mainwindow/recordeditcommands.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace velmora::ui {

class CataloguePage;
class DialogManager;

// The main window's commands on the catalogue: the menu Databáze (new and edit through
// RecordEditCommands, duplicate, delete, restore, the loans through LoanCommands, the lookup
// lists and the properties), the
// edit commands of Úpravy on the focused control, the view menu Zobrazit (view types, columns,
// tabs, side bar, status bar), the list's pop-up menu and the side bar's record buttons.
class CatalogueCommands final : public QObject {
  Q_OBJECT

 public:
  CatalogueCommands(Services services, DialogManager& dialogs, CataloguePage& page);

  // Úpravy, Zobrazit and Databáze go in front of `before` (the menu after them); the status bar
  // toggle works on `statusBar`.
  void addMenus(QMenuBar* bar, QAction* before, QStatusBar* statusBar);
  // popupMediaList.
  [[nodiscard]] QMenu* listMenu() const { return listMenu_; }
  // The edit commands as the main window runs them (popupText of its controls too).
  [[nodiscard]] const TextCommands& textCommands() const { return textCommands_; }
  // New and edit record, for the quick button "Nový záznam" too.
  [[nodiscard]] RecordEditCommands& recordEdits() { return recordEdits_; }
  [[nodiscard]] LoanCommands& loanCommands() { return loans_; }

  // Vymazat záznam: the selected rows and the current row go to the bin, or leave the
  // catalogue for good on the bin's tab after the question.
  void deleteRecords();
  // Obnovit vymazaný záznam: only on the bin's tab.
  void restoreRecords();
  // Duplikovat záznam: a copy of the current record.
  void duplicateRecord();
  // Enables the commands that need a current record (lending too); restore only on the bin's
  // tab.
  void updateAvailability();
  // The page Sloupce, then the list with the columns as the page left them.
  void openColumnsPage();
  // A page on the catalogue as a whole (Kategorie, KlicovaSlova, VlastnostiDatabaze), then the
  // list as the page left the catalogue.
  void openCataloguePage(const char* pageName);

  // Ticks the menu items of the view type and of the side bar position.
  void tickViewType(int type);
  void tickSidebarPosition(int position);
  // Shows or hides the status bar and stores the choice.
  void setStatusBarShown(bool shown);

 private:
  QAction* action(QObject* parent, const char* name, const QString& caption);
  void createRecordActions();
  void createCatalogueActions();
  void createEditActions();
  void createViewActions();

  Services services_;
  DialogManager& dialogs_;
  CataloguePage& page_;
  TextCommands textCommands_;
  RecordEditCommands recordEdits_;
  LoanCommands loans_;
  QStatusBar* statusBar_ = nullptr;

  QAction* newRecord_ = nullptr;
  std::array<QAction*, 3> newOfKind_{};
  QAction* edit_ = nullptr;
  QAction* duplicate_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* restore_ = nullptr;
  QAction* loansOverview_ = nullptr;
  QAction* lend_ = nullptr;
  QAction* categories_ = nullptr;
  QAction* keywords_ = nullptr;
  QAction* properties_ = nullptr;
  QAction* popupNew_ = nullptr;
  QAction* popupEdit_ = nullptr;
  QAction* popupDuplicate_ = nullptr;
  QAction* popupDelete_ = nullptr;
  QAction* popupRestore_ = nullptr;
  QAction* popupLend_ = nullptr;
  QMenu* listMenu_ = nullptr;

  std::array<QAction*, 7> editActions_{};
  std::array<QAction*, 4> viewTypes_{};
  QAction* columns_ = nullptr;
  QAction* nextTab_ = nullptr;
  QAction* previousTab_ = nullptr;
  QAction* sidebarHidden_ = nullptr;
  QAction* sidebarLeft_ = nullptr;
  QAction* sidebarRight_ = nullptr;
  QAction* statusBarShown_ = nullptr;
};

}  // namespace velmora::ui
