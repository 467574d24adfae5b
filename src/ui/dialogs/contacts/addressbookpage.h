#pragma once

#include <cstdint>

#include "ui/common/textcommands.h"
#include "ui/dialogs/dialogpage.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace velmora::ui {

class DrawnList;
class GroupCheckList;
class ShadowedLabel;

// Page "Adresar": the address book. The group filter (combo30Skupiny, chlist30Skupiny) chooses
// which contacts list30Kontakty shows; adding and editing go through the contact page, deleting
// happens at once, and nothing is written to the file here. Confirm hands the selected contact's
// position back through TNGlobal::chosenContact. The page has its own menu bar.
class AddressBookPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit AddressBookPage(const DialogContext& context);

  [[nodiscard]] bool prepare() override;
  void showing() override;
  [[nodiscard]] bool store() override;

  // The commands of the menu Kontakty, the pop-up menu and the buttons under the list.
  void addContact();
  void editContact();
  void deleteContact();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenuBar* createMenuBar();
  QAction* action(QObject* parent, const char* name, const QString& caption);
  // Loads the page afresh from the address book: group filter and list.
  void reload();
  // Puts the combo box and the ticks where the group selection is.
  void showSelection();
  // The check list's ticks become the selection; the list shows what it lets through.
  void applyTicks();
  void chooseComboItem(int item);
  void fillList();
  void rowChosen(int row);
  void updateAvailability();
  void confirmChoice();
  void paintRow(QPainter& painter, const QRect& rect, int row, const QColor& text) const;

  TextCommands textCommands_;
  bool loading_ = false;
  QComboBox* groupCombo_;
  QLabel* groupHeading_;
  GroupCheckList* groupChecks_;
  ShadowedLabel* heading_;
  DrawnList* list_;
  QPushButton* new_;
  QPushButton* edit_;
  QPushButton* delete_;
  QMenu* popup_;
  QAction* choose_ = nullptr;
  QAction* menuEdit_ = nullptr;
  QAction* menuDelete_ = nullptr;
  QAction* popupEdit_ = nullptr;
  QAction* popupDelete_ = nullptr;
};

}  // namespace velmora::ui
