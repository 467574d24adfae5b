/*
 * Connects the catalogue document's callbacks to Qt signals and timers, and turns the File menu
 * items into calls on the document. Two single-shot timers move work out of the current call
 * stack. The password timer opens the password dialog once the document asks for it. The hand-over
 * timer opens a file passed by a second start once no dialog, modal widget or pop-up is showing,
 * checking again every 200 ms until then. The destructor clears the four callbacks the constructor
 * set, so the document holds none into this object after it is gone.
 */
#include "ui/mainwindow/cataloguefilecommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <utility>

#include "core/app/appobjects.h"
#include "core/app/cataloguedocument.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/waitcursor.h"

namespace velmora::ui {

CatalogueFileCommands::CatalogueFileCommands(Services services, DialogManager& dialogs,
                                             QObject* parent)
    : QObject(parent),
      services_(services),
      dialogs_(dialogs),
      passwordTimer_(new QTimer(this)),
      handOverTimer_(new QTimer(this)) {
  passwordTimer_->setObjectName(QStringLiteral("timerHesloDB"));
  passwordTimer_->setSingleShot(true);
  // The short delay lets the document's call that requested the password return before the dialog
  // opens.
  passwordTimer_->setInterval(5);
  connect(passwordTimer_, &QTimer::timeout, this, &CatalogueFileCommands::askForPassword);
  handOverTimer_->setObjectName(QStringLiteral("timerPredanySoubor"));
  handOverTimer_->setSingleShot(true);
  connect(handOverTimer_, &QTimer::timeout, this, &CatalogueFileCommands::openWaitingFile);

  auto& document = services_.document;
  document.onBusy = &showWaitCursor;
  document.onReplaced = [this] { emit catalogueReplaced(); };
  document.onSaved = [this] { emit catalogueSaved(); };
  // This only starts the timer; askForPassword checks passwordPending again when it fires, so a
  // request settled in the meantime shows no prompt.
  document.onPasswordRequired = [this] { passwordTimer_->start(); };
}

CatalogueFileCommands::~CatalogueFileCommands() {
  auto& document = services_.document;
  document.onBusy = nullptr;
  document.onReplaced = nullptr;
  document.onSaved = nullptr;
  document.onPasswordRequired = nullptr;
}

void CatalogueFileCommands::addActionsTo(QMenu* file) {
  struct Item {
    const char* name;
    QString caption;
    QKeySequence shortcut;
    void (CatalogueFileCommands::*command)();
  };
  // Each item's member-function pointer becomes its action's slot; an empty QKeySequence leaves
  // the item without a shortcut.
  for (const Item& item : {
           Item{
               "mnuNovy", QStringLiteral("Nová databáze"), {}, &CatalogueFileCommands::newDatabase},
           Item{"mnuOtevrit", QStringLiteral("Otevřít..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                &CatalogueFileCommands::openDatabase},
           Item{"mnuUlozit", QStringLiteral("Uložit"), QKeySequence(Qt::CTRL | Qt::Key_S),
                &CatalogueFileCommands::saveDatabase},
           Item{"mnuUlozitJako", QStringLiteral("Uložit jako..."),
                QKeySequence(Qt::CTRL | Qt::Key_D), &CatalogueFileCommands::saveDatabaseAs},
           Item{"mnuAktualniSouborDatabaze",
                QStringLiteral("Cesta aktuálního souboru databáze..."),
                {},
                &CatalogueFileCommands::showCurrentFile},
       }) {
    auto* action = file->addAction(item.caption);
    action->setObjectName(QString::fromLatin1(item.name));
    action->setShortcut(item.shortcut);
    connect(action, &QAction::triggered, this, item.command);
  }
}

void CatalogueFileCommands::openAtStartUp() {
  (void)services_.document.openAtStartUp();
}

bool CatalogueFileCommands::closeQuery() {
  return services_.document.closeQuery();
}

bool CatalogueFileCommands::exitCommand() {
  return services_.document.exitCommand();
}

void CatalogueFileCommands::openHandedOver(std::string path) {
  // A second hand-over before the timer fires replaces the path, so only the latest file is
  // opened.
  handedOver_ = std::move(path);
  // Never inside the socket's own signal: the open may ask and wait.
  handOverTimer_->start(0);
}

void CatalogueFileCommands::openWaitingFile() {
  if (handedOver_.empty()) {
    return;
  }
  // An open dialog, modal widget or pop-up menu postpones the open by 200 ms and checks again.
  if (dialogs_.count() > 0 || QApplication::activeModalWidget() != nullptr ||
      QApplication::activePopupWidget() != nullptr) {
    handOverTimer_->start(200);
    return;
  }
  // The member is emptied before the open, so a hand-over arriving during it starts a fresh wait
  // instead of reopening this path.
  const std::string path = std::exchange(handedOver_, {});
  (void)services_.document.openNamedFile(path);
}

void CatalogueFileCommands::newDatabase() {
  // Only a successful new catalogue opens its properties page and emits catalogueChanged.
  if (services_.document.newCatalogue()) {
    dialogs_.open("VlastnostiDatabaze", 0, 0);
    emit catalogueChanged();
  }
}

void CatalogueFileCommands::openDatabase() {
  (void)services_.document.openCommand();
}

void CatalogueFileCommands::saveDatabase() {
  (void)services_.document.saveCommand();
}

void CatalogueFileCommands::saveDatabaseAs() {
  (void)services_.document.saveAsCommand();
}

void CatalogueFileCommands::showCurrentFile() {
  services_.document.showCurrentFile();
}

void CatalogueFileCommands::askForPassword() {
  auto& document = services_.document;
  if (!document.passwordPending()) {
    return;
  }
  document.beginPasswordPrompt();
  dialogs_.open("ZadatHesloDatabaze", 0, 0);
  // Left without the password: the catalogue that was open stays; only the start-up's open,
  // which had none to keep, goes on with a new one.
  if (!services_.objects.global.databasePasswordAccepted && document.cancelPasswordOpen()) {
    // This path also opens the properties page of the new catalogue.
    newDatabase();
  }
}

}  // namespace velmora::ui
