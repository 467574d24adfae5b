#include "ui/mainwindow/mainwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/appobjects.h"
#include "core/app/productinfo.h"
#include "core/app/settingkeys.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/standardpages.h"
#include "ui/mainwindow/cataloguecommands.h"
#include "ui/mainwindow/cataloguefilecommands.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/catalogueview.h"
#include "ui/mainwindow/informationbar.h"
#include "ui/mainwindow/previewpane.h"
#include "ui/mainwindow/statuspanels.h"

namespace velmora::ui {

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      dialogs_(std::make_unique<DialogManager>(services, this, standardDialogPages(),
                                               [this] { return currentPlacement(); })) {
  setObjectName(QStringLiteral("frmMain"));
  auto& global = services_.objects.global;

  showCaption();

  auto* central = new QWidget(this);
  informationBar_ = new InformationBar(services_, central);
  notebook_ = new QStackedWidget(central);
  notebook_->setObjectName(QStringLiteral("nbMain"));
  cataloguePage_ = new CataloguePage(services_, *dialogs_, notebook_);
  notebook_->addWidget(cataloguePage_);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(informationBar_);
  layout->addWidget(notebook_, 1);
  setCentralWidget(central);

  createMenus();
  createStatusBar();
  global.onStatusText = [this](const std::string& text) { showStatusText(text); };

  startTimer_ = new QTimer(this);
  startTimer_->setObjectName(QStringLiteral("timerStart"));
  startTimer_->setSingleShot(true);
  startTimer_->setInterval(5);
  connect(startTimer_, &QTimer::timeout, cataloguePage_, &CataloguePage::startWorkers);
  clockTimer_ = new QTimer(this);
  clockTimer_->setObjectName(QStringLiteral("timerHodiny"));
  clockTimer_->setInterval(1000);
  connect(clockTimer_, &QTimer::timeout, cataloguePage_, &CataloguePage::clockTick);

  services_.shell.startUp();
  fileCommands_->openAtStartUp();
  applyPlacement(services_.shell.storedPlacement());
  cataloguePage_->applySettings();
  refreshCatalogue();
  services_.shell.countStart();
  clockTimer_->start();
}

MainWindow::~MainWindow() {
  cataloguePage_->closeWorkers();
  services_.objects.global.onStatusText = nullptr;
}

void MainWindow::refreshCatalogue() {
  cataloguePage_->refreshCatalogue();
}

void MainWindow::createMenus() {
  auto* file = menuBar()->addMenu(QStringLiteral("&Soubor"));
  file->setObjectName(QStringLiteral("mnuSoubor"));
  fileCommands_ = new CatalogueFileCommands(services_, *dialogs_, this);
  fileCommands_->addActionsTo(file);
  connect(fileCommands_, &CatalogueFileCommands::catalogueReplaced, this, [this] {
    showCaption();
    refreshCatalogue();
  });
  connect(fileCommands_, &CatalogueFileCommands::catalogueChanged, this,
          &MainWindow::refreshCatalogue);
  connect(fileCommands_, &CatalogueFileCommands::catalogueSaved, this, &MainWindow::showCaption);
  file->addSeparator();
  auto* exit = file->addAction(QStringLiteral("&Konec"));
  exit->setObjectName(QStringLiteral("mnuKonec"));
  connect(exit, &QAction::triggered, this, [this] {
    if (fileCommands_->exitCommand()) {
      close();
    }
  });

  auto* help = menuBar()->addMenu(QStringLiteral("&Nápověda"));
  help->setObjectName(QStringLiteral("mnuNapoveda"));
  cataloguePage_->commands().addMenus(menuBar(), help->menuAction(), statusBar());
  auto* about = help->addAction(QStringLiteral("O programu..."));
  about->setObjectName(QStringLiteral("mnuOProgramu"));
  about->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
  connect(about, &QAction::triggered, this, [this] { dialogs_->open("OProgramu", 0, 0); });
  auto* maker = help->addAction(QStringLiteral("Kontakt na výrobce programu..."));
  maker->setObjectName(QStringLiteral("mnuKontaktNaVyrobce"));
  maker->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
  connect(maker, &QAction::triggered, this, [this] { dialogs_->open("KontaktNaVyrobce", 0, 0); });
}

bool MainWindow::closeQuery() {
  if (!fileCommands_->closeQuery()) {
    return false;
  }
  if (!services_.objects.setup.getYesNo(keys::NezobrazovatViteZe)) {
    dialogs_->open("ViteZe", 0, 0);
  }
  return true;
}

void MainWindow::createStatusBar() {
  auto* bar = statusBar();
  bar->setObjectName(QStringLiteral("pStatus"));
  bar->setSizeGripEnabled(true);
  statusPanels_ = new StatusPanels(services_.objects.global, bar);
  bar->addWidget(statusPanels_, 1);
}

void MainWindow::showCaption() {
  setWindowTitle(
      fromUtf8(services_.objects.global.fullVersionText() + std::string(product::kMakersNotice)));
}

void MainWindow::showStatusText(const std::string& text) {
  statusPanels_->setStatusText(fromUtf8(text));
}

void MainWindow::applyPlacement(const WindowPlacement& placement) {
  resize(placement.width, placement.height);
  if (placement.x == -1 && placement.y == -1) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
  } else {
    move(placement.x, placement.y);
  }
  if (placement.maximised) {
    setWindowState(windowState() | Qt::WindowMaximized);
  }
}

void MainWindow::showAsStored() {
  if (isMaximized()) {
    showMaximized();
  } else {
    show();
  }
}

void MainWindow::bringToFront() {
  if (isMinimized()) {
    showNormal();
  }
  raise();
  activateWindow();
}

WindowPlacement MainWindow::currentPlacement() const {
  WindowPlacement placement = services_.shell.storedPlacement();
  placement.maximised = isMaximized();
  // A maximised window records the bounds it returns to.
  const QRect bounds = isMaximized() ? normalGeometry() : geometry();
  const QPoint corner = isMaximized() ? bounds.topLeft() : pos();
  placement.x = corner.x();
  placement.y = corner.y();
  placement.width = bounds.width();
  placement.height = bounds.height();
  placement.previewHeight = cataloguePage_->preview().heightToStore();
  return placement;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    if (!closeQuery()) {
      event->ignore();
      return;
    }
    closed_ = true;
    // The workers end before anything is written.
    cataloguePage_->closeWorkers();
    services_.shell.shutDown(currentPlacement());
  }
  event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!workersStarted_) {
    workersStarted_ = true;
    startTimer_->start();
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      notebook_->currentWidget() == cataloguePage_) {
    cataloguePage_->view().list()->setFocus(Qt::ActiveWindowFocusReason);
  }
}

}  // namespace velmora::ui
