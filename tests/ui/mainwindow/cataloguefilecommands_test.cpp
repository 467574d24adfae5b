/*
 * Tests the catalogue file commands of the main window. It covers what a start opens (the first
 * start's samples, or a missing, unreadable or password-protected file), the File menu's New,
 * Open, Save and Save as, the questions asked at close, and files handed over by a second start.
 * The fixture prepares each start before a Program is built: storeSettings writes the settings
 * file that the start reads, and startWith writes the catalogue path to the registry seam under
 * kKey. Message answers and file dialog choices are queued first, and pages the commands show are
 * driven by onPage steps. waitFor runs the event loop until an outcome that arrives later through
 * timers is reached.
 */
#include "ui/mainwindow/cataloguefilecommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "platform/singleinstance.h"
#include "program.h"
#include "support/savedcatalogue.h"
#include "support/tempdir.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/support/pageshown.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

// The key of the account signed in at the first start.
constexpr const char* kKey = "Software\\Orvanta\\Velmora 1 [admin]";

using velmora::test::slurp;

// Each test builds its Program only after preparing the files and settings, because the catalogue
// is opened while the Program is constructed.
class CatalogueCommandsTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  struct Program : velmora::test::TestProgramObjects {
    explicit Program(CatalogueCommandsTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {}
    MainWindow window;
  };

  CatalogueCommandsTest() { std::filesystem::create_directories(dir / "files"); }

  [[nodiscard]] std::filesystem::path settingsFile() const {
    return userFolder() / "vlmr1.setup.dat";
  }
  // Catalogue files used by the tests live in the files folder, created by the constructor.
  [[nodiscard]] std::string file(const char* name) const { return (dir / "files" / name).string(); }

  // The settings the next start reads.
  void storeSettings(const std::function<void(TNSetup&)>& change) {
    TNSetup setup;
    (void)setup.load(settingsFile(), &secrets);
    change(setup);
    std::filesystem::create_directories(userFolder());
    ASSERT_TRUE(setup.save(settingsFile(), &secrets));
  }
  // The next start opens this catalogue file.
  void startWith(const std::string& path) { registry.writeString(kKey, "MediaListFile", path); }
  // The next start, not the first, opens this catalogue file.
  void startAgainWith(const std::string& path) {
    // A start count of 3 makes the start a later one. The first-start test shows that the start
    // reads 0 and then stores 1, and only a first start fills in samples.
    storeSettings(
        [](TNSetup& setup) { setup.setNumber(keys::PocetSpusteni, 3, TNSetup::Integer); });
    startWith(path);
  }

  // Writes a catalogue with the given number of records, optionally protected by a password. A
  // failed write is reported, but the path is still returned.
  std::string writeCatalogue(const char* name, int count, const char* password = nullptr) {
    const std::string path = file(name);
    EXPECT_TRUE(test::saveCatalogue(path, common.collation(), clock, count, password));
    return path;
  }

  static void onPage(MainWindow& window, std::string_view page,
                     std::function<void(DialogHost&)> step) {
    test::whenPageShows(window, page, std::move(step));
  }
  // Runs the event loop until the condition holds, giving up after five seconds.
  static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  static QAction* action(MainWindow& window, const char* name) {
    auto* found = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void closeQuietly(Program& program) {
    program.objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
  }

  // Supplies the collation used both to write test catalogues and to read them back.
  TNCommon common{test::executableFolder()};
};

TEST_F(CatalogueCommandsTest, FileMenuHoldsTheCatalogueCommandsBeforeKonec) {
  Program program(*this);
  auto* menu = program.window.findChild<QMenu*>(QStringLiteral("mnuSoubor"));
  ASSERT_NE(menu, nullptr);
  struct Item {
    const char* name;
    QString caption;
    QKeySequence shortcut;
  };
  const Item expected[] = {
      {"mnuNovy", QStringLiteral("Nová databáze"), {}},
      {"mnuOtevrit", QStringLiteral("Otevřít..."), QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"mnuUlozit", QStringLiteral("Uložit"), QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"mnuUlozitJako", QStringLiteral("Uložit jako..."), QKeySequence(Qt::CTRL | Qt::Key_D)},
      {"mnuFlashDisk",
       QStringLiteral("Tato instalace je umístěna na přenosném flash disku..."),
       {}},
      {"mnuAktualniSouborDatabaze", QStringLiteral("Cesta aktuálního souboru databáze..."), {}},
  };
  // Separators are skipped, so the six catalogue commands are followed only by Konec.
  QList<QAction*> items;
  for (QAction* item : menu->actions()) {
    if (!item->isSeparator()) {
      items << item;
    }
  }
  ASSERT_EQ(items.size(), std::size(expected) + 1);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(items[static_cast<qsizetype>(i)]->objectName().toStdString(), expected[i].name);
    EXPECT_EQ(items[static_cast<qsizetype>(i)]->text(), expected[i].caption);
    EXPECT_EQ(items[static_cast<qsizetype>(i)]->shortcut(), expected[i].shortcut);
  }
  EXPECT_EQ(items.back()->objectName(), QStringLiteral("mnuKonec"));
}

// With no settings and no file, the start fills in the three samples without asking. They have no
// file name, and the setting points to the default file in the user folder.
TEST_F(CatalogueCommandsTest, FirstStartShowsTheSamplesSilently) {
  Program program(*this);
  const auto& catalogue = program.objects.catalogue;
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(catalogue.count(), 3);
  EXPECT_TRUE(catalogue.modified);
  EXPECT_TRUE(catalogue.fileName.empty());
  EXPECT_EQ(program.objects.setup.getText(keys::SouborMediaList).view(),
            (userFolder() / "vlmr1.velmora.dtb").string());
  EXPECT_EQ(program.objects.setup.getNumber(keys::PocetSpusteni), 1)
      << "counted after the open, which saw 0";
}

// The settings record that a file was opened successfully before. This turns a missing default
// file into a reported error instead of the samples.
TEST_F(CatalogueCommandsTest, AMissingFileIsReportedOnceAFileWasOpenedBefore) {
  storeSettings([](TNSetup& setup) {
    setup.setNumber(keys::PocetSpusteni, 1, TNSetup::Integer);
    setup.setNumber(keys::PrvniSouborMediaListUspesneOtevren, 1, TNSetup::YesNo);
  });
  Program program(*this);
  const std::string path = (userFolder() / "vlmr1.velmora.dtb").string();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Databázi nelze otevřít");
  EXPECT_EQ(messages.shown()[0].text,
            "Soubor " + path +
                " se nepodařilo otevřít!\nPříkazem menu Soubor - Otevřít... otevřete jiný "
                "soubor.\nNyní bude vytvořena nová databáze.");
  EXPECT_EQ(program.objects.catalogue.count(), 0) << "no samples after the first start";
  EXPECT_TRUE(program.objects.catalogue.modified);
  // The start count goes up from the stored 1.
  EXPECT_EQ(program.objects.setup.getNumber(keys::PocetSpusteni), 2);
}

TEST_F(CatalogueCommandsTest, AFileThatCannotBeReadStartsAnEmptyCatalogue) {
  const std::string good = writeCatalogue("dobry.dtb", 2);
  // Changes one byte of a valid file. The case list expects the wrong-version message for this
  // file.
  std::string version3 = slurp(good);
  version3[15] = 3;
  std::ofstream(file("v3.dtb"), std::ios::binary) << version3;
  // A valid catalogue with extra bytes after its end.
  std::ofstream(file("poskozeny.dtb"), std::ios::binary) << slurp(good) << "navic";
  storeSettings([](TNSetup& setup) { setup.setNumber(keys::PocetSpusteni, 3, TNSetup::Integer); });
  struct Case {
    const char* name;
    const char* ending;
  };
  for (const Case& c :
       {Case{"v3.dtb",
             " je chybné verze.\nSoubor nelze otevřít v této verzi programu.\n"
             "Soubor může být poškozen nebo používáte zastaralou verzi aplikace."},
        Case{"poskozeny.dtb", " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen."}}) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // Every case starts a new Program, with the registry pointing at that case's file.
    startWith(file(c.name));
    Program program(*this);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Soubor nelze otevřít");
    EXPECT_EQ(messages.shown()[0].text, "Soubor " + file(c.name) + c.ending);
    EXPECT_EQ(program.objects.catalogue.count(), 0);
    EXPECT_FALSE(program.objects.catalogue.modified) << "nothing to save over the file";
    // The failure is recorded on the catalogue.
    EXPECT_TRUE(program.objects.catalogue.lastOpenFailed);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(CatalogueCommandsTest, ARightPasswordOpensTheProtectedFile) {
  const std::string path = writeCatalogue("tajne.dtb", 2, "Heslo1");
  storeSettings([](TNSetup& setup) {
    setup.setNumber(keys::PocetSpusteni, 3, TNSetup::Integer);
    setup.setNumber(keys::PamatovatHesloDB, 1, TNSetup::YesNo);
    // The remembered password differs from the file's password, so the start cannot open the file
    // with it.
    setup.setText(keys::ZapamatovaneHesloDB, "Spatne1", TNSetup::ShortText);
  });
  startWith(path);
  Program program(*this);
  auto& objects = program.objects;
  EXPECT_EQ(objects.catalogue.count(), 0) << "the remembered password was wrong";
  // The start leaves the password question pending instead of opening the file.
  EXPECT_TRUE(program.document.passwordPending());
  EXPECT_TRUE(messages.shown().empty());
  // Counts how often the open catalogue is replaced. Only a successful open counts.
  QSignalSpy replaced(&program.window.fileCommands(), &CatalogueFileCommands::catalogueReplaced);

  bool done = false;
  // The password page opens later through the event loop. Its step tries a password that differs
  // only in case, which is refused while keeping the page, the typed text and the tick. It then
  // gives the right password with the tick removed.
  onPage(program.window, "ZadatHesloDatabaze", [&](DialogHost& host) {
    auto* password = host.findChild<QLineEdit*>(QStringLiteral("edit12Heslo"));
    auto* remember = host.findChild<QCheckBox*>(QStringLiteral("check12PamatovatHeslo"));
    ASSERT_NE(password, nullptr);
    ASSERT_NE(remember, nullptr);
    EXPECT_EQ(host.confirmButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->maxLength(), 128);
    EXPECT_TRUE(remember->isChecked()) << "from PamatovatHesloDB";
    EXPECT_EQ(host.focusWidget(), password);
    // Nothing typed has been stored yet.
    EXPECT_TRUE(objects.setup.getText(keys::VlozeneHesloDB).empty());

    password->setText(QStringLiteral("heslo1"));
    host.confirmButton()->click();
    EXPECT_TRUE(host.isVisible()) << "a wrong password keeps the page";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Chybné heslo");
    EXPECT_EQ(messages.shown()[0].text, "Zadali jste nesprávné heslo!");
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(host.focusWidget(), password);
    EXPECT_EQ(password->text(), QStringLiteral("heslo1")) << "the typed text stays";
    EXPECT_TRUE(remember->isChecked());
    // The refusal does not mark the password as accepted.
    EXPECT_FALSE(objects.global.databasePasswordAccepted);

    password->setText(QStringLiteral("Heslo1"));
    remember->setChecked(false);
    host.confirmButton()->click();
    done = true;
  });
  // The password page's outcome is handled before its window is counted out.
  ASSERT_TRUE(waitFor([&] { return done && program.window.dialogs().count() == 0; }));
  EXPECT_EQ(program.window.dialogs().count(), 0) << "no new catalogue, no properties page";
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_TRUE(objects.global.databasePasswordAccepted);
  EXPECT_EQ(objects.catalogue.count(), 2);
  EXPECT_TRUE(objects.catalogue.loaded);
  EXPECT_FALSE(objects.catalogue.modified);
  EXPECT_EQ(objects.catalogue.fileName.view(), path);
  // The removed tick is written back to the setting.
  EXPECT_FALSE(objects.setup.getYesNo(keys::PamatovatHesloDB));
  // The catalogue was replaced exactly once, by the successful open.
  EXPECT_EQ(replaced.count(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CatalogueCommandsTest, CancellingThePasswordStartsANewCatalogue) {
  const std::string path = writeCatalogue("tajne.dtb", 2, "Heslo1");
  startAgainWith(path);
  Program program(*this);
  auto& objects = program.objects;
  const std::string question =
      "Zavřením tohoto okna bez zadání hesla zrušíte otevírání vybraného souboru a automaticky "
      "bude vytvořena nová databáze.\nPříkazem v menu Soubor - Otevřít budete moci také otevřít "
      "jinou databázi.\nOpravdu si přejete zavřít toto okno?";

  bool asked = false;
  bool propertiesShown = false;
  // Closing the page asks for confirmation. No keeps the page open and returns focus to the
  // password field; Yes closes it.
  onPage(program.window, "ZadatHesloDatabaze", [&](DialogHost& host) {
    messages.answer(MessageAnswer::No);
    host.closeButton()->click();
    EXPECT_TRUE(host.isVisible()) << "No keeps the page";
    EXPECT_EQ(host.focusWidget()->objectName(), QStringLiteral("edit12Heslo"));
    messages.answer(MessageAnswer::Yes);
    host.closeButton()->click();
    asked = true;
  });
  // Giving up the password starts a new catalogue, which opens its properties page.
  onPage(program.window, "VlastnostiDatabaze", [&](DialogHost& host) {
    propertiesShown = true;
    host.closeButton()->click();
  });
  ASSERT_TRUE(waitFor([&] { return propertiesShown && program.window.dialogs().count() == 0; }));
  EXPECT_TRUE(asked);
  // The same question was asked once for each close attempt.
  ASSERT_EQ(messages.shown().size(), 2u);
  for (const auto& shown : messages.shown()) {
    EXPECT_EQ(shown.title, "Heslo nezadáno");
    EXPECT_EQ(shown.text, question);
    EXPECT_EQ(shown.buttons, MessageButtons::YesNo);
  }
  EXPECT_FALSE(objects.global.databasePasswordAccepted);
  EXPECT_EQ(objects.catalogue.count(), 0);
  EXPECT_TRUE(objects.catalogue.fileName.empty());
  // The setting no longer names the protected file, so it is not tried again.
  EXPECT_TRUE(objects.setup.getText(keys::SouborMediaList).empty());
  EXPECT_FALSE(program.document.passwordPending());
}

TEST_F(CatalogueCommandsTest, FileCommandsReplaceAndSaveTheCatalogue) {
  const std::string first = writeCatalogue("prvni.dtb", 2);
  const std::string other = file("druha.dtb");
  startAgainWith(first);
  Program program(*this);
  auto& window = program.window;
  auto& catalogue = program.objects.catalogue;
  ASSERT_EQ(catalogue.count(), 2);
  const std::string firstBytes = slurp(first);
  QSignalSpy replaced(&window.fileCommands(), &CatalogueFileCommands::catalogueReplaced);
  QSignalSpy saved(&window.fileCommands(), &CatalogueFileCommands::catalogueSaved);

  // New asks about the changes, then shows the new catalogue's properties.
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kAudio), 0);
  catalogue.mark(true, true);
  // No to the save question, so the first file keeps its bytes.
  messages.answer(MessageAnswer::No);
  bool properties = false;
  onPage(window, "VlastnostiDatabaze", [&](DialogHost& host) {
    properties = true;
    host.confirmButton()->click();
  });
  action(window, "mnuNovy")->trigger();
  EXPECT_TRUE(properties);
  EXPECT_EQ(messages.shown().back().title, "Uložení databáze");
  EXPECT_EQ(catalogue.count(), 0);
  EXPECT_TRUE(catalogue.modified) << "the confirmed properties";
  // A new catalogue counts as a replacement too.
  EXPECT_EQ(replaced.count(), 1);
  EXPECT_EQ(slurp(first), firstBytes) << "No leaves the file as it was";

  // Save of a catalogue without a name is Save as.
  fileDialogs.choose(other);
  action(window, "mnuUlozit")->trigger();
  EXPECT_EQ(fileDialogs.asked().back().title, "Uložit databázi jako...");
  EXPECT_EQ(catalogue.fileName.view(), other);
  EXPECT_FALSE(catalogue.modified);
  // The saved signal fired for the Save that turned into Save as.
  EXPECT_EQ(saved.count(), 1);

  // Open, unmodified: no question.
  messages.clear();
  fileDialogs.choose(first);
  action(window, "mnuOtevrit")->trigger();
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(fileDialogs.asked().back().title, "Otevřít databázi...");
  EXPECT_EQ(catalogue.count(), 2);
  EXPECT_EQ(catalogue.fileName.view(), first);
  EXPECT_EQ(replaced.count(), 2);

  // Save writes the changes to the file; Save as to another.
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kKniha), 0);
  catalogue.mark(true, true);
  action(window, "mnuUlozit")->trigger();
  // The file is read back into a separate list, so the check depends only on what Save wrote: two
  // records plus the added one.
  TNMediaList back(common.collation());
  TNMediaPujcky loans;
  ASSERT_EQ(back.load(first, "", loans), TNMediaList::ReadResult::Ok);
  EXPECT_EQ(back.count(), 3);
  fileDialogs.choose(other);
  action(window, "mnuUlozitJako")->trigger();
  EXPECT_EQ(catalogue.fileName.view(), other);
  // Three saves so far: the Save that became Save as, the plain Save, and this Save as.
  EXPECT_EQ(saved.count(), 3);

  action(window, "mnuAktualniSouborDatabaze")->trigger();
  EXPECT_EQ(messages.shown().back().title, "Cesta souboru databáze");
  // The path message names the file chosen by the latest Save as.
  EXPECT_EQ(messages.shown().back().text, "Aktuální soubor databáze: \n" + other);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Every queued file dialog choice was used.
  EXPECT_TRUE(fileDialogs.scriptUsedUp());
}

TEST_F(CatalogueCommandsTest, ColumnsDialogFromTheViewMenuMarksTheCatalogue) {
  Program program(*this);
  program.objects.catalogue.clearModified();
  // Confirming the columns page unchanged is enough to mark the catalogue.
  onPage(program.window, "Sloupce", [](DialogHost& host) { host.confirmButton()->click(); });
  action(program.window, "mnuNastaveniSloupcu")->trigger();
  EXPECT_TRUE(program.objects.catalogue.modified);
  EXPECT_TRUE(program.objects.catalogue.refreshNeeded);
}

TEST_F(CatalogueCommandsTest, AFailedSaveAtCloseLetsTheUserKeepTheProgramRunning) {
  const std::string path = writeCatalogue("filmy.dtb", 1);
  startAgainWith(path);
  Program program(*this);
  closeQuietly(program);
  auto& window = program.window;
  auto& catalogue = program.objects.catalogue;
  window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const std::string before = slurp(path);
  // This folder does not exist, so saving here fails.
  const std::string nowhere = (dir / "chybi" / "filmy.dtb").string();
  catalogue.fileName = TNString(nowhere);
  // Both the catalogue and the setting point at the unreachable path.
  program.objects.setup.setText(keys::SouborMediaList, nowhere, TNSetup::Text);
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kAudio), 0);
  catalogue.mark(true, true);
  // The settings file's write time shows whether the shutdown saved the settings.
  const auto settingsBefore = std::filesystem::last_write_time(settingsFile());

  // Ok dismisses the save error. No answers the question of whether to quit anyway.
  messages.answer(MessageAnswer::Ok);
  messages.answer(MessageAnswer::No);
  // Declining keeps the window open, with the changes still marked.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].title, "Soubor nelze uložit");
  EXPECT_EQ(messages.shown()[1].title, "Ukončit program?");
  EXPECT_EQ(messages.shown()[1].buttons, MessageButtons::YesNo);
  EXPECT_TRUE(catalogue.modified);
  EXPECT_EQ(std::filesystem::last_write_time(settingsFile()), settingsBefore) << "no shutdown yet";

  messages.clear();
  messages.answer(MessageAnswer::Ok);
  // Yes to quitting lets the close go ahead, even though the save failed again.
  messages.answer(MessageAnswer::Yes);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(messages.shown().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  // The file that was opened stays untouched, and the failed path does not exist.
  EXPECT_EQ(slurp(path), before);
  TNSetup saved;
  ASSERT_EQ(saved.load(settingsFile(), &secrets), ReadStatus::Ok);
  // The shutdown stored the settings, including the path that could not be written.
  EXPECT_EQ(saved.getText(keys::SouborMediaList).view(), nowhere);
}

TEST_F(CatalogueCommandsTest, KonecAsksToSaveAndKeepsToTheAnswerWhenTheWindowCloses) {
  const std::string path = writeCatalogue("filmy.dtb", 1);
  startAgainWith(path);
  Program program(*this);
  closeQuietly(program);
  auto& window = program.window;
  auto& catalogue = program.objects.catalogue;
  window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kAudio), 0);
  catalogue.mark(true, true);
  const std::string before = slurp(path);
  // A first start's new address book counts as modified too; only the catalogue is asked about
  // here.
  program.objects.contacts.modified = false;

  // Cancel on the save question stops the exit.
  messages.answer(MessageAnswer::Cancel);
  action(window, "mnuKonec")->trigger();
  EXPECT_TRUE(window.isVisible()) << "Cancel stops";
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení databáze");
  EXPECT_EQ(messages.shown()[0].text, "Databáze byla změněna.\nPřejete si soubor uložit?");
  EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNoCancel);

  messages.clear();
  messages.answer(MessageAnswer::No);
  action(window, "mnuKonec")->trigger();
  EXPECT_FALSE(window.isVisible());
  // After No, closing the window does not ask about the same changes again.
  EXPECT_EQ(messages.shown().size(), 1u) << "the close query asks nothing more";
  EXPECT_EQ(slurp(path), before) << "the declined changes are not saved";
}

// A second start of the real program with a file relative to its working folder: the running
// window asks about its changes as Open does and opens the file.
TEST_F(CatalogueCommandsTest, ASecondStartHandsItsFileToTheRunningWindow) {
  const std::string first = writeCatalogue("prvni.dtb", 1);
  const std::string handed = writeCatalogue("predana.dtb", 3);
  startAgainWith(first);
  const auto runtime = dir / "runtime";
  std::filesystem::create_directories(runtime);
  // Owner-only permissions, as a runtime folder for the instance lock is expected to have.
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  platform::SingleInstance instance(QString::fromStdString(runtime.string()));
  // This process holds the single instance, so the started program finds it running and hands its
  // file over.
  ASSERT_TRUE(instance.acquire());
  Program program(*this);
  closeQuietly(program);
  // Lets the window receive files handed over through the held instance.
  acceptHandOvers(instance, program.window);
  auto& catalogue = program.objects.catalogue;
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kAudio), 0);
  catalogue.mark(true, true);

  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The second program shares the runtime folder with the first, so it can find the first. It gets
  // its own data folder, whose absence is checked afterwards.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((dir / "second").string()));
  second.setProcessEnvironment(env);
  // The relative file name given to the second start resolves against this working folder.
  second.setWorkingDirectory(QString::fromStdString((dir / "files").string()));
  // No to the save question the running window asks before opening the handed file.
  messages.answer(MessageAnswer::No);
  second.start(QStringLiteral(VELMORA_EXECUTABLE), {QStringLiteral("predana.dtb")});
  ASSERT_TRUE(second.waitForStarted());
  EXPECT_TRUE(waitFor([&] { return catalogue.fileName.view() == handed; }))
      << catalogue.fileName.str();
  // The wait above may have seen it end already.
  ASSERT_TRUE(second.state() == QProcess::NotRunning || second.waitForFinished(15000));
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_FALSE(std::filesystem::exists(dir / "second")) << "the second start touches no file";

  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení databáze");
  EXPECT_EQ(catalogue.count(), 3);
  EXPECT_FALSE(catalogue.modified);
  // The handed file becomes the catalogue, and the start setting now names it.
  EXPECT_EQ(program.objects.setup.getText(keys::SouborMediaList).view(), handed);
}

// The catalogue is never replaced under an open dialog or menu: the file waits until they close.
TEST_F(CatalogueCommandsTest, AHandedOverFileWaitsForTheOpenDialogs) {
  const std::string first = writeCatalogue("prvni.dtb", 1);
  const std::string handed = writeCatalogue("predana.dtb", 3);
  startAgainWith(first);
  Program program(*this);
  closeQuietly(program);
  auto& window = program.window;
  auto& catalogue = program.objects.catalogue;
  window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  bool waited = false;
  // The timer that checks whether a handed-over file can be opened yet.
  auto* handOver = window.findChild<QTimer*>(QStringLiteral("timerPredanySoubor"));
  ASSERT_NE(handOver, nullptr);
  QSignalSpy looked(handOver, &QTimer::timeout);
  onPage(window, "OProgramu", [&](DialogHost& host) {
    // Both hand-overs arrive while the About page is open; only the second one is kept.
    window.fileCommands().openHandedOver(file("chybi.dtb"));
    window.fileCommands().openHandedOver(handed);  // the latest one counts
    // Looked at twice, and left waiting both times.
    EXPECT_TRUE(QTest::qWaitFor([&] { return looked.count() >= 2; }, 5000));
    waited = catalogue.fileName.view() == first && messages.shown().empty();
    messages.answer(MessageAnswer::No);  // the shown window may have fitted its columns
    host.reject();
  });
  // Opens the About page. The step above runs while the page is open, and rejecting the page lets
  // the waiting file through.
  window.dialogs().open("OProgramu", 0, 0);
  EXPECT_TRUE(waited) << "nothing opened while the dialog was open";
  EXPECT_TRUE(waitFor([&] { return catalogue.fileName.view() == handed; }));
  for (const auto& shown : messages.shown()) {
    // No message mentions the first handed-over file, because it was never tried.
    EXPECT_EQ(shown.text.find("chybi.dtb"), std::string::npos) << "the earlier file was not tried";
  }
  EXPECT_EQ(catalogue.count(), 3);
}

// A file that turns out unusable never empties the window: the catalogue that was open, its
// file, its changes, the status bar and "Cesta aktuálního souboru databáze" stay as they were,
// whether the file came through Otevřít or from a second start, and when its password is not
// given.
TEST_F(CatalogueCommandsTest, AFailedOpenLeavesTheOpenCatalogueAsItWas) {
  // Two records of its own, and different files for each way an open can fail.
  const std::string own = writeCatalogue("vlastni.dtb", 2);
  const std::string good = writeCatalogue("dobry.dtb", 1);
  std::string version3 = slurp(good);
  version3[15] = 3;
  std::ofstream(file("v3.dtb"), std::ios::binary) << version3;
  std::ofstream(file("cizi.dtb"), std::ios::binary) << "Tohle neni katalog.";
  std::ofstream(file("poskozeny.dtb"), std::ios::binary) << slurp(good) << "navic";
  const std::string locked = writeCatalogue("tajne.dtb", 4, "Heslo1");
  startAgainWith(own);
  Program program(*this);
  closeQuietly(program);
  auto& window = program.window;
  auto& objects = program.objects;
  auto& catalogue = objects.catalogue;
  window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(catalogue.count(), 2);
  // An unsaved change, shown in the list and the status bar.
  const std::int32_t added = catalogue.addRecord(TNMediaItem::kKniha);
  ASSERT_GE(added, 0);
  const TNString title(std::string_view("Nov\xE1 kniha"));  // code page 1250
  catalogue.record(added).Nazev = title;
  catalogue.mark(true, true);
  // Tells the window about the change, so the status bar shows three records.
  emit window.fileCommands().catalogueChanged();
  auto* status = window.findChild<QLabel*>(QStringLiteral("labelStatusText"));
  ASSERT_NE(status, nullptr);
  ASSERT_TRUE(waitFor([&] { return status->text().contains(QStringLiteral("Celkem: 3")); }))
      << status->text().toStdString();
  const QString statusBefore = status->text();
  const QString captionBefore = window.windowTitle();
  // Counts replacements of the catalogue; every case must leave it at zero.
  QSignalSpy replaced(&window.fileCommands(), &CatalogueFileCommands::catalogueReplaced);

  const std::string wrongVersion = " je chybné verze.";
  const std::string damaged = " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.";
  struct Case {
    const char* name;
    bool handedOver;     // by a second start, else Soubor - Otevřít
    std::string ending;  // of the message; empty: the password page, left without a password
  };
  for (const Case& c : {
           Case{"poskozeny.dtb", false, damaged},
           Case{"cizi.dtb", false, wrongVersion},
           Case{"v3.dtb", false, wrongVersion},
           Case{"tajne.dtb", false, ""},
           Case{"poskozeny.dtb", true, damaged},
           Case{"cizi.dtb", true, wrongVersion},
           Case{"tajne.dtb", true, ""},
       }) {
    SCOPED_TRACE(std::string(c.name) + (c.handedOver ? " handed over" : " opened"));
    messages.clear();
    const std::string path = file(c.name);
    // No to the question about saving the changes, asked before each open.
    messages.answer(MessageAnswer::No);  // do not save the changes first
    bool prompted = false;
    if (c.ending.empty()) {
      // For the protected file, the password page is closed without a password, and Yes confirms
      // giving up.
      onPage(window, "ZadatHesloDatabaze", [&](DialogHost& host) {
        prompted = true;
        messages.answer(MessageAnswer::Yes);  // close it without the password
        host.closeButton()->click();
      });
    }
    if (c.handedOver) {
      window.fileCommands().openHandedOver(path);
    } else {
      fileDialogs.choose(path);
      action(window, "mnuOtevrit")->trigger();
    }
    // The case is over when both messages have been shown, no dialog is open, no password is
    // pending and the password timer has stopped. Some of these steps run later through timers.
    ASSERT_TRUE(waitFor([&] {
      return messages.shown().size() == 2 && window.dialogs().count() == 0 &&
             !program.document.passwordPending() &&
             !window.fileCommands().passwordTimer()->isActive();
    })) << messages.shown().size();
    EXPECT_EQ(messages.shown()[0].title, "Uložení databáze");
    if (c.ending.empty()) {
      EXPECT_TRUE(prompted);
      EXPECT_EQ(messages.shown()[1].title, "Heslo nezadáno");
      // This question differs from the one at start: here the current catalogue stays open instead
      // of a new one being created.
      EXPECT_EQ(messages.shown()[1].text,
                "Zavřením tohoto okna bez zadání hesla zrušíte otevírání vybraného souboru a "
                "zůstane otevřena dosavadní databáze.\nPříkazem v menu Soubor - Otevřít budete "
                "moci také otevřít jinou databázi.\nOpravdu si přejete zavřít toto okno?");
    } else {
      EXPECT_EQ(messages.shown()[1].title, "Soubor nelze otevřít");
      // Comparing from position 0 checks that the message starts with the file's path and the
      // expected ending; the message may continue after that.
      EXPECT_EQ(messages.shown()[1].text.rfind("Soubor " + path + c.ending, 0), 0u)
          << messages.shown()[1].text;
    }

    ASSERT_EQ(catalogue.count(), 3);
    // The unsaved record is still there with its title, so the catalogue was not reloaded.
    EXPECT_EQ(catalogue.record(added).Nazev, title);
    EXPECT_EQ(catalogue.fileName.view(), own);
    EXPECT_TRUE(catalogue.modified);
    EXPECT_EQ(objects.setup.getText(keys::SouborMediaList).view(), own);
    EXPECT_EQ(replaced.count(), 0);
    EXPECT_EQ(status->text(), statusBefore);
    // The status bar and window title are exactly as they were before the case.
    EXPECT_EQ(window.windowTitle(), captionBefore);
    EXPECT_EQ(window.dialogs().count(), 0) << "no properties page of a new catalogue";
    messages.clear();
    action(window, "mnuAktualniSouborDatabaze")->trigger();
    ASSERT_EQ(messages.shown().size(), 1u);
    // The path message still names the catalogue's own file.
    EXPECT_EQ(messages.shown()[0].text, "Aktuální soubor databáze: \n" + own);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // All queued file dialog choices were used by the Open commands.
  EXPECT_TRUE(fileDialogs.scriptUsedUp());
}

}  // namespace
}  // namespace velmora::ui
