/*
 * Tests the contact commands of the main window by driving real menu actions, buttons and the
 * dialog host. Message boxes, file dialogs, the clock and the registry are replaced by the
 * fixture's test seams, and answers are queued before the command that asks and are used in the
 * order the questions come. Most tests write a contacts file through TNKontakty, point the
 * registry at it, build a Program and then trigger commands. The checks cover the menu layout, the
 * capacity check before adding, the once-a-day birthday reminder in the information bar,
 * byte-exact round trips of the file, and the save questions asked by the file commands, the
 * window's close and Konec.
 */
#include "ui/mainwindow/contactcommands.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "core/catalogue/mediaitem.h"
#include "protocol/cp1250.h"
#include "support/tempdir.h"
#include "support/testservice.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/informationbar.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/support/pageshown.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

// The key of the account signed in at the first start.
constexpr const char* kKey = "Software\\Orvanta\\Velmora 1 [admin]";

using velmora::test::slurp;

class ContactCommandsTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  // Bundles the program objects with a MainWindow built from the fixture's services. The window
  // reads the contacts file named in the registry while it is constructed, so a test writes the
  // registry before it creates a Program.
  struct Program : velmora::test::TestProgramObjects {
    explicit Program(ContactCommandsTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {
      // Neither the notice nor a first start's sample records are asked about at the close.
      objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
      // The body runs after window is built in the initializer list, so anything the first start
      // has already added to the catalogue is cleared here.
      objects.catalogue.clearModified();
    }
    MainWindow window;
  };

  ContactCommandsTest() {
    std::filesystem::create_directories(dir / "files");
    // The clock's day and month match the birthdays that writeContacts gives Jana and Petr, which
    // makes both birthdays today.
    clock.set({2024, 5, 20, 9, 30, 0, 0});
  }

  // Every file a test writes lives under dir/files, which the constructor creates.
  [[nodiscard]] std::string file(const char* name) const { return (dir / "files" / name).string(); }

  // A contacts file the next start opens, in the order the program sorts it: Eva, with values
  // only the file knows, Jana, whose birthday today is to be reminded, and Petr, born today
  // without the reminder.
  std::string writeContacts(const char* name) {
    // The book sorts by the fixture's collation, so the positions come out as Eva 0, Jana 1, Petr
    // 2.
    TNKontakty book(collation);
    const auto add = [&book](const char* fullName) -> TNKontakt& {
      // The book stores cp1250 bytes, so the UTF-8 literal is converted before adding; a negative
      // position marks a failed add.
      const std::int32_t position = book.addContact(cp1250::fromUtf8(fullName).bytes);
      EXPECT_GE(position, 0);
      return book.contact(position);
    };
    // Each contact is filled before the next add, so no reference is used after a later insert.
    TNKontakt& eva = add("Eva");
    // Eva carries values a form would not produce: a long text, a 30-digit phone number, a
    // negative number, a CRLF note, a Pohlavi of 255 and a day-month pair no calendar has. The
    // round-trip test needs every one of them to come back byte for byte.
    eva.Skupiny = {42, 3};
    eva.carriedTextA = TNString("a");
    eva.carriedFlagA = 7;
    eva.carriedNumber1 = 0x1234;
    eva.carriedNumber9 = -5;
    eva.carriedTextD = TNString(std::string(300, 'd'));
    eva.Pohlavi = 255;
    eva.DatumNarozeni = TNDatumCas{31, 2, 2008};
    eva.Poznamka = TNString("jedna\r\ndva");
    eva.MobilniTelefon = TNString(std::string(30, '1'));
    TNKontakt& jana = add("Jana");
    jana.DatumNarozeni = TNDatumCas{20, 5, 1990};
    jana.Upozornovat = true;
    jana.Skupiny = {1};
    TNKontakt& petr = add("Petr");
    // Petr is born on the same day as Jana but has no Upozornovat flag, so only Jana may appear in
    // the reminder queue.
    petr.DatumNarozeni = TNDatumCas{20, 5, 1985};
    const std::string path = file(name);
    EXPECT_TRUE(book.save(path));
    return path;
  }

  // Registers a step to run when the named page shows in the window's dialog host, so the test
  // registers it before the command that opens the page.
  static void onPage(MainWindow& window, std::string_view page,
                     std::function<void(DialogHost&)> step) {
    test::whenPageShows(window, page, std::move(step));
  }
  // Looks the action up by object name. A missing action is recorded as a failure, and the null
  // pointer is still returned.
  static QAction* action(MainWindow& window, const char* name) {
    auto* found = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // An ASSERT here leaves only this helper, not the calling test.
  static void show(MainWindow& window) {
    window.showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Only the contacts are asked about at the close.
  static void catalogueSaved(Program& program) { program.objects.catalogue.clearModified(); }

  // The same collation is used to write the files and to load them again for checks, so both agree
  // on the order.
  Collation collation;
};

TEST_F(ContactCommandsTest, TheKontaktyMenuAndTheButtonsOpenTheAddressBook) {
  Program program(*this);
  MainWindow& window = program.window;
  const QList<QAction*> menus = window.menuBar()->actions();
  QStringList names;
  for (const QAction* menu : menus) {
    names << (menu->menu() != nullptr ? menu->menu()->objectName() : QString());
  }
  // The lower bound of 1 keeps names[at - 1] inside the list.
  const auto at = names.indexOf(QStringLiteral("mnuKontakty"));
  ASSERT_GE(at, 1);
  EXPECT_EQ(names[at - 1], QStringLiteral("mnuDatabaze"));
  EXPECT_EQ(names[at + 1], QStringLiteral("mnuZalohovani"));
  EXPECT_EQ(names[at + 2], QStringLiteral("mnuNastaveni"));

  auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuKontakty"));
  QStringList items;
  for (const QAction* item : menu->actions()) {
    items << (item->menu() != nullptr ? item->menu()->objectName() : item->objectName());
  }
  // The empty entry is an action with no object name that sits between the file submenu and the
  // add command.
  EXPECT_EQ(items, (QStringList{"mnuAdresarKontaktu", "mnuSouborKontaktu", "",
                                "mnuPridatNovyKontakt", "mnuUpravitSkupinyKontaktu"}));
  EXPECT_EQ(action(window, "mnuAdresarKontaktu")->text(), QStringLiteral("Adresář kontaktů..."));
  EXPECT_EQ(action(window, "mnuAdresarKontaktu")->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(action(window, "mnuPridatNovyKontakt")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  auto* file = window.findChild<QMenu*>(QStringLiteral("mnuSouborKontaktu"));
  QStringList fileItems;
  for (const QAction* item : file->actions()) {
    if (!item->isSeparator()) {
      fileItems << item->text();
    }
  }
  EXPECT_EQ(fileItems, (QStringList{"Nový...", "Otevřít...", "Uložit", "Uložit jako...",
                                    "Cesta aktuálního souboru kontaktů..."}));

  auto* quick = window.findChild<QToolButton*>(QStringLiteral("btnFastAdresarKontaktu"));
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->toolTip(), QStringLiteral("Otevít Adresář kontaktů"));
  auto* side = window.findChild<QToolButton*>(QStringLiteral("btnAdresarKontaktu"));
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->text(), QStringLiteral("Adresář kontaktů"));

  show(window);
  // The menu action, the quick button and the side button must each open the Adresar page in the
  // same way. Each time the page is rejected, so the next opener starts with no dialog shown.
  for (const std::function<void()>& open : std::initializer_list<std::function<void()>>{
           [&] { action(window, "mnuAdresarKontaktu")->trigger(); }, [&] { quick->click(); },
           [&] { side->click(); }}) {
    bool shown = false;
    onPage(window, "Adresar", [&](DialogHost& host) {
      shown = true;
      EXPECT_EQ(host.index(), -1);
      EXPECT_EQ(host.kind(), -1);
      host.reject();
    });
    open();
    EXPECT_TRUE(shown);
  }

  // The group editor, after which the group setting starts over.
  program.objects.setup.setNumber(keys::Kontakty_Skupina0, 7, TNSetup::Integer);
  onPage(window, "SkupinyKontaktu", [](DialogHost& host) { host.confirm(); });
  action(window, "mnuUpravitSkupinyKontaktu")->trigger();
  EXPECT_EQ(program.objects.setup.getNumber(keys::Kontakty_Skupina0), -1);
  EXPECT_EQ(program.objects.setup.find(keys::Kontakty_Skupina0)->kind, TNSetup::Integer);
}

TEST_F(ContactCommandsTest, AddingAContactChecksTheCapacityFirst) {
  Program program(*this);
  MainWindow& window = program.window;
  show(window);
  TNKontakty& contacts = program.objects.contacts;
  // Fills the book until isFull, so the next add must be refused before any dialog opens.
  while (!contacts.isFull()) {
    ASSERT_GE(contacts.addContact("X"), 0);
  }
  action(window, "mnuPridatNovyKontakt")->trigger();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Nelze přidat další kontakty");
  EXPECT_EQ(window.dialogs().count(), 0);

  // With one place free again the page opens, and no further message is added.
  contacts.deleteContact(0);
  bool shown = false;
  onPage(window, "NovyKontakt", [&](DialogHost& host) {
    shown = true;
    EXPECT_EQ(host.index(), -1);
    host.reject();
  });
  action(window, "mnuPridatNovyKontakt")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(ContactCommandsTest, BirthdaysAreRemindedAtStartUpWithoutTheServiceOnceADay) {
  // The maker's service does not answer (nothing listens where the tests point it).
  const std::string path = writeContacts("kontakty.dat");
  registry.writeString(kKey, "ContactsFile", path);
  Program program(*this);
  MainWindow& window = program.window;
  const InformationBar& bar = window.informationBar();
  show(window);
  // The reminder comes after the window shows, not during construction, so the test polls for it
  // for up to five seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.queue().count() > 0; }, 5000));
  ASSERT_EQ(bar.queue().count(), 1);
  EXPECT_EQ(bar.queue().item(0).text, "Jana má dnes narozeniny.");

  // Asked again on the same day (by the clock, a later sign-in), nothing is added.
  auto* contacts = window.findChild<ContactCommands*>();
  ASSERT_NE(contacts, nullptr);
  // A direct call on the same clock day must not queue Jana a second time.
  contacts->remindBirthdaysOncePerDay(window.informationBar());
  EXPECT_EQ(bar.queue().count(), 1);

  // A year later, still running: the clock's next tick reminds again.
  clock.set({2025, 5, 20, 9, 30, 0, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.queue().count() == 2; }, 5000));
  EXPECT_EQ(bar.queue().item(1).text, "Jana má dnes narozeniny.");
  // Clears the catalogue's modified flag so that the close asks only about the contacts.
  catalogueSaved(program);
  window.close();
}

TEST_F(ContactCommandsTest, StartUpOpensTheContactsAndRemindsOfTodaysBirthdays) {
  // With the maker's service signing in too, the reminder still comes once.
  velmora::test::TestService service;
  service.answer("login.php", "[Login:1:]");
  // Points the service address at the test service for the lifetime of this object. before is a
  // default member initializer, so it is read before the constructor body calls setenv, and the
  // destructor restores it.
  struct ServiceAddress {
    explicit ServiceAddress(const std::string& address) {
      setenv("VELMORA_SERVICE_URL", address.c_str(), 1);
    }
    ~ServiceAddress() { setenv("VELMORA_SERVICE_URL", before.c_str(), 1); }
    std::string before = std::getenv("VELMORA_SERVICE_URL");
  } const serviceAddress(service.baseAddress());
  const std::string path = writeContacts("kontakty.dat");
  registry.writeString(kKey, "ContactsFile", path);
  Program program(*this);
  MainWindow& window = program.window;
  const TNKontakty& contacts = program.objects.contacts;
  ASSERT_EQ(contacts.count(), 3);
  EXPECT_FALSE(contacts.modified);
  EXPECT_EQ(program.objects.setup.getText(keys::SouborKontakty).view(), path);
  // Nothing is queued while only the window object exists; the reminder waits for show.
  EXPECT_EQ(window.informationBar().queue().count(), 0) << "not before the window is there";

  show(window);
  const InformationBar& bar = window.informationBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.queue().count() > 0; }, 5000));
  ASSERT_EQ(bar.queue().count(), 1) << "Petr has no reminder";
  EXPECT_EQ(bar.queue().item(0).text, "Jana má dnes narozeniny.");
  EXPECT_EQ(bar.queue().item(0).kind, TNFrontaInformaci::kBirthday);
  // The queue item's value is the contact's position in the book, here Jana's.
  EXPECT_EQ(contacts.contact(bar.queue().item(0).value).CeleJmeno.str(), "Jana");

  QString shownName;
  onPage(window, "Narozeniny", [&](DialogHost& host) {
    shownName = host.findChild<QLabel*>(QStringLiteral("label10CeleJmeno"))->text();
    host.reject();
  });
  // Clicked once the bar has slid open.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.barHeight() == InformationBar::kOpenHeight; }));
  auto* text = window.findChild<QLabel*>(QStringLiteral("labelInfo"));
  QTest::mouseClick(text, Qt::LeftButton);
  EXPECT_EQ(shownName, QStringLiteral("Jana"));
  EXPECT_EQ(bar.queue().count(), 0);
}

TEST_F(ContactCommandsTest, SavedAndOpenedAgainEveryContactKeepsItsBytes) {
  const std::string path = writeContacts("kontakty.dat");
  const std::string original = slurp(path);
  registry.writeString(kKey, "ContactsFile", path);
  Program program(*this);
  MainWindow& window = program.window;
  show(window);

  // Every contact confirmed unchanged on its page; each confirm saves the file.
  for (std::int32_t position = 0; position < 3; ++position) {
    onPage(window, "NovyKontakt", [](DialogHost& host) { host.confirm(); });
    window.dialogs().open("NovyKontakt", position, 0);
  }
  EXPECT_EQ(slurp(path), original);

  const std::string copy = file("kopie.dat");
  fileDialogs.choose(copy);
  // Save As writes the same bytes to the copy and makes the copy the current file in the setup.
  action(window, "mnuSouborKontaktuUlozitJako")->trigger();
  EXPECT_EQ(slurp(copy), original);
  EXPECT_EQ(program.objects.setup.getText(keys::SouborKontakty).view(), copy);

  // Opened again and saved again: still the same bytes.
  fileDialogs.choose(path);
  action(window, "mnuSouborKontaktuOtevrit")->trigger();
  fileDialogs.choose(copy);
  action(window, "mnuSouborKontaktuUlozitJako")->trigger();
  EXPECT_EQ(slurp(copy), original);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ContactCommandsTest, FileCommandsAskAboutChangedContacts) {
  const std::string path = writeContacts("kontakty.dat");
  registry.writeString(kKey, "ContactsFile", path);
  Program program(*this);
  MainWindow& window = program.window;
  TNKontakty& contacts = program.objects.contacts;
  show(window);
  // The added contact makes the book modified, so the next file command must ask.
  ASSERT_GE(contacts.addContact("Zdenek"), 0);

  // Cancel leaves the book as it was, still holding four contacts.
  messages.answer(MessageAnswer::Cancel);
  action(window, "mnuSouborKontaktuNovy")->trigger();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení kontaktů");
  EXPECT_EQ(messages.shown()[0].text, "Kontakty byly změněny.\nPřejete si soubor uložit?");
  EXPECT_EQ(contacts.count(), 4);

  // No discards the changes: New empties the book and clears the current file name.
  messages.answer(MessageAnswer::No);
  action(window, "mnuSouborKontaktuNovy")->trigger();
  EXPECT_EQ(contacts.count(), 0);
  EXPECT_TRUE(program.objects.setup.getText(keys::SouborKontakty).empty());

  // Uložit right after Nový asks for a file.
  ASSERT_GE(contacts.addContact("Zdenek"), 0);
  const std::string fresh = file("nove.dat");
  fileDialogs.choose(fresh);
  // With no current file, Save falls back to the Save As dialog.
  action(window, "mnuSouborKontaktuUlozit")->trigger();
  ASSERT_EQ(fileDialogs.asked().size(), 1u);
  EXPECT_EQ(fileDialogs.asked()[0].title, "Uložit kontakty jako...");
  EXPECT_TRUE(std::filesystem::exists(fresh));
  EXPECT_FALSE(contacts.modified);

  messages.clear();
  action(window, "mnuCestaKontaktu")->trigger();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Cesta souboru kontaktů");
  EXPECT_EQ(messages.shown()[0].text, "Aktuální soubor kontaktů: \n" + fresh);

  // Yes saves before another file is opened.
  ASSERT_GE(contacts.addContact("Zora"), 0);
  messages.answer(MessageAnswer::Yes);
  fileDialogs.choose(path);
  action(window, "mnuSouborKontaktuOtevrit")->trigger();
  EXPECT_EQ(fileDialogs.asked().back().title, "Otevřít kontakty...");
  EXPECT_EQ(contacts.count(), 3);
  TNKontakty saved(collation);
  ASSERT_EQ(saved.load(fresh), ReadStatus::Ok);
  EXPECT_EQ(saved.count(), 2);
}

TEST_F(ContactCommandsTest, TheCloseSavesChangedContactsOrAsksWhereTo) {
  const std::string path = writeContacts("kontakty.dat");
  registry.writeString(kKey, "ContactsFile", path);
  {
    Program program(*this);
    show(program.window);
    ASSERT_GE(program.objects.contacts.addContact("Zdenek"), 0);
    catalogueSaved(program);
    EXPECT_TRUE(program.window.close());
    EXPECT_TRUE(messages.shown().empty())
        << "a named file is saved without a question: "
        << (messages.shown().empty() ? "" : messages.shown()[0].title + messages.shown()[0].text);
    TNKontakty saved(collation);
    ASSERT_EQ(saved.load(path), ReadStatus::Ok);
    EXPECT_EQ(saved.count(), 4);
  }

  Program program(*this);
  MainWindow& window = program.window;
  show(window);
  // startNew leaves the book without a file name, so the close has to ask where to save.
  program.contactsDocument.startNew();
  ASSERT_GE(program.objects.contacts.addContact("Zora"), 0);
  const std::string before = slurp(path);
  catalogueSaved(program);

  // Cancel stops the close, and the window stays visible.
  messages.answer(MessageAnswer::Cancel);
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení kontaktů");
  EXPECT_EQ(messages.shown()[0].text, "Kontakty nejsou uloženy.\nPřejete si soubor uložit?");

  const std::string chosen = file("zora.dat");
  // Yes followed by a chosen file saves the one new contact there and leaves the earlier file
  // untouched.
  messages.answer(MessageAnswer::Yes);
  fileDialogs.choose(chosen);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(fileDialogs.asked().back().title, "Uložit kontakty jako...");
  TNKontakty saved(collation);
  ASSERT_EQ(saved.load(chosen), ReadStatus::Ok);
  EXPECT_EQ(saved.count(), 1);
  EXPECT_EQ(slurp(path), before);
}

TEST_F(ContactCommandsTest, KonecAsksAboutTheContactsAfterTheCatalogue) {
  const std::string path = writeContacts("kontakty.dat");
  registry.writeString(kKey, "ContactsFile", path);
  Program program(*this);
  MainWindow& window = program.window;
  show(window);
  TNMediaList& catalogue = program.objects.catalogue;
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kAudio), 0);
  catalogue.mark(true, true);
  ASSERT_GE(program.objects.contacts.addContact("Zdenek"), 0);
  // Both the catalogue and the contacts are modified here, so Konec asks about the catalogue first
  // and then about the contacts.
  const std::string before = slurp(path);

  // No for the catalogue, Cancel for the contacts: the program goes on, and the catalogue's No
  // does not outlive that Konec.
  messages.answer(MessageAnswer::No);
  messages.answer(MessageAnswer::Cancel);
  action(window, "mnuKonec")->trigger();
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[1].title, "Uložení kontaktů");
  EXPECT_EQ(messages.shown()[1].text, "Kontakty byly změněny.\nPřejete si soubor uložit?");

  // With the catalogue clean, only the contacts question is asked, and No lets the program close
  // without saving them.
  messages.clear();
  catalogue.clearModified();
  messages.answer(MessageAnswer::No);
  action(window, "mnuKonec")->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(slurp(path), before) << "the contacts the user declined are not saved";
}

TEST_F(ContactCommandsTest, AKonecStoppedByTheContactsLeavesTheCatalogueToBeAskedAgain) {
  Program program(*this);
  MainWindow& window = program.window;
  show(window);
  TNMediaList& catalogue = program.objects.catalogue;
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kAudio), 0);
  catalogue.mark(true, true);
  ASSERT_GE(program.objects.contacts.addContact("Zdenek"), 0);

  // Konec is stopped at the contacts question after No was given for the catalogue.
  messages.answer(MessageAnswer::No);
  messages.answer(MessageAnswer::Cancel);
  action(window, "mnuKonec")->trigger();
  ASSERT_TRUE(window.isVisible());

  // The window's own close later asks about the catalogue again.
  messages.clear();
  // The catalogue's earlier No was not remembered, so the window's own close asks about the
  // catalogue again, and Cancel keeps the window open.
  messages.answer(MessageAnswer::Cancel);
  EXPECT_FALSE(window.close());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Neuloženo");
}

}  // namespace
}  // namespace velmora::ui
