#include "ui/mainwindow/mainwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>

#include "core/app/appobjects.h"
#include "core/app/productinfo.h"
#include "core/app/settingkeys.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/standardpages.h"
#include "ui/mainwindow/cataloguecommands.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/catalogueview.h"

namespace velmora::ui {

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      dialogs_(std::make_unique<DialogManager>(services, this, standardDialogPages(),
                                               [this] { return currentPlacement(); })) {
  setObjectName(QStringLiteral("frmMain"));
  auto& global = services_.objects.global;

  setWindowTitle(fromUtf8(global.fullVersionText() + std::string(product::kMakersNotice)));

  notebook_ = new QStackedWidget(this);
  notebook_->setObjectName(QStringLiteral("nbMain"));
  cataloguePage_ = new CataloguePage(services_, *dialogs_, notebook_);
  notebook_->addWidget(cataloguePage_);
  setCentralWidget(notebook_);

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
  auto* exit = file->addAction(QStringLiteral("&Konec"));
  exit->setObjectName(QStringLiteral("mnuKonec"));
  connect(exit, &QAction::triggered, this, &QWidget::close);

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
  if (!services_.objects.setup.getYesNo(keys::NezobrazovatViteZe)) {
    dialogs_->open("ViteZe", 0, 0);
  }
  return true;
}

void MainWindow::createStatusBar() {
  auto* bar = statusBar();
  bar->setObjectName(QStringLiteral("pStatus"));
  bar->setSizeGripEnabled(true);

  statusText_ = new QLabel(bar);
  statusText_->setObjectName(QStringLiteral("labelStatusText"));
  bar->addWidget(statusText_, 1);

  statusAction_ = new QLabel(bar);
  statusAction_->setObjectName(QStringLiteral("labelStatusAkce"));
  statusAction_->hide();
  bar->addPermanentWidget(statusAction_);

  const auto& global = services_.objects.global;
  statusVersion_ = new QLabel(QStringLiteral("Verze %1.%2")
                                  .arg(global.majorVersion)
                                  .arg(global.minorVersion, 2, 10, QLatin1Char('0')),
                              bar);
  statusVersion_->setObjectName(QStringLiteral("labelStatusVerze"));
  bar->addPermanentWidget(statusVersion_);

  statusOnline_ = new QLabel(QStringLiteral("Nepřipojeno"), bar);
  statusOnline_->setObjectName(QStringLiteral("labelStatusOnline"));
  bar->addPermanentWidget(statusOnline_);
}

void MainWindow::showStatusText(const std::string& text) {
  statusText_->setText(fromUtf8(text));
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
