// The main window's record commands: new and edit record, the Databáze menu, the quick buttons,
// the side bar's record buttons and the Nápověda items, on the real window.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "cataloguefixture.h"

#include "core/app/settingkeys.h"
#include "core/listview/recordcommands.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialogcontext.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/dialogpage.h"
#include "ui/mainwindow/cataloguecommands.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguelistmodel.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/catalogueview.h"

namespace velmora::ui {
namespace {

// Record kinds as the catalogue stores them; expected openings are compared against these values.
constexpr std::int32_t kAudio = TNMediaItem::kAudio;
constexpr std::int32_t kVideo = TNMediaItem::kVideo;
constexpr std::int32_t kKniha = TNMediaItem::kKniha;
// Page names as they appear in openings. kEditor opens for new and edited records, and kChoice is
// the page with the btn5Zaznam kind buttons.
constexpr const char* kEditor = "ZaznamAudioVideoKniha";
constexpr const char* kChoice = "PridatZaznam";

using Rows = std::vector<std::string>;

// Openings list every page opened as page name, record index and kind, in order. standIn pages
// record an opening instead of showing, or run the given function.
class RecordCommandsWindowTest : public testing_support::CatalogueFixture {
 protected:
  using Opening = testing_support::PageOpening;
  using Openings = std::vector<Opening>;

  void activate() {
    program->window.activateWindow();
    // A failed activation ends only this helper, but the next key click would then miss the window
    // and fail its own check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->window));
  }
  TNGlobal& global() { return program->objects.global; }
  QString previewTitle() { return child<QLabel>("labelNahledNazev")->text(); }
  void doubleClick(QPoint at) {
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  // The centre of a shown row in viewport coordinates, for real mouse clicks.
  QPoint rowCentre(int row) { return list()->visualRect(view().model().index(row)).center(); }
  // Adds a record the way the editor does, while the search may walk the records.
  TNMediaItem& addWhileShown(std::int32_t kind, const char* title) {
    // The lock lives until noSearch leaves scope, which is after the add returns the record.
    const RecordGuard::StructureLock noSearch = program->objects.recordGuard.lockStructure();
    return add(kind, title);
  }
};

TEST_F(RecordCommandsWindowTest, NewRecordChoosesTheKindOnItsPageFromTheKeyboard) {
  add(kAudio, "Album");
  refresh();
  showWindow();
  activate();
  standIn(kEditor);

  struct Case {
    std::vector<Qt::Key> keys;
    std::int32_t kind;  // 0: the page closed without a choice
  };
  // Return takes the focused first button, audio. Focus does not wrap: three Downs stop on the
  // third button and one Up gives video. Up on the first button stays there, and Tab then moves to
  // the second. Escape closes without a choice.
  for (const Case& c :
       {Case{{Qt::Key_Return}, kAudio}, Case{{Qt::Key_Down, Qt::Key_Return}, kVideo},
        Case{{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, kKniha},
        Case{{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, kVideo},
        Case{{Qt::Key_Up, Qt::Key_Tab, Qt::Key_Space}, kVideo}, Case{{Qt::Key_Escape}, 0}}) {
    SCOPED_TRACE(::testing::PrintToString(c.kind));
    openings.clear();
    // Left over from before: the command starts from no choice.
    global().chosenRecordKind = kKniha;
    // Runs when the kind page appears, checks that the first button has the focus, then sends each
    // key to whatever holds the focus at that moment.
    whenDialogShown([&c](DialogHost& host) {
      EXPECT_EQ(host.pageName(), kChoice);
      auto* first = host.findChild<QPushButton*>(QStringLiteral("btn5Zaznam1"));
      ASSERT_NE(first, nullptr);
      EXPECT_TRUE(first->hasFocus());
      for (const Qt::Key key : c.keys) {
        QTest::keyClick(host.focusWidget(), key);
      }
    });
    activate();  // shortcuts work in the active window, which the last dialog may have left
    QTest::keyClick(list(), Qt::Key_F2);
    if (c.kind == 0) {
      EXPECT_TRUE(openings.empty());
    } else {
      // A new record opens the editor with index -1 and the chosen kind.
      EXPECT_EQ(openings, (Openings{{kEditor, -1, c.kind}}));
    }
  }
}

// The whole way of a new record on the real pages, from the keyboard alone.
TEST_F(RecordCommandsWindowTest, AKeyboardUserAddsAFilmThatTheListShowsAndASaveKeeps) {
  add(kAudio, "Album");
  refresh();
  showWindow();
  activate();
  // Keys go where the dialog has its focus.
  const auto type = [](QWidget* window, const QString& text) {
    for (const char32_t codePoint : text.toUcs4()) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&codePoint, 1));
      QApplication::sendEvent(window->focusWidget(), &press);
    }
  };
  // The editor's handler is registered inside the choice handler, so it waits for the next dialog,
  // the editor that the choice opens.
  whenDialogShown([&](DialogHost& choice) {
    EXPECT_EQ(choice.pageName(), kChoice);
    whenDialogShown([&](DialogHost& editor) {
      EXPECT_EQ(editor.pageName(), kEditor);
      EXPECT_EQ(editor.windowTitle(), QStringLiteral("Přidat nový video záznam"));
      // The three fields in tab order are title, original title and interpreter, as the reread
      // record confirms.
      type(&editor, QStringLiteral("Obecná škola"));
      QTest::keyClick(editor.focusWidget(), Qt::Key_Tab);
      type(&editor, QStringLiteral("The Elementary School"));
      QTest::keyClick(editor.focusWidget(), Qt::Key_Tab);
      type(&editor, QStringLiteral("Jan Svěrák"));
      QTest::keyClick(editor.focusWidget(), Qt::Key_Return);
    });
    // Down then Return picks the second kind, video, as the window title checked above shows.
    QTest::keyClick(choice.focusWidget(), Qt::Key_Down);
    QTest::keyClick(choice.focusWidget(), Qt::Key_Return);
  });
  QTest::keyClick(list(), Qt::Key_F2);

  // Return in the editor closed it and left no dialog open.
  EXPECT_EQ(program->window.dialogs().count(), 0);
  EXPECT_EQ(rows(), (Rows{"Album", "Obecná škola"}));
  ASSERT_EQ(catalogue().count(), 2);
  activate();
  // Ctrl+S writes the catalogue and clears the modified flag.
  QTest::keyClick(list(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(catalogue().modified);

  // Reads the saved file into a fresh list, to show that the typed fields and the ID reached the
  // disk.
  TNMediaList reread(program->objects.common.collation());
  TNMediaPujcky loans;
  ASSERT_EQ(reread.load(dir / "filmy.dtb", "", loans), TNMediaList::ReadResult::Ok);
  ASSERT_EQ(reread.count(), 2);
  const TNMediaItem& film = reread.record(1);
  EXPECT_EQ(film.Typ, kVideo);
  ASSERT_NE(film.video(), nullptr);
  EXPECT_EQ(fromCp1250(film.Nazev), QStringLiteral("Obecná škola"));
  EXPECT_EQ(fromCp1250(film.PuvodniNazev), QStringLiteral("The Elementary School"));
  EXPECT_EQ(fromCp1250(film.Interpret), QStringLiteral("Jan Svěrák"));
  EXPECT_EQ(film.ID, catalogue().record(1).ID);
}

TEST_F(RecordCommandsWindowTest, KindPageShowsItsChoices) {
  showWindow();
  QStringList captions;
  QString prompt;
  whenDialogShown([&](DialogHost& host) {
    // The kind page has no confirm button: choosing a kind closes it.
    EXPECT_FALSE(host.confirmButton()->isVisible());
    for (const char* name : {"btn5Zaznam1", "btn5Zaznam2", "btn5Zaznam3"}) {
      if (auto* button = host.findChild<QPushButton*>(QString::fromLatin1(name))) {
        captions << button->text();
      }
    }
    for (const QLabel* label : host.page()->findChildren<QLabel*>()) {
      prompt += label->text();
    }
    // A click on a button chooses as the keys do.
    host.findChild<QPushButton*>(QStringLiteral("btn5Zaznam3"))->click();
  });
  standIn(kEditor);
  action("mnuDBNovyZaznam")->trigger();
  EXPECT_EQ(captions,
            QStringList({QStringLiteral("HUDBA - Audio CD a DVD, MP3, audiokazety a gramodesky"),
                         QStringLiteral("VIDEO - Filmy na DVD či CD, seriály, domácí video..."),
                         QStringLiteral("KNIHA - Knihy, časopisy, noviny...")}));
  EXPECT_EQ(prompt, QStringLiteral("Kliknutím vyberte typ přidávaného záznamu:"));
  // The click on the third button opened the editor for a new kKniha record.
  EXPECT_EQ(openings, (Openings{{kEditor, -1, kKniha}}));
}

TEST_F(RecordCommandsWindowTest, DirectCommandsAndSideBarButtonsSkipTheChoice) {
  showWindow();
  activate();
  standIn(kEditor);
  standIn(kChoice);
  // Builds Ctrl plus a keypad digit, the shortcut form the three direct commands carry.
  const auto keypad = [](Qt::Key digit) {
    return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, digit));
  };
  EXPECT_EQ(action("mnuDBNovyAudio")->shortcut(), keypad(Qt::Key_1));
  EXPECT_EQ(action("mnuDBNovyVideo")->shortcut(), keypad(Qt::Key_2));
  EXPECT_EQ(action("mnuDBNovyKniha")->shortcut(), keypad(Qt::Key_3));

  struct Case {
    std::function<void()> run;
    std::int32_t kind;
  };
  const Case cases[] = {
      {[this] { action("mnuDBNovyVideo")->trigger(); }, kVideo},
      {[this] { action("mnuDBNovyKniha")->trigger(); }, kKniha},
      {[this] { QTest::keyClick(list(), Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier); },
       kAudio},
      {[this] { QTest::keyClick(list(), Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier); },
       kKniha},
      // Keyboards without a keypad, and desktops that drop the keypad flag.
      {[this] { QTest::keyClick(list(), Qt::Key_2, Qt::ControlModifier); }, kVideo},
      {[this] { child<QToolButton>("btn2PridatAudio")->click(); }, kAudio},
      {[this] { child<QToolButton>("btn2PridatVideo")->click(); }, kVideo},
      {[this] { child<QToolButton>("btn2PridatKnihu")->click(); }, kKniha},
  };
  // None of these goes through kChoice: each opens the editor at once with its own kind and index
  // -1.
  for (const Case& c : cases) {
    openings.clear();
    activate();
    c.run();
    EXPECT_EQ(openings, (Openings{{kEditor, -1, c.kind}}));
  }
  EXPECT_EQ(child<QToolButton>("btn2PridatKnihu")->text(), QStringLiteral("Přidat novou Knihu"));
}

TEST_F(RecordCommandsWindowTest, EditOpensTheCurrentRecordAtItsPositionWithItsKind) {
  add(kKniha, "Cizinec");  // position 0, shown third
  add(kAudio, "Album");    // position 1, shown first
  add(kVideo, "Bubáci");   // position 2, shown second
  refresh();
  showWindow();
  activate();
  standIn(kEditor);
  standIn(kChoice);
  ASSERT_EQ(rows(), (Rows{"Album", "Bubáci", "Cizinec"}));

  // select works on shown rows, sorted by title, so row 2 is Cizinec at position 0. The five edits
  // give positions 0, 1, 2, 0 and 1 with their kinds.
  select(2, {2});
  action("mnuDBUpravitZaznam")->trigger();
  select(0, {0});
  QTest::keyClick(list(), Qt::Key_Return);
  doubleClick(rowCentre(1));
  select(2, {2});
  child<QMenu>("popupMediaList")
      ->findChild<QAction*>(QStringLiteral("pmnuDBUpravitZaznam"))
      ->trigger();
  select(0, {0});
  child<QToolButton>("btn2UpravitZaznam")->click();
  EXPECT_EQ(openings, (Openings{{kEditor, 0, kKniha},
                                {kEditor, 1, kAudio},
                                {kEditor, 2, kVideo},
                                {kEditor, 0, kKniha},
                                {kEditor, 1, kAudio}}));

  // Below the last row there is no current record: a double click adds one.
  openings.clear();
  // 20 pixels below the last row is empty list area, so the double click opens kChoice instead.
  doubleClick(QPoint(10, list()->visualRect(view().model().index(2)).bottom() + 20));
  EXPECT_EQ(openings, (Openings{{kChoice, 0, 0}}));
  openings.clear();
  // After that click there is no current record, so both Return and the direct edit call do
  // nothing.
  QTest::keyClick(list(), Qt::Key_Return);
  page().commands().recordEdits().editCurrentRecord();
  EXPECT_TRUE(openings.empty()) << "nothing to edit";
}

TEST_F(RecordCommandsWindowTest, EditCommandsAreAvailableExactlyWithACurrentRecord) {
  add(kAudio, "Album");
  refresh();
  showWindow();
  QAction* edit = action("mnuDBUpravitZaznam");
  QAction* popupEdit =
      child<QMenu>("popupMediaList")->findChild<QAction*>(QStringLiteral("pmnuDBUpravitZaznam"));
  auto* button = child<QToolButton>("btn2UpravitZaznam");
  // The grey painted for the disabled button's text; enabled text is black.
  const QColor grey(0xC0, 0xC0, 0xC0);
  const auto expectAvailable = [&](bool available) {
    EXPECT_EQ(edit->isEnabled(), available);
    EXPECT_EQ(popupEdit->isEnabled(), available);
    EXPECT_EQ(button->isEnabled(), available);
    // The colour the button's text is painted with in its present state.
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), available ? QColor(Qt::black) : grey);
    EXPECT_TRUE(action("mnuDBNovyZaznam")->isEnabled());
  };

  select(0, {0});
  expectAvailable(true);
  // Tab 3 has no rows here, so there is no current record. All three edit commands switch off,
  // while the new-record item stays on.
  tabs()->setCurrentIndex(3);  // nothing found, no row
  expectAvailable(false);
  tabs()->setCurrentIndex(0);
  expectAvailable(true);

  // The pop-up opens with what the press left: no record below the rows.
  clickRow(0, Qt::RightButton);
  auto* menu = child<QMenu>("popupMediaList");
  EXPECT_TRUE(menu->isVisible());
  expectAvailable(true);
  menu->close();
  // A right click below the rows clears the current record before the menu opens, so the menu's
  // edit item is disabled.
  QTest::mouseClick(list()->viewport(), Qt::RightButton, Qt::NoModifier,
                    QPoint(10, list()->visualRect(view().model().index(0)).bottom() + 20));
  EXPECT_TRUE(menu->isVisible());
  expectAvailable(false);
  menu->close();
}

TEST_F(RecordCommandsWindowTest, FullCatalogueTakesNoNewRecord) {
  showWindow();
  activate();
  standIn(kEditor);
  standIn(kChoice);
  // The rows shown stay those of the empty catalogue: only the count matters here.
  ASSERT_TRUE(catalogue().resize(recordcommands::kCapacity - 1));
  QTest::keyClick(list(), Qt::Key_F2);
  EXPECT_EQ(openings, (Openings{{kChoice, 0, 0}})) << "one record below the capacity";
  EXPECT_TRUE(messages.shown().empty());

  openings.clear();
  (void)catalogue().addRecord(kAudio);
  ASSERT_EQ(catalogue().count(), recordcommands::kCapacity);
  activate();
  // All three ways of adding are refused, each with its own message, and no page opens.
  QTest::keyClick(list(), Qt::Key_F2);
  action("mnuDBNovyVideo")->trigger();
  child<QToolButton>("btn2PridatKnihu")->click();
  EXPECT_TRUE(openings.empty());
  ASSERT_EQ(messages.shown().size(), 3u);
  for (const auto& shown : messages.shown()) {
    EXPECT_EQ(shown.title, "Nelze přidat další záznam");
    EXPECT_EQ(shown.text,
              "Nelze přidat další záznam, databáze je plná!\nMaximální počet záznamů je "
              "100000.\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou "
              "podporu.");
    EXPECT_EQ(shown.icon, MessageIcon::Information);
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
  }
}

TEST_F(RecordCommandsWindowTest, ListIsRebuiltOnlyAfterTheEditorSavedARecord) {
  add(kAudio, "Beta");
  add(kVideo, "Gama");
  refresh();
  showWindow();
  select(0, {0});
  EXPECT_EQ(previewTitle(), QStringLiteral("Beta"));

  // Closed without a save: whatever the flag said before, the rows are not rebuilt.
  global().recordSaved = true;
  standIn(kEditor, [this](const DialogContext&) { addWhileShown(kKniha, "Alfa"); });
  action("mnuDBNovyKniha")->trigger();
  EXPECT_EQ(rows(), (Rows{"Beta", "Gama"}));
  // The command cleared recordSaved after the editor closed.
  EXPECT_FALSE(global().recordSaved);

  // Saved: every tab is rebuilt and the preview shows the current row's record as it is now.
  standIn(kEditor, [this](const DialogContext& opened) {
    // Renames the edited record and sets NaSeznamuPrani on it, adds a second record with the same
    // flag, then reports a save.
    TNMediaItem& record = catalogue().record(opened.index);
    record.Nazev = toCp1250(QStringLiteral("Delta"));
    record.NaSeznamuPrani = 1;
    addWhileShown(kAudio, "Beta 2").NaSeznamuPrani = 1;
    opened.global().recordSaved = true;
  });
  action("mnuDBUpravitZaznam")->trigger();
  // Alfa, added earlier without a rebuild, appears only now. Delta and Beta 2 carry NaSeznamuPrani
  // and are no longer on tab 0.
  EXPECT_EQ(rows(), (Rows{"Alfa", "Gama"}));
  EXPECT_EQ(view().currentRow(), 0);
  // After the rebuild the preview follows the record of row 0.
  EXPECT_EQ(previewTitle(), QStringLiteral("Alfa"));
  tabs()->setCurrentIndex(1);
  EXPECT_EQ(rows(), (Rows{"Beta 2", "Delta"})) << "the wish list was rebuilt too";
}

TEST_F(RecordCommandsWindowTest, DatabaseMenuOpensTheCataloguePages) {
  refresh();
  showWindow();
  activate();

  // The lend item repeats the preview's lend button.
  const QString lendCaption = child<QPushButton>("btnPujcitVratit")->text();
  EXPECT_EQ(lendCaption, QStringLiteral("Půjčit / Vrátit"));
  QStringList items;
  // Separators are skipped, so only the captions are compared.
  for (const QAction* item : child<QMenu>("mnuDatabaze")->actions()) {
    if (!item->isSeparator()) {
      items << item->text();
    }
  }
  EXPECT_EQ(
      items,
      QStringList(
          {QStringLiteral("Přidat nový záznam..."), QStringLiteral("Přidat nový záznam přímo"),
           QStringLiteral("Upravit záznam / Detail..."), QStringLiteral("Duplikovat záznam..."),
           QStringLiteral("Vymazat záznam..."), QStringLiteral("Obnovit vymazaný záznam..."),
           QStringLiteral("Přehled půjček..."), lendCaption, QStringLiteral("Kategorie..."),
           QStringLiteral("Klíčová slova..."), QStringLiteral("Vlastnosti...")}));

  standIn("Kategorie");
  standIn("KlicovaSlova");
  action("mnuDBKategorie")->trigger();
  action("mnuDBKlicovaSlova")->trigger();
  // Both pages open with record index 0 and kind 0.
  EXPECT_EQ(openings, (Openings{{"Kategorie", 0, 0}, {"KlicovaSlova", 0, 0}}));

  // Alt+Enter: the properties of the open catalogue; a new name shows in the list's heading.
  std::string shown;
  whenDialogShown([&shown](DialogHost& host) {
    shown = host.pageName();
    auto* name = host.findChild<QLineEdit*>(QStringLiteral("edit9Nazev"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Půjčovna u Nováků"));
    host.confirmButton()->click();
  });
  activate();
  // Alt+Return opens the catalogue properties page; confirming the new name updates the heading
  // label.
  QTest::keyClick(list(), Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(shown, "VlastnostiDatabaze");
  EXPECT_EQ(child<QLabel>("label2Nadpis")->text(), QStringLiteral("Půjčovna u Nováků"));
}

TEST_F(RecordCommandsWindowTest, HomepageOpensWithTheReferrerAndTheHiddenHelpItemsStayQuiet) {
  showWindow();
  activate();
  program->objects.setup.setText(keys::Homepage, "http://www.orvanta.cz/velmora/", TNSetup::Text);
  program->objects.program.referrerCode = "4711";
  // Ctrl+H opens the stored homepage with the referrer appended as ?rf=4711.
  QTest::keyClick(list(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(desktop.addresses,
            (std::vector<std::string>{"http://www.orvanta.cz/velmora/?rf=4711"}));

  QAction* guide = action("mnuUzivatelskaPrirucka");
  QAction* questions = action("mnuCastoKladeneDotazy");
  EXPECT_FALSE(guide->isVisible());
  EXPECT_FALSE(questions->isVisible());
  EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(questions->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
  // Both help shortcuts are assigned but their items are hidden; the counts below show they open
  // neither an address nor a dialog.
  QTest::keyClick(list(), Qt::Key_F1);
  QTest::keyClick(list(), Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(desktop.addresses.size(), 1u);
  EXPECT_EQ(program->window.dialogs().count(), 0);
}

TEST_F(RecordCommandsWindowTest, QuickButtonsRunTheirCommandsAndLeaveTheFocusWhereItWas) {
  showWindow();
  activate();
  const auto button = [this](const char* name) { return child<QToolButton>(name); };
  EXPECT_EQ(button("btnFastNovyZaznam")->toolTip(),
            QStringLiteral("Přidat nový záznam do databáze"));
  EXPECT_EQ(button("btnFastNapoveda")->toolTip(), QStringLiteral("Uživatelská příručka"));
  EXPECT_EQ(button("btnFastVyjmout")->toolTip(), QStringLiteral("Vyjmout"));

  auto* phrase = child<QLineEdit>("editHledat");
  phrase->setText(QStringLiteral("kopretina"));
  phrase->setFocus();
  // Selects the first four characters, kopr, so the cut, paste, copy and delete below can be
  // traced.
  phrase->setSelection(0, 4);
  const auto click = [&](const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); };
  const auto clickKeepingFocus = [&](const char* name) {
    click(name);
    EXPECT_EQ(QApplication::focusWidget(), phrase) << name;
  };
  // Cutting kopr from kopretina leaves etina and puts kopr on the clipboard.
  clickKeepingFocus("btnFastVyjmout");
  EXPECT_EQ(phrase->text(), QStringLiteral("etina"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kopr"));
  // Position 5 is the end of etina, so pasting kopr gives etinakopr.
  phrase->setCursorPosition(5);
  clickKeepingFocus("btnFastVlozit");
  EXPECT_EQ(phrase->text(), QStringLiteral("etinakopr"));
  phrase->setSelection(0, 5);
  clickKeepingFocus("btnFastKopirovat");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("etina"));
  // Delete removes the still-selected etina and leaves kopr.
  clickKeepingFocus("btnFastOdstranit");
  EXPECT_EQ(phrase->text(), QStringLiteral("kopr"));
  clickKeepingFocus("btnFastNapoveda");
  // The help button, like F1, opens no address.
  EXPECT_TRUE(desktop.addresses.empty());

  standIn(kChoice);
  standIn("VlastnostiDatabaze");
  click("btnFastNovyZaznam");
  EXPECT_EQ(openings, (Openings{{kChoice, 0, 0}}));

  // Save writes filmy.dtb into the test folder.
  click("btnFastUlozit");
  EXPECT_TRUE(std::filesystem::exists(dir / "filmy.dtb"));
  click("btnFastOtevrit");  // the file dialog is cancelled
  EXPECT_EQ(fileDialogs.asked().size(), 1u);
  click("btnFastNovy");
  EXPECT_EQ(openings.back(), (Opening{"VlastnostiDatabaze", 0, 0})) << "a new catalogue";
  EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace velmora::ui
