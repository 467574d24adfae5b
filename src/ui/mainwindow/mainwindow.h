#pragma once

#include <QMainWindow>

#include "core/app/appshell.h"
#include "ui/common/services.h"

class QLabel;
class QStackedWidget;

namespace velmora::ui {

// The main window: the catalogue section, the menus and the status bar. Creating it runs the
// program's start-up; closing it runs the shutdown.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Services services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Shows the window as the settings left it: position, size, maximised.
  void showAsStored();
  // Brings the window to the front, restoring it when minimised (a second start asks for this).
  void bringToFront();

  [[nodiscard]] WindowPlacement currentPlacement() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createMenus();
  void createStatusBar();
  void applyPlacement(const WindowPlacement& placement);
  void showStatusText(const std::string& text);

  Services services_;
  QStackedWidget* notebook_ = nullptr;
  QLabel* statusText_ = nullptr;
  QLabel* statusAction_ = nullptr;
  QLabel* statusVersion_ = nullptr;
  QLabel* statusOnline_ = nullptr;
  bool closed_ = false;
};

}  // namespace velmora::ui
