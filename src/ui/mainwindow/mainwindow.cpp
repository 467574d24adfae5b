/*
 * Builds the main window in a fixed order and then runs the program's start-up. The central widget
 * stacks the quick buttons, the information bar and a notebook holding the catalogue page.
 * createMenus creates the command objects that the constructor later connects to one another, and
 * the status bar must exist before the update and online objects that take its panels. A
 * one-second clock and a single-shot start timer are wired, and the timer fires after the first
 * show. Closing passes through closeQuery and then a shutdown sequence that runs once and installs
 * an update last.
 */
#include "ui/mainwindow/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

#include "core/app/appobjects.h"
#include "core/app/cataloguedocument.h"
#include "core/app/desktop.h"
#include "core/app/productinfo.h"
#include "core/app/settingkeys.h"
#include "core/online/weblinks.h"
#include "platform/environmentsystemproxy.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/standardpages.h"
#include "ui/mainwindow/accountcommands.h"
#include "ui/mainwindow/backupcommands.h"
#include "ui/mainwindow/cataloguecommands.h"
#include "ui/mainwindow/cataloguefilecommands.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/catalogueview.h"
#include "ui/mainwindow/contactcommands.h"
#include "ui/mainwindow/informationbar.h"
#include "ui/mainwindow/mainwindowicons.h"
#include "ui/mainwindow/onlinepagecommands.h"
#include "ui/mainwindow/onlinesession.h"
#include "ui/mainwindow/previewpane.h"
#include "ui/mainwindow/recordeditcommands.h"
#include "ui/mainwindow/sidebarpanel.h"
#include "ui/mainwindow/soundnotifications.h"
#include "ui/mainwindow/statuspanels.h"
#include "ui/mainwindow/updatecommands.h"

namespace velmora::ui {

// The dialog manager gets a function, not a value, so it reads the window's placement at the
// moment it asks rather than at construction.
MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      dialogs_(std::make_unique<DialogManager>(services, this, standardDialogPages(),
                                               [this] { return currentPlacement(); })) {
  setObjectName(QStringLiteral("frmMain"));
  auto& global = services_.objects.global;

  // A first caption so the window has a title while it is built; it is set again after the shell's
  // start-up further down.
  showCaption();

  auto* central = new QWidget(this);
  informationBar_ = new InformationBar(services_, central);
  notebook_ = new QStackedWidget(central);
  notebook_->setObjectName(QStringLiteral("nbMain"));
  // The page must exist before createMenus, which takes its view for the online page commands and
  // its commands for the menus put before Nápověda.
  cataloguePage_ = new CataloguePage(services_, *dialogs_, notebook_);
  notebook_->addWidget(cataloguePage_);
  sound_ = new SoundNotifications(services_, this);
  connect(informationBar_, &InformationBar::soundRequested, sound_,
          &SoundNotifications::requestInformationSound);
  // Creates fileCommands_, contactCommands_, backupCommands_ and onlinePages_. createQuickButtons
  // and the connects below dereference these, so this call must come before them.
  createMenus();
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(createQuickButtons(central));
  layout->addWidget(informationBar_);
  layout->addWidget(notebook_, 1);
  setCentralWidget(central);

  // statusPanels_ is created here. UpdateCommands and OnlineSession take it by reference, and
  // showStatusText writes to it, so the status hook is installed only after this call.
  createStatusBar();
  updateCommands_ = new UpdateCommands(services_, *informationBar_, *statusPanels_, *this, this);
  // settingsMenu_ was set by createSettingsMenu, so this item follows the login and sound items.
  settingsMenu_->addAction(updateCommands_->enableAction());
  // The global object reports status text through this hook; the destructor clears it so nothing
  // calls into a destroyed window.
  global.onStatusText = [this](const std::string& text) { showStatusText(text); };

  startTimer_ = new QTimer(this);
  startTimer_->setObjectName(QStringLiteral("timerStart"));
  startTimer_->setSingleShot(true);
  // Started only from the first showEvent. The 5 ms single shot lets the workers, the sound and
  // the online session start just after the window appears.
  startTimer_->setInterval(5);
  connect(startTimer_, &QTimer::timeout, sound_, &SoundNotifications::start);
  connect(startTimer_, &QTimer::timeout, cataloguePage_, &CataloguePage::startWorkers);
  // Today's birthdays join the information bar once a day: as soon as the window is there,
  // whether or not the maker's service answers, and at the first tick of a new day.
  const auto remindBirthdays = [this] {
    contactCommands_->remindBirthdaysOncePerDay(*informationBar_);
  };
  // contactCommands_ is the connection's context object, so the lambda is not called once that
  // object is gone.
  connect(startTimer_, &QTimer::timeout, contactCommands_, remindBirthdays);
  // The session gets the same reminder function and can call it itself, so today's birthdays can
  // join the bar whether or not the service answers.
  online_ = new OnlineSession(services_, *statusPanels_, *informationBar_, remindBirthdays, this);
  settingsMenu_->addAction(online_->uploadConsentAction());
  // The detection only reads the environment, so one serves the whole run.
  static const platform::EnvironmentSystemProxy systemProxy;
  online_->useProxyDetection(systemProxy);
  online_->startUpdate = [this](std::int32_t version) { updateCommands_->startUpdate(version); };
  // The installation's identifier is kept with the accounts.
  online_->storeInstallationId = [this](std::int32_t id) {
    services_.objects.users.setInstallationId(id);
    (void)services_.shell.saveUsers();
  };
  // onlinePages_ already exists because createMenus ran; closing the proxy page makes the session
  // re-read its settings.
  connect(onlinePages_, &OnlinePageCommands::proxySettingsClosed, online_,
          &OnlineSession::settingsChanged);
  connect(startTimer_, &QTimer::timeout, online_, &OnlineSession::start);
  connect(fileCommands_, &CatalogueFileCommands::catalogueReplaced, online_,
          &OnlineSession::catalogueReplaced);
  connect(informationBar_, &InformationBar::birthdayRequested, contactCommands_,
          &ContactCommands::showBirthday);
  connect(&cataloguePage_->sidebar(), &SidebarPanel::addressBookRequested, contactCommands_,
          &ContactCommands::openAddressBook);
  clockTimer_ = new QTimer(this);
  clockTimer_->setObjectName(QStringLiteral("timerHodiny"));
  clockTimer_->setInterval(1000);
  // Every second the page, the online session and the birthday reminder each get a tick; the
  // reminder itself decides whether a new day has begun.
  connect(clockTimer_, &QTimer::timeout, cataloguePage_, &CataloguePage::clockTick);
  connect(clockTimer_, &QTimer::timeout, online_, &OnlineSession::clockTick);
  connect(clockTimer_, &QTimer::timeout, contactCommands_, remindBirthdays);

  // From here on is the start-up proper. The session copies the installation id from the users
  // only after the shell's start-up has run.
  services_.shell.startUp();
  services_.objects.session.setInstallationId(services_.objects.users.installationId());
  showCaption();
  contactCommands_->openAtStartUp();
  fileCommands_->openAtStartUp();
  // The placement is applied without showing the window; showAsStored is what shows it.
  applyPlacement(services_.shell.storedPlacement());
  cataloguePage_->applySettings();
  sound_->applySettings();
  updateCommands_->applySettings();
  onlinePages_->applySettings();
  online_->applySettings();
  backupCommands_->applySettings();
  refreshCatalogue();
  // The clock starts last, so no tick reaches parts whose settings are not yet applied.
  services_.shell.countStart();
  clockTimer_->start();
}

// Stops the online session, the workers and the sound even when closeEvent already did. It then
// drops the status hook that the constructor installed.
MainWindow::~MainWindow() {
  online_->close();
  cataloguePage_->closeWorkers();
  sound_->close();
  services_.objects.global.onStatusText = nullptr;
}

void MainWindow::refreshCatalogue() {
  cataloguePage_->refreshCatalogue();
}

void MainWindow::createMenus() {
  auto* file = menuBar()->addMenu(QStringLiteral("&Soubor"));
  file->setObjectName(QStringLiteral("mnuSoubor"));
  fileCommands_ = new CatalogueFileCommands(services_, *dialogs_, this);
  contactCommands_ = new ContactCommands(services_, *dialogs_, this);
  backupCommands_ = new BackupCommands(services_, *dialogs_, this);
  fileCommands_->addActionsTo(file);
  backupCommands_->addPortableItemTo(file);
  // A change of the storage place is kept with the accounts too.
  backupCommands_->setSaveUsersFile([this] { (void)services_.shell.saveUsers(); });
  // A new catalogue changes the caption and every tab; OnlineSession is connected to the same
  // signal in the constructor.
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
  // Konec asks the catalogue first, then the contacts. If both agree, close() still runs
  // closeEvent, which asks closeQuery again.
  connect(exit, &QAction::triggered, this, [this] {
    if (!fileCommands_->exitCommand()) {
      return;
    }
    if (!contactCommands_->exitCommand()) {
      // The catalogue's answer holds for this Konec only.
      services_.document.exitCancelled();
      return;
    }
    close();
  });

  createHelpMenu();
  createSettingsMenu();
  // Created after the help and settings menus so that addTo can place its items among them.
  onlinePages_ = new OnlinePageCommands(services_, *dialogs_, cataloguePage_->view(), this);
  onlinePages_->addTo(menuBar());
}

void MainWindow::createSettingsMenu() {
  auto* settings = new QMenu(QStringLiteral("Nas&tavení"), menuBar());
  settings->setObjectName(QStringLiteral("mnuNastaveni"));
  // After a login every part re-reads the new account's settings, much as at start-up, and then
  // the caption and birthday reminders are renewed.
  auto* accounts =
      new AccountCommands(services_, *dialogs_, *fileCommands_, *contactCommands_, *this, [this] {
        applyPlacement(services_.shell.storedPlacement());
        cataloguePage_->applySettings();
        sound_->applySettings();
        backupCommands_->applySettings();
        updateCommands_->applySettings();
        onlinePages_->applySettings();
        online_->applySettings();
        refreshCatalogue();
        showCaption();
        // The new account's proxy and news numbers.
        online_->settingsChanged();
        // The new account's address book has birthdays of its own.
        contactCommands_->forgetBirthdayReminders();
        contactCommands_->remindBirthdaysOncePerDay(*informationBar_);
      });
  settings->addAction(accounts->loginAction());
  settings->addAction(sound_->enableAction());
  settingsMenu_ = settings;
  // createHelpMenu ran first, so Nápověda is normally found. If it is not found, insertMenu with a
  // null action appends Nastavení at the end.
  const auto* help = menuBar()->findChild<QMenu*>(QStringLiteral("mnuNapoveda"));
  menuBar()->insertMenu(help != nullptr ? help->menuAction() : nullptr, settings);
}

void MainWindow::createHelpMenu() {
  auto* help = menuBar()->addMenu(QStringLiteral("&Nápověda"));
  help->setObjectName(QStringLiteral("mnuNapoveda"));
  // Each of these menus is inserted before Nápověda's action, so Nápověda stays the last menu.
  cataloguePage_->commands().addMenus(menuBar(), help->menuAction(), statusBar());
  contactCommands_->addMenu(menuBar(), help->menuAction());
  backupCommands_->addMenu(menuBar(), help->menuAction());

  // Kept hidden: there is no user guide or list of questions to open yet.
  auto* guide = help->addAction(QStringLiteral("Uživatelská příručka..."));
  guide->setObjectName(QStringLiteral("mnuUzivatelskaPrirucka"));
  guide->setShortcut(QKeySequence(Qt::Key_F1));
  guide->setVisible(false);
  auto* questions = help->addAction(QStringLiteral("Často kladené dotazy..."));
  questions->setObjectName(QStringLiteral("mnuCastoKladeneDotazy"));
  questions->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
  questions->setVisible(false);

  auto* about = help->addAction(QStringLiteral("O programu..."));
  about->setObjectName(QStringLiteral("mnuOProgramu"));
  about->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
  // The dialog names passed to open are keys for the pages that the dialog manager was built with.
  connect(about, &QAction::triggered, this, [this] { dialogs_->open("OProgramu", 0, 0); });
  auto* maker = help->addAction(QStringLiteral("Kontakt na výrobce programu..."));
  maker->setObjectName(QStringLiteral("mnuKontaktNaVyrobce"));
  maker->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
  connect(maker, &QAction::triggered, this, [this] { dialogs_->open("KontaktNaVyrobce", 0, 0); });
  auto* homepage = help->addAction(QStringLiteral("Domovská www stránka programu..."));
  homepage->setObjectName(QStringLiteral("mnuHomepage"));
  homepage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  connect(homepage, &QAction::triggered, this, &MainWindow::openHomepage);
}

// The toolbar is fixed in place. Every button gets an object name, an icon from commandIcon, and
// optionally a command.
QToolBar* MainWindow::createQuickButtons(QWidget* parent) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(QStringLiteral("pFast"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(kSmallIconSide, kSmallIconSide));
  // An empty command leaves the action unconnected, which is how btnFastNapoveda does nothing.
  // widgetForAction gives the tool button so it can be named.
  const auto add = [bar](const char* name, const QString& caption, const QString& tip,
                         CommandIcon icon, const std::function<void()>& command) {
    QAction* made = bar->addAction(QIcon(commandIcon(icon)), caption);
    made->setToolTip(tip);
    if (command) {
      connect(made, &QAction::triggered, bar, command);
    }
    QWidget* button = bar->widgetForAction(made);
    button->setObjectName(QString::fromLatin1(name));
    // A click must leave the focus where it is: the edit commands act on the focused control.
    button->setFocusPolicy(Qt::NoFocus);
  };
  // A quick button's tooltip is its caption.
  const auto quick = [&add](const char* name, const QString& caption, CommandIcon icon,
                            const std::function<void()>& command) {
    add(name, caption, caption, icon, command);
  };

  // The lambdas capture the command objects' pointers, which remain valid for the window's life
  // because this window owns them.
  CatalogueFileCommands* file = fileCommands_;
  quick("btnFastNovy", QStringLiteral("Nový soubor databáze"), CommandIcon::NewFile,
        [file] { file->newDatabase(); });
  quick("btnFastOtevrit", QStringLiteral("Otevřít soubor databáze"), CommandIcon::OpenFile,
        [file] { file->openDatabase(); });
  quick("btnFastUlozit", QStringLiteral("Uložit soubor databáze"), CommandIcon::SaveFile,
        [file] { file->saveDatabase(); });
  bar->addSeparator();

  using Command = TextCommands::Command;
  CatalogueCommands& commands = cataloguePage_->commands();
  // Each edit button runs its command on whichever widget has focus at click time. This is why the
  // buttons themselves never take focus.
  const auto edit = [&commands](Command command) -> std::function<void()> {
    return
        [&commands, command] { commands.textCommands().run(command, QApplication::focusWidget()); };
  };
  quick("btnFastKopirovat", QStringLiteral("Kopírovat"), CommandIcon::Copy, edit(Command::Copy));
  quick("btnFastVyjmout", QStringLiteral("Vyjmout"), CommandIcon::Cut, edit(Command::Cut));
  quick("btnFastVlozit", QStringLiteral("Vložit"), CommandIcon::Paste, edit(Command::Paste));
  quick("btnFastOdstranit", QStringLiteral("Odstranit"), CommandIcon::Delete,
        edit(Command::Delete));
  bar->addSeparator();

  add("btnFastNovyZaznam", QStringLiteral("Nový záznam"),
      QStringLiteral("Přidat nový záznam do databáze"), CommandIcon::NewRecord,
      [&commands] { commands.recordEdits().newRecord(); });
  ContactCommands* contacts = contactCommands_;
  add("btnFastAdresarKontaktu", QStringLiteral("Adresář kontaktů"),
      QStringLiteral("Otevít Adresář kontaktů"), CommandIcon::AddressBook,
      [contacts] { contacts->openAddressBook(); });
  bar->addSeparator();
  // Like the hidden "Uživatelská příručka...", it has nothing to open yet.
  add("btnFastNapoveda", QStringLiteral("Nápověda"), QStringLiteral("Uživatelská příručka"),
      CommandIcon::Help, {});
  return bar;
}

// Builds the address from the Homepage setting and the program's referrer code; whether the
// desktop could open it is ignored.
void MainWindow::openHomepage() {
  (void)services_.desktop.openAddress(online::storedAddress(
      services_.objects.setup, keys::Homepage, services_.objects.program.referrerCode));
}

// The catalogue is asked first. Only if it agrees are the contacts asked, and only then may the
// ViteZe page be shown, unless NezobrazovatViteZe is set.
bool MainWindow::closeQuery() {
  if (!fileCommands_->closeQuery()) {
    // An answer Konec got about the contacts holds for that close only.
    contactCommands_->exitCancelled();
    return false;
  }
  if (!contactCommands_->closeQuery()) {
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
  // The panels take the global object; the stretch factor 1 lets them fill the bar beside the size
  // grip.
  statusPanels_ = new StatusPanels(services_.objects.global, bar);
  bar->addWidget(statusPanels_, 1);
}

void MainWindow::showCaption() {
  setWindowTitle(fromUtf8(services_.shell.windowCaption()));
}

void MainWindow::showStatusText(const std::string& text) {
  statusPanels_->setStatusText(fromUtf8(text));
}

// Resizes first so width() and height() already hold the new size when centring. For example, an
// available area of 0,0,1920×1040 and an 800×600 window give a move to (560, 220).
void MainWindow::applyPlacement(const WindowPlacement& placement) {
  resize(placement.width, placement.height);
  // x and y both -1 mean no stored position; without a primary screen the window keeps its default
  // position.
  if (placement.x == -1 && placement.y == -1) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
  } else {
    move(placement.x, placement.y);
  }
  if (placement.maximised) {
    // Maximised is added to the window state; the normal size set above is what it restores to.
    setWindowState(windowState() | Qt::WindowMaximized);
  }
}

// Relies on applyPlacement having put WindowMaximized into the state before the window is first
// shown.
void MainWindow::showAsStored() {
  if (isMaximized()) {
    showMaximized();
  } else {
    show();
  }
}

// A minimised window is restored to normal before it is raised and activated.
void MainWindow::bringToFront() {
  if (isMinimized()) {
    showNormal();
  }
  raise();
  activateWindow();
}

WindowPlacement MainWindow::currentPlacement() const {
  // Starts from the stored placement so that fields not read here keep their stored values.
  WindowPlacement placement = services_.shell.storedPlacement();
  placement.maximised = isMaximized();
  // A maximised window records the bounds it returns to.
  const QRect bounds = isMaximized() ? normalGeometry() : geometry();
  // For a normal window, x and y come from pos(), the frame's corner, while the size comes from
  // geometry(), without the frame.
  const QPoint corner = isMaximized() ? bounds.topLeft() : pos();
  placement.x = corner.x();
  placement.y = corner.y();
  placement.width = bounds.width();
  placement.height = bounds.height();
  // The preview's height is saved with the window's placement.
  placement.previewHeight = cataloguePage_->preview().heightToStore();
  return placement;
}

// closed_ makes the shutdown run once. A later close event, such as the one from Konec's close(),
// is accepted without asking again.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    if (!closeQuery()) {
      event->ignore();
      return;
    }
    closed_ = true;
    // The workers end before anything is written.
    online_->close();
    cataloguePage_->closeWorkers();
    sound_->close();
    // The shell saves with the placement as it is now, before the window goes away.
    services_.shell.shutDown(currentPlacement());
    contactCommands_->saveAtClose();
    // Last: the program's files may be replaced only once everything is saved.
    updateCommands_->installAtClose();
  }
  event->accept();
}

// The start timer runs only on the first show; later shows after hiding do not restart the
// workers.
void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!workersStarted_) {
    workersStarted_ = true;
    startTimer_->start();
  }
}

// Each time the window becomes active while the catalogue page is showing, focus goes back to the
// catalogue list.
void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      notebook_->currentWidget() == cataloguePage_) {
    cataloguePage_->view().list()->setFocus(Qt::ActiveWindowFocusReason);
  }
}

}  // namespace velmora::ui
