#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

class QHBoxLayout;
class QHeaderView;
class QMenu;
class QProgressBar;
class QStandardItemModel;
class QTabBar;
class QTimer;

namespace velmora {
struct AppObjects;
class Clock;
class TNSloupce;
}  // namespace velmora

namespace velmora::ui {

class CatalogueList;
class CatalogueListModel;
class CatalogueRowDelegate;
class ShadowedLabel;

// The list area of the catalogue page (p2Seznam): the heading, the column header, the list and
// the tab strip below it, with the search's progress bar over them. It shows the catalogue's
// tabs, keeps each tab's remembered rows, builds the header from the current view type's column
// set and turns header clicks into sort changes.
class CatalogueView final : public QWidget {
  Q_OBJECT

 public:
  CatalogueView(AppObjects& objects, const Clock& clock, QWidget* parent = nullptr);
  ~CatalogueView() override;

  // Shows a tab: the heading, its rows (rebuilt when flagged), the row height and the row it
  // remembers; then the list's click handling.
  void showTab(int index);
  void showCurrentTab();
  void nextTab();
  void previousTab();
  // Every tab rebuilds; the header is built again and the current tab shown.
  void refresh();
  // Stores the view type, builds its header and shows the current tab again.
  void applyViewType(int type);
  void rebuildHeader();
  // The current view type's columns back to their defaults (popupSloupce).
  void restoreDefaultColumns();

  // The quick filters, on the active tab only.
  void setKindFilter(int item);
  void setLentFilter(int item);
  void clearFilters();

  // The list's current row (-1 for none) and the catalogue position of its record (-1 for none).
  [[nodiscard]] int currentRow() const;
  [[nodiscard]] std::int32_t currentRecord() const;
  // The selected rows, ascending.
  [[nodiscard]] std::vector<std::int32_t> selectedRows() const;
  [[nodiscard]] int selectedCount() const;
  // The records a command acts on: the selected rows' and the current row's.
  [[nodiscard]] std::vector<std::int32_t> actedOnRecords() const;
  // Sets the status text of the catalogue section from the active tab and the selection.
  void refreshStatusText();

  // The search's progress bar over the list area.
  void showSearchProgress(int recordCount);
  void setSearchProgress(int position);
  void hideSearchProgress();

  // Puts a widget right of the tab strip.
  void addBesideTabs(QWidget* widget);

  [[nodiscard]] CatalogueList* list() const { return list_; }
  [[nodiscard]] int headingHeight() const;
  [[nodiscard]] QHeaderView* header() const { return header_; }
  [[nodiscard]] QTabBar* tabBar() const { return tabBar_; }
  [[nodiscard]] CatalogueListModel& model() const { return *model_; }
  [[nodiscard]] CatalogueRowDelegate& delegate() const { return *delegate_; }
  [[nodiscard]] QMenu* headerMenu() const { return headerMenu_; }

 signals:
  // The list's current record changed or the list was clicked (-1: none).
  void currentRecordChanged(int position);
  // The click handling ran; the commands refresh their availability.
  void listClicked();
  void editRecordRequested(int position);
  void newRecordRequested();
  void deleteRequested();
  // popupMediaList at this position, after availability has been refreshed.
  void listMenuRequested(QPoint globalPosition);
  // "Nastavení sloupců..." of the header's menu.
  void columnsPageRequested();
  void viewTypeApplied(int type);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createHeader();
  void connectList();
  // Status text, preview and command availability, as after a click on the list.
  void runClickHandling();
  void rememberCurrentRow();
  void onRowPressed(Qt::MouseButton button, int row, QPoint globalPosition);
  void onDoubleClick();
  void onSectionClicked(int section);
  void onSectionResized();
  void fitToHeader();
  void onFitSettled();
  void rowWidthChanged();
  void placeProgress();

  AppObjects& objects_;
  ShadowedLabel* heading_ = nullptr;
  QStandardItemModel* headerModel_ = nullptr;
  QHeaderView* header_ = nullptr;
  CatalogueList* list_ = nullptr;
  CatalogueListModel* model_ = nullptr;
  CatalogueRowDelegate* delegate_ = nullptr;
  QTabBar* tabBar_ = nullptr;
  QHBoxLayout* tabRow_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QMenu* headerMenu_ = nullptr;
  // While a tab is shown or the header is built, the list's and header's own signals are not
  // the user's doing.
  bool restoring_ = false;
  bool buildingHeader_ = false;
  // Fitting comes in bursts while the window settles (a layout pass, then the window manager's
  // size): the catalogue counts as changed only when the widths still differ once it is over.
  QTimer* fitSettled_ = nullptr;
  std::vector<std::int32_t> widthsBeforeFit_;
  const TNSloupce* fittedSet_ = nullptr;
};

}  // namespace velmora::ui
