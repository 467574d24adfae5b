/*
 * Drives the record editor window through its host and checks what it shows, what it refuses and
 * what it writes back into the catalogue. Each test builds records in the fixture's catalogue,
 * then opens the editor through the dialog manager. A step registered beforehand runs while the
 * window is shown, and that step must close the window itself. Messages, opened addresses, file
 * choices, the clock and a local test service are all fake objects from the fixture, so the checks
 * read them directly. Stored records are compared by their serialized bytes, with the change time
 * left out.
 */
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/base/binarywriter.h"
#include "core/catalogue/coverstore.h"
#include "core/online/recordfill.h"
#include "dialogfixture.h"
#include "generator/cataloguegenerator.h"
#include "platform/qtimagecodec.h"
#include "platform/testpictures.h"
#include "support/testservice.h"
#include "ui/common/shadowedlabel.h"
#include "ui/common/text.h"
#include "ui/dialogs/record/recordeditorpage.h"
#include "ui/dialogs/titleband.h"
#include "ui/support/slowrequest.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;
using testing_support::ProbePage;

// Page name the dialog manager is asked to open in every test of this suite.
constexpr const char* kEditor = "ZaznamAudioVideoKniha";

// Code page 1250 bytes of a UTF-8 text.
TNString cp(const char* utf8) {
  // The catalogue keeps texts as code page 1250 bytes, so test values are converted before they
  // are stored or compared with record fields.
  return toCp1250(QString::fromUtf8(utf8));
}

// Each test starts from an emptied catalogue whose file name points into the test folder. The
// fixed clock gives change times and new cover file names known values.
class RecordEditorTest : public DialogFixture {
 protected:
  RecordEditorTest() {
    // The reset is given the fixture's clock, and the clock is then set to the moment the tests
    // reason from.
    EXPECT_TRUE(catalogue().reset(clock));
    catalogue().fileName = TNString((dir / "sbirka.dtb").string());
    clock.set({2024, 5, 20, 9, 30, 0, 0});
  }

  TNMediaList& catalogue() { return objects.catalogue; }

  // Adds a record of the given kind and names it; a negative position would mean the catalogue
  // refused the record, which fails the test but still goes on to index it.
  TNMediaItem& addRecord(std::int32_t kind, const char* title) {
    const std::int32_t position = catalogue().addRecord(kind);
    EXPECT_GE(position, 0);
    TNMediaItem& record = catalogue().record(position);
    record.Nazev = cp(title);
    return record;
  }

  // Opens the editor on a record (or -1 for a new one) and runs the step inside it; the step
  // must close the window.
  void onEditor(std::int32_t index, std::int32_t kind, std::function<void(DialogHost&)> step) {
    // Level 0 is the outermost window; nested windows opened from the editor are registered with
    // level 1 in later tests.
    whenShown(0, std::move(step));
    // Runs the editor for the record at this index and kind; the step runs while it is shown.
    manager().open(kEditor, index, kind);
    // No window may remain open, which holds only if the step closed the editor.
    EXPECT_EQ(manager().count(), 0);
  }

  static RecordEditorPage& page(DialogHost& host) {
    // The host's page is known to be the record editor because only kEditor is opened through
    // onEditor.
    return *static_cast<RecordEditorPage*>(host.page());
  }
  // The captions of the tabs the record's kind shows, in their order.
  static std::vector<std::string> shownTabs(DialogHost& host) {
    std::vector<std::string> captions;
    QTabWidget* tabs = page(host).tabs();
    for (int i = 0; i < tabs->count(); ++i) {
      // A tab that is hidden or disabled fails here, so the caption list holds just the tabs the
      // kind really shows.
      EXPECT_TRUE(tabs->isTabVisible(i) && tabs->isTabEnabled(i));
      captions.push_back(tabs->tabText(i).toStdString());
    }
    return captions;
  }
  // Moves the focus from a field to another, which leaves the first one.
  static void leave(QWidget* field, QWidget* next) {
    // Focusing the field first makes the second focus change a real departure, which is what runs
    // the editor's checks on leaving a field.
    field->setFocus(Qt::OtherFocusReason);
    next->setFocus(Qt::TabFocusReason);
  }
  static void replaceText(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    // Clearing through a key press and then typing key by key means the field's key handling sees
    // every character, unlike setText.
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
  }

  [[nodiscard]] std::string lastText() const {
    // Empty when no message was shown, so a comparison with an expected text then fails plainly.
    return messages.shown().empty() ? std::string() : messages.shown().back().text;
  }

  // The record as the file keeps it, with the moment of the last change left out.
  static std::vector<std::uint8_t> storedForm(const TNMediaItem& record) {
    TNMediaItem copy;
    // Copied so the change time can be cleared without touching the record in the catalogue.
    EXPECT_TRUE(copy.copyFrom(record, true));
    // Two records written at different moments would otherwise differ only in this stamp.
    copy.Zmeneno = TNDatumCas{};
    MemoryWriter out;
    // Written in the file's current format, so the bytes match what saving the catalogue would put
    // on disk.
    EXPECT_TRUE(copy.write(out, TNMediaList::kFormatVersion));
    return out.bytes();
  }
};

TEST_F(RecordEditorTest, EachKindShowsItsTextsAndTabs) {
  struct Case {
    std::int32_t kind;
    const char* caption;
    const char* label;
    const char* author;
    const char* search;
    const char* searchHint;
    const char* seenLabel;
    const char* seen;
    std::vector<std::string> tabs;
  };
  // Kinds 1, 2 and 3 are audio, video and book; the texts name the person, the search link and the
  // seen box for each kind.
  const Case cases[] = {
      {1,
       "Přidat nový audio záznam",
       "AUDIO",
       "Interpret: ",
       "Vyhledat interpreta...",
       "Vyhledat interpreta na internetu Googlem",
       "Poslech:",
       "Mám poslechnuto",
       {"Základní údaje", "Popis", "Média", "Stopy", "Obaly", "Klíčová slova", "Ostatní"}},
      {2,
       "Přidat nový video záznam",
       "VIDEO",
       "Režie: ",
       "Vyhledat režiséra...",
       "Vyhledat režiséra na internetu Googlem",
       "Shlédnutí:",
       "Mám shlédnuto",
       {"Základní údaje", "Popis", "Film", "Zvuk", "Postavy", "Média", "Stopy", "Obaly",
        "Klíčová slova", "Ostatní"}},
      {3,
       "Přidat novou knihu",
       "KNIHA",
       "Autor: ",
       "Vyhledat autora...",
       "Vyhledat autora na internetu Googlem",
       "Přečtení:",
       "Mám přečteno",
       {"Základní údaje", "Popis", "Kniha", "Kapitoly", "Obaly", "Klíčová slova", "Ostatní"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Index -1 opens an empty editor for a new record of the case's kind.
    onEditor(-1, c.kind, [&](DialogHost& host) {
      EXPECT_EQ(host.windowTitle().toStdString(), c.caption);
      EXPECT_EQ(host.titleBand()->title().toStdString(), c.caption);
      EXPECT_EQ(host.titleBand()->subtitle(),
                QStringLiteral("Vyplňte údaje pro vytvoření nového záznamu"));
      EXPECT_EQ(host.confirmButton()->toolTip().toStdString(),
                std::string("Uloží provedené změny a zavře okno ") + c.caption);
      EXPECT_EQ(child<QLabel>(host, "label15Typ")->text().toStdString(), c.label);
      // The shadow label must carry the same text as the type label it sits behind.
      EXPECT_EQ(child<QLabel>(host, "label15TypStin")->text().toStdString(), c.label);
      EXPECT_EQ(child<QLabel>(host, "label15Autor")->text().toStdString(), c.author);
      auto* search = child<QLabel>(host, "label15VyhledatAutoraGooglem");
      EXPECT_EQ(search->text().toStdString(), c.search);
      EXPECT_EQ(search->toolTip().toStdString(), c.searchHint);
      EXPECT_EQ(child<QLabel>(host, "label15MamShlednuto")->text().toStdString(), c.seenLabel);
      EXPECT_EQ(child<QCheckBox>(host, "check15MamShlednuto")->text().toStdString(), c.seen);
      EXPECT_EQ(shownTabs(host), c.tabs);
      // A new record always opens on the basic tab, with the caret in the title field.
      EXPECT_EQ(page(host).tabs()->currentWidget(), page(host).tabPage(RecordEditorPage::TabBasic));
      EXPECT_EQ(host.focusWidget(), child<QLineEdit>(host, "edit15Nazev"));
      // A new record has no release year, so the year field starts empty, not zero.
      EXPECT_TRUE(child<QLineEdit>(host, "edit15RokVydani")->text().isEmpty());
      host.closeButton()->click();
    });
  }
  // Closing without confirming must neither add a record nor mark the catalogue changed.
  EXPECT_EQ(catalogue().count(), 0) << "cancelled editors add nothing";
  EXPECT_FALSE(catalogue().modified);
}

TEST_F(RecordEditorTest, AStoredRecordIsEditedInPlace) {
  // A first record makes the edited one sit at position 1, so the test can check that the record
  // is replaced in place and not appended.
  addRecord(TNMediaItem::kVideo, "První");
  TNMediaItem& record = addRecord(TNMediaItem::kVideo, "Vesnička má středisková");
  record.Odeslano = 1700000000;  // sent before
  const std::int32_t id = record.ID;
  // Cleared so that the flags checked at the end can only have been set by the confirm.
  catalogue().clearModified();
  objects.global.recordSaved = false;

  // The clock is set year first; the record keeps day first, so this moment is expected as {1, 6,
  // 2024, 18, 45, 10, 0} below.
  clock.set({2024, 6, 1, 18, 45, 10, 0});
  onEditor(1, TNMediaItem::kVideo, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Upravit Video záznam"));
    EXPECT_EQ(host.titleBand()->title(), QStringLiteral("Vesnička má středisková"));
    EXPECT_EQ(host.titleBand()->subtitle(),
              QStringLiteral("Upravte údaje záznamu, které chcete změnit"));
    auto* title = child<QLineEdit>(host, "edit15Nazev");
    EXPECT_EQ(title->text(), QStringLiteral("Vesnička má středisková"));
    title->setText(QStringLiteral("Obecná škola"));
    // The caret is moved to the end, so the refused character would otherwise have been appended
    // there.
    title->end(false);
    // Typed key by key, so the field refuses a character the record's code page cannot hold.
    typeText(title, QStringLiteral("中"));  // code page 1250 cannot hold it
    EXPECT_EQ(title->text(), QStringLiteral("Obecná škola"));
    child<QLineEdit>(host, "edit15VideoProducent")->setText(QStringLiteral("Jan Svěrák"));
    host.confirmButton()->click();
  });
  ASSERT_EQ(catalogue().count(), 2);
  const TNMediaItem& stored = catalogue().record(1);
  // Editing keeps the record's identity and does not create a new one.
  EXPECT_EQ(stored.ID, id);
  EXPECT_EQ(fromCp1250(stored.Nazev), QStringLiteral("Obecná škola"));
  ASSERT_NE(stored.video(), nullptr);
  EXPECT_EQ(fromCp1250(stored.video()->Producent), QStringLiteral("Jan Svěrák"));
  EXPECT_EQ(stored.Zmeneno, (TNDatumCas{1, 6, 2024, 18, 45, 10, 0}));
  // Any nonzero earlier value falls back to 1 after an edit.
  EXPECT_EQ(stored.Odeslano, 1) << "sending allowed: waits to be sent again";
  EXPECT_TRUE(objects.global.recordSaved);
  EXPECT_TRUE(catalogue().modified);
  EXPECT_TRUE(catalogue().refreshNeeded);
}

TEST_F(RecordEditorTest, ConfirmingWithoutAChangeKeepsEveryStoredValue) {
  TNMediaPujcky& loans = objects.loans;
  ASSERT_TRUE(
      generator::generateCatalogue({.records = 30, .covers = true}, clock, catalogue(), loans));
  const std::filesystem::path file = dir / "sbirka.dtb";
  catalogue().fileName = TNString(file.string());
  std::vector<std::vector<std::uint8_t>> before;
  for (std::int32_t position = 0; position < 3; ++position) {
    TNMediaItem& record = catalogue().record(position);
    // Split by the editor into a crowns field and a hundredths field, here "12" and "05".
    record.PorizovaciCena = 1205;  // 12,05 Kč
    // The largest value the file holds; the fee is shown as 655 and 35, and it must come back
    // unchanged.
    record.Pujcovne = 65535;       // the most the file keeps
    record.Odeslano = 1;
    record.Poznamka =
        "Prvn\xED \xF8\xE1"
        "dek\r\ndruh\xFD";
    record.DatumVydani.year = 0;  // unknown
    // Memos of the sub-lists keep what nobody touched, line ends included.
    const TNString crLf("a\r\nb");
    if (TNMediaAudio* audio = record.audio();
        audio != nullptr && !audio->Media.empty() && !audio->Media[0].Stopy.empty()) {
      audio->Media[0].Stopy[0].Popis = crLf;
    }
    if (TNMediaKniha* book = record.kniha(); book != nullptr && !book->Kapitoly.empty()) {
      book->Kapitoly[0].Popis = crLf;
    }
    if (!record.Obaly.empty()) {
      record.Obaly[0].Poznamka = crLf;
    }
    // The bytes of each of the first three records are taken before the save and the editor, as
    // the reference for both later comparisons.
    before.push_back(storedForm(record));
  }
  // Edited as an opened file's records are: their lists still as the file holds them.
  const auto reopen = [&] {
    // Saving and loading makes the catalogue hold the records as a file opened from disk would.
    ASSERT_TRUE(catalogue().save(file, loans, clock));
    ASSERT_EQ(catalogue().load(file, {}, loans), TNMediaList::ReadResult::Ok);
  };
  reopen();
  int keptLists = 0;
  for (std::int32_t position = 0; position < 3; ++position) {
    SCOPED_TRACE(position);
    const TNMediaItem& record = catalogue().record(position);
    if (const TNMediaAudio* audio = record.audio(); audio != nullptr) {
      // Counts media lists still flagged as they were loaded; at least one must be met for the
      // test to prove anything about such lists.
      keptLists += audio->Media.keptAsStored() ? 1 : 0;
    } else if (const TNMediaVideo* video = record.video(); video != nullptr) {
      keptLists += video->Media.keptAsStored() ? 1 : 0;
    }
    onEditor(position, catalogue().record(position).Typ, [&](DialogHost& host) {
      // The stored price 1205 is shown as 12 crowns and 05 hundredths, zero padded.
      EXPECT_EQ(child<QLineEdit>(host, "edit15PorizovaciCena")->text(), QStringLiteral("12"));
      EXPECT_EQ(child<QLineEdit>(host, "edit15PorizovaciCenaHalere")->text(), QStringLiteral("05"));
      host.confirmButton()->click();
    });
    // A confirm with no change must write back the record byte for byte, apart from the change
    // time.
    EXPECT_EQ(storedForm(catalogue().record(position)), before[position]);
  }
  EXPECT_GT(keptLists, 0) << "the editor met lists as the file holds them";
  // A second save and load shows that the confirmed records also survive the file unchanged.
  reopen();
  for (std::int32_t position = 0; position < 3; ++position) {
    EXPECT_EQ(storedForm(catalogue().record(position)), before[position]) << position;
  }
}

TEST_F(RecordEditorTest, MoneyFieldsTakeDigitsAndAreCheckedWhenLeft) {
  onEditor(-1, TNMediaItem::kAudio, [&](DialogHost& host) {
    child<QLineEdit>(host, "edit15Nazev")->setText(QStringLiteral("Album"));
    auto* crowns = child<QLineEdit>(host, "edit15PorizovaciCena");
    auto* hundredths = child<QLineEdit>(host, "edit15PorizovaciCenaHalere");
    auto* language = child<QLineEdit>(host, "edit15Jazyk");
    // Five digits of crowns and two of hundredths; the value kept in the file is further capped
    // below.
    EXPECT_EQ(crowns->maxLength(), 5);
    EXPECT_EQ(hundredths->maxLength(), 2);

    replaceText(crowns, QStringLiteral("12"));
    crowns->setCursorPosition(1);
    // A letter is refused without moving the caret, so position 1 stays between the two digits.
    typeText(crowns, QStringLiteral("x"));
    EXPECT_EQ(crowns->text(), QStringLiteral("12"));
    EXPECT_EQ(crowns->cursorPosition(), 1) << "the caret stays where it was";

    replaceText(hundredths, QStringLiteral("5"));
    leave(hundredths, language);
    // A single hundredths digit is padded on leaving: "5" becomes "05", and no message is shown.
    EXPECT_EQ(hundredths->text(), QStringLiteral("05"));
    EXPECT_TRUE(messages.shown().empty());

    // 700,05 Kč is more than the file keeps: refused when the field is left.
    replaceText(crowns, QStringLiteral("700"));
    // 700 crowns and 05 hundredths make 70005 hundredths, above the 65535 the file keeps (655,35
    // Kč), so the crowns are reset to 0 and the focus goes back to them.
    leave(crowns, language);
    EXPECT_EQ(lastText(),
              "Částka položky Pořizovací cena může být nejvýše 655,35 Kč, vyšší částku soubor "
              "databáze neuloží!\nHodnota bude automaticky nastavena na 0.");
    EXPECT_EQ(crowns->text(), QStringLiteral("0"));
    EXPECT_EQ(host.focusWidget(), crowns);

    auto* feeHundredths = child<QLineEdit>(host, "edit15PujcovneHalere");
    replaceText(child<QLineEdit>(host, "edit15Pujcovne"), QStringLiteral("655"));
    replaceText(feeHundredths, QStringLiteral("35"));
    leave(feeHundredths, language);
    // The price is now 0 crowns 05, stored as 5; the fee of 655 and 35 is exactly 65535 and passes
    // without a message.
    host.confirmButton()->click();
  });
  ASSERT_EQ(catalogue().count(), 1);
  EXPECT_EQ(catalogue().record(0).PorizovaciCena, 5);
  EXPECT_EQ(catalogue().record(0).Pujcovne, 65535);
  // Only the price refusal produced a message.
  EXPECT_EQ(messages.shown().size(), 1U);
}

TEST_F(RecordEditorTest, ReleaseYearAndPicker) {
  struct Case {
    const char* name;
    std::function<void(QLineEdit* year, QDateEdit* picker)> edit;
    TNDatumCas expected;
  };
  // Each record's release date starts as 15 June 1999 at noon, so the year field shows "1999" and
  // the picker shows that day.
  const Case cases[] = {
      {"a letter puts the year back",
       [](QLineEdit* year, QDateEdit*) {
         year->setFocus();
         year->end(false);
         typeText(year, QStringLiteral("x"));
         // The year field takes only digits, so the typed letter leaves 1999 in place.
         EXPECT_EQ(year->text(), QStringLiteral("1999"));
       },
       {15, 6, 1999, 12, 0, 0, 0}},
      {"a new year keeps the day",
       [](QLineEdit* year, QDateEdit* picker) {
         replaceText(year, QStringLiteral("2010"));
         // Changing the year moves the picker to the same day and month in the new year.
         EXPECT_EQ(picker->date(), QDate(2010, 6, 15));
       },
       {15, 6, 2010, 12, 0, 0, 0}},
      {"an empty year is an unknown date, whatever the picker shows",
       [](QLineEdit* year, QDateEdit* picker) {
         replaceText(year, QString());
         // The picker keeps its date, but the stored year becomes 0, which means unknown.
         EXPECT_EQ(picker->date(), QDate(1999, 6, 15));
       },
       {15, 6, 0, 12, 0, 0, 0}},
      {"a date picked after the year was cleared is the release date",
       [](QLineEdit* year, QDateEdit* picker) {
         replaceText(year, QStringLiteral("0"));
         // A year of "0" is cleared when the field is left, which here happens because the picker
         // takes the focus.
         picker->setFocus(Qt::MouseFocusReason);  // leaving the year empties it
         EXPECT_TRUE(year->text().isEmpty());
         // Picking a date after that sets all three parts; the stored time stays at noon.
         picker->setDate(QDate(2001, 4, 3));
       },
       {3, 4, 2001, 12, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNMediaItem& record = addRecord(TNMediaItem::kKniha, "Kniha");
    record.DatumVydani = {15, 6, 1999, 12, 0, 0, 0};
    const std::int32_t position = catalogue().count() - 1;
    onEditor(position, TNMediaItem::kKniha, [&](DialogHost& host) {
      auto* year = child<QLineEdit>(host, "edit15RokVydani");
      EXPECT_EQ(year->text(), QStringLiteral("1999"));
      c.edit(year, child<QDateEdit>(host, "date15DatumVydani"));
      host.confirmButton()->click();
    });
    // The expected dates are day, month, year, then time, the same order the record uses.
    EXPECT_EQ(catalogue().record(position).DatumVydani, c.expected);
  }
}

TEST_F(RecordEditorTest, NumbersOutsideTheirRangeAreRefusedWhenLeft) {
  struct Case {
    const char* field;
    const char* typed;
    const char* message;
  };
  // Rating is held to 0..100 and the three book counts to 0..65535; one past the top, or more, is
  // refused when the field is left.
  const Case cases[] = {
      {"edit15Hodnoceni", "150",
       "Hodnota položky Hodnocení musí být mezi 0 a 100!\nHodnota bude automaticky nastavena "
       "na 0."},
      {"edit15KnihaPocetStran", "70000",
       "Hodnota položky Počet stran musí být mezi 0 a 65535!\nHodnota bude automaticky "
       "nastavena na 0."},
      {"edit15KnihaCisloVydani", "65536",
       "Hodnota položky Číslo vydání musí být mezi 0 a 65535!\nHodnota bude automaticky "
       "nastavena na 0."},
      {"edit15KnihaPocetSvazku", "99999",
       "Hodnota položky Počet svazků musí být mezi 0 a 65535!\nHodnota bude automaticky "
       "nastavena na 0."},
  };
  onEditor(-1, TNMediaItem::kKniha, [&](DialogHost& host) {
    // The tab bar is used as the place to move to, so leaving a field never lands on another
    // checked field.
    QWidget* elsewhere = page(host).tabs()->tabBar();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.field);
      messages.clear();
      auto* field = child<QLineEdit>(host, c.field);
      // The field's parent is taken to be its tab page; showing that page lets the field take the
      // focus.
      page(host).tabs()->setCurrentWidget(field->parentWidget());
      replaceText(field, QString::fromLatin1(c.typed));
      leave(field, elsewhere);
      EXPECT_EQ(lastText(), c.message);
      EXPECT_EQ(field->text(), QStringLiteral("0"));
      // A refused field gets the focus back with the value set to 0.
      EXPECT_EQ(host.focusWidget(), field);
    }

    // Another tab leaves the field too.
    auto* rating = child<QLineEdit>(host, "edit15Hodnoceni");
    page(host).showTab(RecordEditorPage::TabBasic);
    replaceText(rating, QStringLiteral("101"));
    messages.clear();
    // Switching the tab counts as leaving the field and shows exactly one message.
    page(host).showTab(RecordEditorPage::TabBook);
    EXPECT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(rating->text(), QStringLiteral("0"));

    // Confirming while the field still holds a wrong number checks it first.
    child<QLineEdit>(host, "edit15Nazev")->setText(QStringLiteral("Kniha"));
    auto* pages = child<QLineEdit>(host, "edit15KnihaPocetStran");
    replaceText(pages, QStringLiteral("65536"));
    messages.clear();
    host.confirmButton()->click();
    // The confirm checks the field still being edited, shows its message and keeps the window
    // open; the record is not saved.
    EXPECT_EQ(messages.shown().size(), 1U);
    EXPECT_TRUE(host.isVisible());
    replaceText(pages, QStringLiteral("65535"));
    host.confirmButton()->click();
  });
  ASSERT_EQ(catalogue().count(), 1);
  ASSERT_NE(catalogue().record(0).kniha(), nullptr);
  EXPECT_EQ(catalogue().record(0).kniha()->PocetStran, 65535);
  // The rating was reset to 0 on the tab switch and stays 0.
  EXPECT_EQ(catalogue().record(0).Hodnoceni, 0);
}

TEST_F(RecordEditorTest, TitleAndCodeAreCheckedOnConfirm) {
  addRecord(TNMediaItem::kAudio, "V koši").Kod = cp("CD-7");
  // Marked as deleted, but still in the catalogue, so its code still counts when codes are checked
  // for duplicates.
  catalogue().record(0).Smazano = 1;
  addRecord(TNMediaItem::kAudio, "Druhé").Kod = cp("CD-8");
  objects.global.recordSaved = false;

  onEditor(1, TNMediaItem::kAudio, [&](DialogHost& host) {
    auto* title = child<QLineEdit>(host, "edit15Nazev");
    auto* code = child<QLineEdit>(host, "edit15Kod");
    // Showing another tab first proves that the title check brings the basic tab back.
    page(host).showTab(RecordEditorPage::TabOther);
    title->clear();
    host.confirmButton()->click();
    EXPECT_EQ(lastText(), "Není vyplněn název záznamu!");
    EXPECT_EQ(page(host).tabs()->currentWidget(), page(host).tabPage(RecordEditorPage::TabBasic));
    EXPECT_EQ(host.focusWidget(), title);

    title->setText(QStringLiteral("Druhé album"));
    // Refused even though the record holding it is deleted.
    code->setText(QStringLiteral("CD-7"));  // the record in the bin holds it
    host.confirmButton()->click();
    EXPECT_EQ(lastText(),
              "Označení záznamu se již v databázi nachází!\nPoložka Označení musí být unikátní "
              "nebo prázdná.");
    EXPECT_EQ(host.focusWidget(), code);
    EXPECT_TRUE(host.isVisible());
    // A refused confirm leaves every typed value as it was.
    EXPECT_EQ(title->text(), QStringLiteral("Druhé album")) << "values stay as typed";

    // The record's own code does not clash with itself.
    code->setText(QStringLiteral("CD-8"));  // its own
    host.confirmButton()->click();
  });
  EXPECT_EQ(fromCp1250(catalogue().record(1).Nazev), QStringLiteral("Druhé album"));
  EXPECT_TRUE(objects.global.recordSaved);
  // One message for the empty title and one for the duplicate code.
  EXPECT_EQ(messages.shown().size(), 2U);
}

TEST_F(RecordEditorTest, CheckListsStoreIdentifiersInTheListsOrder) {
  const TNLookupList& categories = catalogue().lookups.kategorie;
  ASSERT_GE(categories.count(), 3);
  TNMediaItem& record = addRecord(TNMediaItem::kAudio, "Album");
  // An identifier that no list entry has is kept in the record but matches no row.
  record.Kategorie = {99999, categories.entry(1).id};  // 99999 no longer in the list

  onEditor(0, TNMediaItem::kAudio, [&](DialogHost& host) {
    auto* list = child<QListWidget>(host, "chlist15Kategorie");
    ASSERT_EQ(list->count(), categories.count());
    EXPECT_EQ(list->item(0)->text(), fromCp1250(categories.entry(0).name));
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    // No row is selected when the editor opens; only check states are set from the record.
    EXPECT_EQ(list->currentRow(), -1);
    list->item(2)->setCheckState(Qt::Checked);
    list->item(0)->setCheckState(Qt::Checked);
    // Checking rows changes only the editor's copy until the confirm.
    EXPECT_EQ(record.Kategorie.size(), 2U) << "the stored record waits for the confirm";
    host.confirmButton()->click();
  });
  // Identifiers come out in the list's order, whatever order the rows were checked in, and the
  // unknown 99999 is dropped because no row stands for it.
  EXPECT_EQ(catalogue().record(0).Kategorie,
            (std::vector<std::int32_t>{categories.entry(0).id, categories.entry(1).id,
                                       categories.entry(2).id}));

  onEditor(0, TNMediaItem::kAudio, [&](DialogHost& host) {
    auto* list = child<QListWidget>(host, "chlist15Kategorie");
    for (int row = 0; row < list->count(); ++row) {
      list->item(row)->setCheckState(Qt::Unchecked);
    }
    host.confirmButton()->click();
  });
  // With every row unchecked, the stored list is empty.
  EXPECT_TRUE(catalogue().record(0).Kategorie.empty());
}

TEST_F(RecordEditorTest, ALookupEditorRefillsTheCheckListsWhenItCloses) {
  // A stand-in editor that adds a sound track to the catalogue's list.
  setPage("SeznamZvuku", [this](const DialogContext& context) -> std::unique_ptr<DialogPage> {
    // Creating the nested page adds one entry, so its list has grown by the time the page closes.
    EXPECT_GE(objects.catalogue.lookups.zvuky.add("Dolby Atmos"), 0);
    return std::make_unique<ProbePage>(context, script);
  });
  TNMediaItem& record = addRecord(TNMediaItem::kVideo, "Film");
  const TNLookupList& tracks = catalogue().lookups.zvuky;
  ASSERT_TRUE(record.video()->resizeZvuky(1));
  record.video()->Zvuky[0] = tracks.entry(0).id;
  const int before = tracks.count();

  onEditor(0, TNMediaItem::kVideo, [&](DialogHost& host) {
    auto* list = child<QListWidget>(host, "chlist15VideoZvuky");
    EXPECT_EQ(list->count(), before);
    // Level 1 is the editor opened from the record editor; closing it at once is enough to start
    // the refill.
    whenShown(1, [](DialogHost& nested) { nested.close(); });
    child<QPushButton>(host, "btn15VideoUpravitZvuky")->click();
    // The refilled list gains the new entry as its last row.
    ASSERT_EQ(list->count(), before + 1);
    EXPECT_EQ(list->item(before)->text(), QStringLiteral("Dolby Atmos"));
    // The refill keeps the checks the record already had.
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    host.closeButton()->click();
  });
}

TEST_F(RecordEditorTest, AutomaticFillShowsTheRecordFoundAndUsesIt) {
  velmora::test::TestService service;
  service.answer("automaticky-vyplnit.php",
                 cp("[PocetNalezenych:1:][Schvaleno:0:][Nazev::][PuvodniNazev:Cosy Dens:]"
                    "[Interpret:Jan Hřebejk:][Delka:115:][Kategorie:Komedie;Nová;:]")
                     .str());
  struct ServiceAddress {
    explicit ServiceAddress(const std::string& address) {
      setenv("VELMORA_SERVICE_URL", address.c_str(), 1);
    }
    ~ServiceAddress() { setenv("VELMORA_SERVICE_URL", before.c_str(), 1); }
    // Member initializers run before the constructor body, so the old value is read before the
    // address is set, and the destructor puts it back when the test ends.
    std::string before = std::getenv("VELMORA_SERVICE_URL");
  } const serviceAddress(service.baseAddress());
  // Sent to the service as idinst.
  objects.session.setInstallationId(77);

  onEditor(-1, TNMediaItem::kVideo, [&](DialogHost& host) {
    auto* fill = child<QPushButton>(host, "btn15AutomatickyVyplnit");
    EXPECT_EQ(fill->text(), QStringLiteral("Automaticky vyplnit"));
    EXPECT_FALSE(fill->toolTip().isEmpty());
    auto* title = child<QLineEdit>(host, "edit15Nazev");
    auto* language = child<QLineEdit>(host, "edit15Jazyk");

    // Too short: the message, nothing asked.
    replaceText(title, QStringLiteral("P"));
    fill->click();
    EXPECT_EQ(lastText(),
              "Pro Automatické vyplnění je nutné vyplnit minimálně jedno z následujících polí: "
              "Název, Původní název či Interpret (Režie, Autor).\nMinimální délka textu je dva "
              "znaky!");
    EXPECT_TRUE(service.requestsTo("automaticky-vyplnit.php").empty());

    replaceText(title, QStringLiteral("Pelíšky"));
    replaceText(language, QStringLiteral("česky"));
    QString summary;
    whenShown(1, [&](DialogHost& found) {
      EXPECT_EQ(found.pageName(), "AutomatickyZaznam");
      summary = child<QPlainTextEdit>(found, "memo22Text")->toPlainText();
      EXPECT_EQ(found.confirmButton()->text(), QStringLiteral("Použít"));
      found.confirmButton()->click();
    });
    // Set away from the first tab to show that using the found record returns the editor to it.
    page(host).tabs()->setCurrentIndex(2);
    fill->click();
    const auto seen = service.requestsTo("automaticky-vyplnit.php");
    ASSERT_EQ(seen.size(), 1U);
    // Typ=2 is the video kind, OdPozice=-1 marks a new record, and the title is sent encoded.
    EXPECT_TRUE(seen[0].query.starts_with("idinst=77&OdPozice=-1&Typ=2&Nazev=Pel%ED%9Aky&"));
    // Schvaleno:0 makes the summary open with the not-approved warning, and the video kind names
    // the person "Režie".
    EXPECT_TRUE(summary.startsWith(QStringLiteral("POZOR, TENTO ZÁZNAM NENÍ SCHVÁLEN!")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\nRežie: Jan Hřebejk\n")));

    // An empty value in the answer does not overwrite a field that already holds text.
    EXPECT_EQ(title->text(), QStringLiteral("Pelíšky")) << "an empty title found keeps it";
    EXPECT_EQ(language->text(), QStringLiteral("česky")) << "what was typed stays";
    EXPECT_EQ(child<QLineEdit>(host, "edit15PuvodniNazev")->text(), QStringLiteral("Cosy Dens"));
    EXPECT_EQ(child<QLineEdit>(host, "edit15Autor")->text(), QStringLiteral("Jan Hřebejk"));
    EXPECT_EQ(page(host).tabs()->currentIndex(), 0);
    EXPECT_EQ(host.focusWidget(), title);
    auto* categories = child<QListWidget>(host, "chlist15Kategorie");
    int checked = 0;
    for (int i = 0; i < categories->count(); ++i) {
      checked += categories->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    EXPECT_EQ(checked, 2);
    // The length goes into the editor's working copy of the record, not into the stored record.
    EXPECT_EQ(catalogue().editorCopy.video()->Delka, 115);
    host.confirmButton()->click();
  });
  ASSERT_EQ(catalogue().count(), 1);
  EXPECT_EQ(catalogue().record(0).Jazyk.view(), cp("česky"));
  EXPECT_EQ(catalogue().record(0).Kategorie.size(), 2U);
  EXPECT_GE(catalogue().lookups.kategorie.findByName(cp("Nová").view(), false), 0);
}

// A slow service: the window goes on, and "Zrušit" ends the look-up with nothing shown or
// changed.
TEST_F(RecordEditorTest, ASlowAutomaticFillCanBeCancelled) {
  velmora::test::TestService service;
  velmora::test::HeldAnswer answer;
  service.on(
      "automaticky-vyplnit.php",
      answer.handler(
          cp("[PocetNalezenych:1:][Schvaleno:1:][Nazev:Pelíšky:][Kategorie:Nová kategorie;:]")
              .str()));
  const char* was = std::getenv("VELMORA_SERVICE_URL");
  const std::string before = was != nullptr ? was : "";
  // The old value, or its absence, is kept so the variable can be restored or unset at the end.
  setenv("VELMORA_SERVICE_URL", service.baseAddress().c_str(), 1);
  const std::int32_t categories = catalogue().lookups.kategorie.count();

  onEditor(-1, TNMediaItem::kVideo, [&](DialogHost& host) {
    auto* title = child<QLineEdit>(host, "edit15Nazev");
    replaceText(title, QStringLiteral("Pelí"));
    // Acts on the slow-request window as soon as it shows, pressing its cancel.
    const velmora::test::WhenRequestShows cancel(velmora::test::WhenRequestShows::Act::Cancel);
    child<QPushButton>(host, "btn15AutomatickyVyplnit")->click();
    EXPECT_TRUE(cancel.acted());
    // At least three ticks while the request window was up show that the event loop kept running.
    EXPECT_GE(cancel.ticksWhileShown(), 3) << "the window's timers ran meanwhile";
    // The held answer was never released, so the request ended by the cancel and not by an answer.
    EXPECT_EQ(answer.waiting(), 1) << "cut short, not answered";
    EXPECT_TRUE(messages.shown().empty());
    // Only the editor is open; no window for a found record appeared.
    EXPECT_EQ(manager().count(), 1) << "no page of a record found";
    EXPECT_EQ(title->text(), QStringLiteral("Pelí"));
    host.closeButton()->click();
  });
  if (was != nullptr) {
    setenv("VELMORA_SERVICE_URL", before.c_str(), 1);
  } else {
    unsetenv("VELMORA_SERVICE_URL");
  }
  // The category in the unsent answer must not reach the catalogue's list.
  EXPECT_EQ(catalogue().lookups.kategorie.count(), categories) << "nothing of the answer taken";
  EXPECT_EQ(catalogue().count(), 0);
}

TEST_F(RecordEditorTest, WebLinksOpenOnlyWebAndMailAddresses) {
  struct Case {
    const char* typed;
    const char* opened;   // nothing opened when null
    const char* message;  // no message when null
  };
  const Case cases[] = {
      {"", nullptr, "Adresa www stránek není vyplněna!"},
      {"www.rybnikari.cz", "http://www.rybnikari.cz", nullptr},
      {"https://example.org/a", "https://example.org/a", nullptr},
      {"mailto:kapela@example.org", "mailto:kapela@example.org", nullptr},
      {"javascript:alert(1)", nullptr,
       "Tuto adresu nelze otevřít!\nProgram otevírá jen www stránky (http:// a https://) a "
       "e-mailové adresy (mailto:)."},
      {"file:///etc/passwd", nullptr,
       "Tuto adresu nelze otevřít!\nProgram otevírá jen www stránky (http:// a https://) a "
       "e-mailové adresy (mailto:)."},
  };
  onEditor(-1, TNMediaItem::kAudio, [&](DialogHost& host) {
    auto* field = child<QLineEdit>(host, "edit15Homepage");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      messages.clear();
      desktop.addresses.clear();
      field->setText(QString::fromUtf8(c.typed));
      // The focus is moved away first, so a refusal is seen moving it back to the address field.
      child<QLineEdit>(host, "edit15Nazev")->setFocus();
      child<QPushButton>(host, "btn15Homepage")->click();
      if (c.opened != nullptr) {
        EXPECT_EQ(desktop.addresses, std::vector<std::string>{c.opened});
        EXPECT_TRUE(messages.shown().empty());
      } else {
        EXPECT_TRUE(desktop.addresses.empty());
        EXPECT_EQ(lastText(), c.message);
        // After an empty or refused address, the caret is put back in the address field.
        EXPECT_EQ(host.focusWidget(), field);
      }
    }
    host.closeButton()->click();
  });
}

TEST_F(RecordEditorTest, ThePerformerSearchNamesTheMissingPersonByKind) {
  const std::pair<std::int32_t, const char*> kinds[] = {
      {1, "Interpret není vyplněn!"}, {2, "Režisér není vyplněn!"}, {3, "Autor není vyplněn!"}};
  for (const auto& [kind, message] : kinds) {
    onEditor(-1, kind, [&](DialogHost& host) {
      auto* search = child<QLabel>(host, "label15VyhledatAutoraGooglem");
      // The search is a clickable label, so a mouse click starts it; with no name filled it shows
      // the message and no address opens.
      QTest::mouseClick(search, Qt::LeftButton);
      EXPECT_EQ(lastText(), message);
      EXPECT_EQ(host.focusWidget(), child<QLineEdit>(host, "edit15Autor"));
      host.closeButton()->click();
    });
  }
  EXPECT_TRUE(desktop.addresses.empty());

  onEditor(-1, TNMediaItem::kAudio, [&](DialogHost& host) {
    child<QLineEdit>(host, "edit15Autor")->setText(QStringLiteral("a b/č"));
    QTest::mouseClick(child<QLabel>(host, "label15VyhledatAutoraGooglem"), Qt::LeftButton);
    host.closeButton()->click();
  });
  ASSERT_EQ(desktop.addresses.size(), 1U);
  // The typed name reaches the search address encoded, the space as a plus and the slash escaped.
  EXPECT_NE(desktop.addresses[0].find("q=a+b%2F%E8&"), std::string::npos) << desktop.addresses[0];
}

TEST_F(RecordEditorTest, AnAlbumStoresTheDescriptionOfItsOwnTab) {
  TNMediaItem& record = addRecord(TNMediaItem::kAudio, "Album");
  record.Popis = cp("Stará\r\nverze");
  onEditor(0, TNMediaItem::kAudio, [&](DialogHost& host) {
    auto* own = child<QPlainTextEdit>(host, "memo15AudioPopis");
    // The CR LF of the stored text is shown as a single line break.
    EXPECT_EQ(own->toPlainText(), QStringLiteral("Stará\nverze"));
    // Both description memos show the same text, but the album's own memo is the one read on
    // confirm.
    EXPECT_EQ(child<QPlainTextEdit>(host, "memo15Popis")->toPlainText(), own->toPlainText());
    own->setPlainText(QStringLiteral("Nová\nverze"));
    host.confirmButton()->click();
  });
  // The new text is stored with CR LF line ends again.
  EXPECT_EQ(catalogue().record(0).Popis, cp("Nová\r\nverze")) << "with the line ends it had";
}

TEST_F(RecordEditorTest, TheLoanBlockShowsTheRecordsLoan) {
  TNMediaItem& lent = addRecord(TNMediaItem::kVideo, "Půjčený");
  addRecord(TNMediaItem::kVideo, "Doma");
  // A new loan is added to the fixture's loan list; the lent record points to it through its
  // identifier.
  const std::int32_t at = objects.loans.add();
  ASSERT_GE(at, 0);
  TNMediaPujcka& loan = objects.loans.loan(at);
  loan.CeleJmeno = cp("Jana Nováková");
  loan.PujcenoDne = {2, 3, 2024, 12, 0, 0, 0};
  loan.MaVratitDne = {16, 3, 2024, 12, 0, 0, 0};
  lent.Pujceno = 1;
  lent.IDPujcky = loan.ID;

  onEditor(0, TNMediaItem::kVideo, [&](DialogHost& host) {
    page(host).showTab(RecordEditorPage::TabOther);
    // The lent state is shown as yes or no text, with the borrower's name beside it.
    EXPECT_EQ(child<QLineEdit>(host, "edit15Pujceno")->text(), QStringLiteral("ANO"));
    EXPECT_EQ(child<QLineEdit>(host, "edit15Pujcujici")->text(), QStringLiteral("Jana Nováková"));
    auto* since = child<QDateEdit>(host, "date15PujcenoDne");
    auto* due = child<QDateEdit>(host, "date15MaVratitDne");
    EXPECT_TRUE(since->isVisible());
    // The record's day-first dates appear in the pickers as ordinary calendar dates.
    EXPECT_EQ(since->date(), QDate(2024, 3, 2));
    EXPECT_EQ(due->date(), QDate(2024, 3, 16));
    EXPECT_TRUE(child<QPushButton>(host, "btn15Pujcka")->isVisible());
    host.closeButton()->click();
  });
  onEditor(1, TNMediaItem::kVideo, [&](DialogHost& host) {
    page(host).showTab(RecordEditorPage::TabOther);
    EXPECT_EQ(child<QLineEdit>(host, "edit15Pujceno")->text(), QStringLiteral("NE"));
    EXPECT_TRUE(child<QLineEdit>(host, "edit15Pujcujici")->text().isEmpty());
    // A record that is not lent hides the date pickers and the loan button.
    EXPECT_FALSE(child<QDateEdit>(host, "date15PujcenoDne")->isVisible());
    EXPECT_FALSE(child<QDateEdit>(host, "date15MaVratitDne")->isVisible());
    EXPECT_FALSE(child<QPushButton>(host, "btn15Pujcka")->isVisible());
    host.closeButton()->click();
  });
}

TEST_F(RecordEditorTest, TabGoesThroughTheFieldsInReadingOrder) {
  onEditor(-1, TNMediaItem::kAudio, [&](DialogHost& host) {
    std::vector<std::string> visited;
    // Eight presses of Tab cover the first fields of the basic tab, starting from the title, which
    // has the focus on opening.
    for (int i = 0; i < 8; ++i) {
      QWidget* focused = host.focusWidget();
      ASSERT_NE(focused, nullptr);
      // A date picker's own edit stands for the picker.
      if (auto* picker = qobject_cast<QAbstractSpinBox*>(focused->parentWidget())) {
        focused = picker;
      }
      visited.push_back(focused->objectName().toStdString());
      QTest::keyClick(host.focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"edit15Nazev", "edit15PuvodniNazev", "edit15Autor",
                                        "edit15Kod", "check15NaSeznamuPrani", "date15DatumPorizeni",
                                        "edit15PorizovaciCena", "edit15PorizovaciCenaHalere"}));
    host.closeButton()->click();
  });
}

TEST_F(RecordEditorTest, CoverFilesChangeOnlyWithAConfirmedRecord) {
  // The covers folder that belongs to the catalogue file in the test folder.
  const auto folder = CoverStore::coversFolder(dir / "sbirka.dtb", false, dataFolder());
  ASSERT_TRUE(test::saveJpeg(test::testPicture(200, 100), dir / "novy.jpg"));
  platform::QtImageCodec codec;
  const CoverStore store(codec, clock);
  TNMediaItem& record = addRecord(TNMediaItem::kAudio, "Album");
  record.Obaly.add();
  // Copies the picture into the covers folder and records its file name in the cover.
  ASSERT_EQ(store.addPicture(folder, record.Obaly[0], dir / "novy.jpg"), CoverStore::Result::Ok);
  record.Obaly[0].Nazev = cp("Přední");
  const std::string original(record.Obaly[0].Soubor.view());
  const std::vector<std::uint8_t> stored = storedForm(record);
  // The clock moves a minute, so the picture added in the editor gets a file name different from
  // the stored one.
  clock.set({2024, 5, 20, 9, 31, 0, 0});  // the new picture gets a name of its own

  // Remove the stored cover and add one with a new picture.
  const auto edit = [&](DialogHost& host) {
    page(host).showTab(RecordEditorPage::TabCovers);
    auto* covers = child<QListWidget>(host, "list15Obaly");
    covers->setCurrentRow(0);
    child<QPushButton>(host, "btn15ObalSmazat")->click();
    EXPECT_EQ(covers->count(), 0);
    child<QPushButton>(host, "btn15ObalPridat")->click();
    // The fake file dialog answers the next file choice with the test picture.
    fileDialogs.choose((dir / "novy.jpg").string());
    child<QPushButton>(host, "btn15ObalVlozitObrazek")->click();
  };
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };

  onEditor(0, TNMediaItem::kAudio, [&](DialogHost& host) {
    edit(host);
    // The original file and the newly copied picture are both present while the editor is open.
    EXPECT_EQ(files().size(), 2U) << "the new picture is copied at once";
    host.closeButton()->click();
  });
  // After a cancel, the record keeps its cover byte for byte and the copied picture is removed.
  EXPECT_EQ(storedForm(catalogue().record(0)), stored);
  EXPECT_EQ(files(), std::vector<std::string>{original}) << "cancelled: only the stored file";
  EXPECT_FALSE(catalogue().modified);

  // Moved again, so the second copy gets yet another name and cannot collide with leftovers from
  // the first run.
  clock.set({2024, 5, 20, 9, 32, 0, 0});
  onEditor(0, TNMediaItem::kAudio, [&](DialogHost& host) {
    edit(host);
    host.confirmButton()->click();
  });
  ASSERT_EQ(catalogue().record(0).Obaly.count(), 1);
  const std::string added(catalogue().record(0).Obaly[0].Soubor.view());
  EXPECT_NE(added, original);
  // After a confirm, the removed cover's file is deleted and only the new picture remains.
  EXPECT_EQ(files(), std::vector<std::string>{added}) << "confirmed: the removed file goes";
}

}  // namespace
}  // namespace velmora::ui
