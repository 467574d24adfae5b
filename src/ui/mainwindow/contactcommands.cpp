/*
 * Builds the Kontakty menu and hands its file commands, together with start-up, "Konec", the close
 * query and the save at close, to the ContactsFileCommands member file_. The other commands open
 * pages by name through DialogManager. Birthday reminders take today's birthdays from the contacts
 * and queue one information-bar item per entry. The once-a-day variant keeps the date of its last
 * run in remindedOn_, which forgetBirthdayReminders clears so the next call reminds again.
 */
#include "ui/mainwindow/contactcommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/contacts/addressbook.h"
#include "core/contacts/narozeniny.h"
#include "protocol/cp1250.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/informationbar.h"
#include "ui/mainwindow/waitcursor.h"

namespace velmora::ui {

ContactCommands::ContactCommands(Services services, DialogManager& dialogs, QObject* parent)
    : QObject(parent),
      services_(services),
      dialogs_(dialogs),
      file_(services.objects, services.contactsDocument, services.messages, services.fileDialogs) {
  // Gives the file commands the wait-cursor function as their busy callback.
  file_.onBusy = &showWaitCursor;
}

ContactCommands::~ContactCommands() = default;

void ContactCommands::addMenu(QMenuBar* bar, QAction* before) {
  auto* menu = new QMenu(QStringLiteral("&Kontakty"), bar);
  menu->setObjectName(QStringLiteral("mnuKontakty"));
  // Adds a captioned action to `into`, names it and connects it to the member command. The action
  // is returned so a caller can chain a shortcut onto it.
  const auto add = [this](QMenu* into, const char* name, const QString& caption,
                          void (ContactCommands::*command)()) {
    QAction* made = into->addAction(caption);
    made->setObjectName(QString::fromLatin1(name));
    connect(made, &QAction::triggered, this, command);
    return made;
  };
  add(menu, "mnuAdresarKontaktu", QStringLiteral("Adresář kontaktů..."),
      &ContactCommands::openAddressBook)
      ->setShortcut(QKeySequence(Qt::Key_F5));
  QMenu* file = menu->addMenu(QStringLiteral("Soubor kontaktů"));
  file->setObjectName(QStringLiteral("mnuSouborKontaktu"));
  add(file, "mnuSouborKontaktuNovy", QStringLiteral("Nový..."), &ContactCommands::newFile);
  add(file, "mnuSouborKontaktuOtevrit", QStringLiteral("Otevřít..."), &ContactCommands::openFile);
  add(file, "mnuSouborKontaktuUlozit", QStringLiteral("Uložit"), &ContactCommands::saveFile);
  add(file, "mnuSouborKontaktuUlozitJako", QStringLiteral("Uložit jako..."),
      &ContactCommands::saveFileAs);
  file->addSeparator();
  add(file, "mnuCestaKontaktu", QStringLiteral("Cesta aktuálního souboru kontaktů..."),
      &ContactCommands::showCurrentFile);
  menu->addSeparator();
  add(menu, "mnuPridatNovyKontakt", QStringLiteral("Přidat nový kontakt..."),
      &ContactCommands::addContact)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  add(menu, "mnuUpravitSkupinyKontaktu", QStringLiteral("Upravit skupiny kontaktů..."),
      &ContactCommands::editGroups);
  // With a null `before`, QMenuBar appends the menu at the end.
  bar->insertMenu(before, menu);
}

void ContactCommands::openAtStartUp() {
  (void)file_.openAtStartUp();
}

void ContactCommands::remindBirthdays(InformationBar& bar) {
  const TNKontakty& contacts = services_.objects.contacts;
  // The clock's current time decides which birthdays count as today; entry.position indexes the
  // same contacts object read below.
  for (const BirthdayEntry& entry : birthdaysToday(contacts, services_.clock.now())) {
    // The bar puts the text together from the name, as the entry has it.
    (void)bar.queueBirthday(cp1250::toUtf8(contacts.contact(entry.position).CeleJmeno.view()),
                            entry.position);
  }
}

void ContactCommands::remindBirthdaysOncePerDay(InformationBar& bar) {
  const CivilDateTime now = services_.clock.now();
  // Only the date is compared, so the time of day plays no part: a call late one evening and one
  // just after midnight both remind.
  const std::array<int, 3> today{now.year, now.month, now.day};
  // An empty remindedOn_ never equals today, so the first call, or the first after
  // forgetBirthdayReminders, always reminds.
  if (remindedOn_ == today) {
    return;
  }
  // The date is stored before reminding, so a second call reached during the reminding finds it
  // already done.
  remindedOn_ = today;
  remindBirthdays(bar);
}

bool ContactCommands::exitCommand() {
  return file_.exitCommand();
}

void ContactCommands::exitCancelled() {
  file_.exitCancelled();
}

bool ContactCommands::closeQuery() {
  return file_.closeQuery();
}

void ContactCommands::saveAtClose() {
  file_.saveAtClose();
}

void ContactCommands::openAddressBook() {
  dialogs_.open("Adresar", -1, -1);
}

void ContactCommands::addContact() {
  // When the contacts are full, a message is shown instead and the page is not opened.
  if (services_.objects.contacts.isFull()) {
    services_.messages.show(addressbook::kFullTitle, addressbook::fullMessage(),
                            MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  dialogs_.open("NovyKontakt", -1, 0);
}

void ContactCommands::editGroups() {
  dialogs_.open("SkupinyKontaktu", 0, 0);
  // After the page is requested, Kontakty_Skupina0 is stored as the integer -1.
  services_.objects.setup.setNumber(keys::Kontakty_Skupina0, -1, TNSetup::Integer);
}

void ContactCommands::showBirthday(int contactPosition) {
  dialogs_.open("Narozeniny", contactPosition, 0);
}

void ContactCommands::newFile() {
  (void)file_.newCommand();
}

void ContactCommands::openFile() {
  (void)file_.openCommand();
}

void ContactCommands::saveFile() {
  (void)file_.saveCommand();
}

void ContactCommands::saveFileAs() {
  (void)file_.saveAsCommand();
}

void ContactCommands::showCurrentFile() {
  file_.showCurrentFile();
}

}  // namespace velmora::ui
