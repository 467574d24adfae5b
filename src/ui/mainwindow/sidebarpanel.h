#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmora::ui {

// The side bar pSidebar: its heading (label2Menu, the product and version), the navigation
// buttons (pNavigace), the quick filters of the active tab (pFiltr) and the search box
// (pHledani). It only reports the user's choices; the catalogue page acts on them.
class SidebarPanel final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinimumWidth = 30;

  // heading: "Velmora 1.08".
  explicit SidebarPanel(const QString& heading, QWidget* parent = nullptr);

  // As the settings are applied: both filters at their first item, an empty search box that
  // searches every field.
  void resetControls();
  // Both filter boxes back at their first item (Zrušit filtr).
  void resetFilters();

  [[nodiscard]] QString phrase() const;
  [[nodiscard]] int fieldChoice() const;
  [[nodiscard]] QLineEdit* searchBox() const { return search_; }
  // "Upravit záznam / Detail": enabled while there is a current record, its text grey when not.
  [[nodiscard]] QToolButton* editButton() const { return edit_; }
  // "Půjčit / Vrátit": the same rule as the edit button.
  [[nodiscard]] QToolButton* lendButton() const { return lend_; }

 signals:
  // "Přidat nové Audio", "Přidat nové Video", "Přidat novou Knihu": a new record of that kind.
  void newRecordRequested(int kind);
  void editRecordRequested();
  void lendRequested();
  void loansOverviewRequested();
  // "Adresář kontaktů".
  void addressBookRequested();
  void kindFilterChosen(int item);
  void lentFilterChosen(int item);
  void filtersCleared();
  // Najít, or Enter in the search box.
  void findRequested();

 private:
  void phraseChanged();

  QComboBox* kindFilter_ = nullptr;
  QComboBox* lentFilter_ = nullptr;
  QLineEdit* search_ = nullptr;
  QComboBox* searchFields_ = nullptr;
  QPushButton* find_ = nullptr;
  QToolButton* edit_ = nullptr;
  QToolButton* lend_ = nullptr;
};

}  // namespace velmora::ui
