#pragma once

#include <QWidget>

#include "ui/common/services.h"

class QSplitter;

namespace velmora::ui {

class CatalogueCommands;
class CatalogueSearch;
class CatalogueView;
class DialogManager;
class PreviewPane;
class SidebarPanel;
class TextPopup;

// The main window's page "Velmora": the side bar beside the list area, and under the list the
// preview pane, which follows the list's current row. It owns the search worker and the list's
// commands.
class CataloguePage final : public QWidget {
  Q_OBJECT

 public:
  // Values of PoziceSidebaru2.
  static constexpr int kSidebarHidden = 0;
  static constexpr int kSidebarRight = 2;
  static constexpr int kSidebarLeft = 4;

  CataloguePage(Services services, DialogManager& dialogs, QWidget* parent = nullptr);
  ~CataloguePage() override;

  // The settings as start-up applies them: filters and search box at their first items, the
  // view type, the side bar and the status bar.
  void applySettings();

  // 0 hides the side bar, 4 puts it on the left, 2 on the right; stored in PoziceSidebaru2.
  void setSidebarPosition(int position);

  // The start timer: starts the search worker.
  void startWorkers();
  // The one-second clock: a worker that ended in failure gets one replacement.
  void clockTick();
  // The main window closes: the worker ends before anything is saved.
  void closeWorkers();

  [[nodiscard]] CatalogueView& view() const { return *view_; }
  [[nodiscard]] SidebarPanel& sidebar() const { return *sidebar_; }
  [[nodiscard]] CatalogueCommands& commands() const { return *commands_; }
  [[nodiscard]] CatalogueSearch& search() const { return *search_; }
  [[nodiscard]] PreviewPane& preview() const { return *preview_; }
  [[nodiscard]] QSplitter* sidebarSplitter() const { return sidebarSplitter_; }

 public slots:
  // Every tab rebuilds and the current tab is shown again (after New or Open).
  void refreshCatalogue();

 signals:
  // The record of the list's current row (-1 for none); the preview follows it.
  void currentRecordChanged(int position);
  // Enter or a double click on a row: edit that record.
  void editRecordRequested(int position);
  // A double click below the rows: a new record.
  void newRecordRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void find();
  void searchCompleted();
  // The side bar at its stored width, the list taking the rest.
  void placeSidebar();
  // The preview may take what leaves the list its heading, header and one row.
  void updatePreviewRange();

  Services services_;
  CatalogueView* view_ = nullptr;
  SidebarPanel* sidebar_ = nullptr;
  QSplitter* sidebarSplitter_ = nullptr;
  QSplitter* listSplitter_ = nullptr;
  PreviewPane* preview_ = nullptr;
  CatalogueSearch* search_ = nullptr;
  CatalogueCommands* commands_ = nullptr;
  TextPopup* textPopup_ = nullptr;
  bool sidebarPlaced_ = false;
  bool previewPlaced_ = false;
};

}  // namespace velmora::ui
