/*
 * Drives the record editor's sub-list tabs (media with their tracks, cast, chapters and covers)
 * through real Qt widgets, and checks both what the widgets show and what they write into the
 * record. Each test fills a TNMediaItem, hands it to a tab with showRecord, finds widgets by
 * object name inside the host dialog, and clicks, types or switches tabs with QTest. Results are
 * read back from the record through utf8, because record fields hold CP1250 bytes while the
 * widgets hold Unicode text. Message boxes, file dialogs, opening files and the clock go through
 * the fixture's seams. A test scripts their answers beforehand and reads back what was asked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "core/base/tncommon.h"
#include "core/catalogue/coverstore.h"
#include "core/editing/coveredit.h"
#include "core/editing/sublists.h"
#include "platform/qtimagecodec.h"
#include "platform/testpictures.h"
#include "protocol/cp1250.h"
#include "support/testprogram.h"
#include "ui/dialogs/record/casttab.h"
#include "ui/dialogs/record/chapterstab.h"
#include "ui/dialogs/record/coverstab.h"
#include "ui/dialogs/record/drawnlist.h"
#include "ui/dialogs/record/mediatabs.h"

namespace velmora::ui {
namespace {

// Converts a UTF-8 literal into the CP1250 bytes that record fields hold, so test data with Czech
// letters can be written straight into a record.
TNString cp(std::string_view utf8) {
  return TNString(cp1250::fromUtf8(utf8).bytes);
}

// Reverse of cp: reads a stored field back as UTF-8, so it can be compared with plain string
// literals.
std::string utf8(const TNString& text) {
  return cp1250::toUtf8(text.view());
}

// Collects every combo entry in order, so a whole selector can be compared against one expected
// list. An empty combo gives an empty list.
QStringList itemsOf(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) {
    items.append(combo.itemText(i));
  }
  return items;
}

// Same as the combo version, using each row's text. item(i) is in range for every i below count().
QStringList itemsOf(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) {
    items.append(list.item(i)->text());
  }
  return items;
}

// The tabs in a dialog of their own, as the editor holds them: a tab widget above an OK button
// that Enter presses.
class SubListTabsTest : public testing::Test, protected test::TestSeams {
 protected:
  // Member order matters: covers is built from codec and clock, and coverEdit from covers, so
  // codec must stay declared before covers, and covers before coverEdit. The tab widget and OK
  // button start without a parent and become children of host when the layout takes them, so host
  // deletes them.
  SubListTabsTest()
      : covers(codec, clock),
        coverEdit(covers, dir / "obaly_filmy.dtb"),
        tabs(new QTabWidget),
        ok(new QPushButton(QStringLiteral("OK"))) {
    // Gives the placeholder known content. Tests compare cacheKey against it to tell "no picture"
    // from a real picture.
    placeholder.fill(Qt::gray);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(tabs);
    layout->addWidget(ok);
    // Making OK the default button lets Return in a line edit accept the dialog, which the
    // chapters test relies on.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &host, &QDialog::accept);
    host.resize(800, 520);
  }

  // Only tests that depend on focus or painting show the dialog. ASSERT_TRUE here returns from
  // showHost only; the test goes on with a fatal failure recorded.
  void showHost() {
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  }

  template <typename T>
  T* child(const char* name) const {
    // findChild searches all descendants, so widgets on pages added to the tab widget are found
    // too. A missing name records a failure naming it and yields null.
    auto* found = host.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char* button) const {
    // The enabled check comes first because QTest::mouseClick on a disabled button has no effect.
    // Without it, a test would go on to check the result of a click that never happened.
    QPushButton* pressed = child<QPushButton>(button);
    ASSERT_TRUE(pressed->isEnabled()) << button;
    QTest::mouseClick(pressed, Qt::LeftButton);
  }
  // What the user types replaces the field's text.
  void retype(const char* field, const char* text) const {
    QLineEdit* edit = child<QLineEdit>(field);
    // Clearing with Select All and Backspace, instead of setText, makes the field go through the
    // same edits a user makes: first an empty text, then one character at a time.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // fromLatin1 is enough because every text typed in these tests is ASCII.
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }

  // Appends a medium to an audio or video media list, sets its label, name and type, and adds one
  // track per given name. add() returns the new entry's index, which is used here as a subscript.
  template <class Medium>
  static Medium& addMedium(SubList<Medium>& media, std::string_view label, std::string_view name,
                           std::int32_t type, std::initializer_list<std::string_view> tracks) {
    Medium& medium = media[media.add()];
    medium.Oznaceni = cp(label);
    medium.Nazev = cp(name);
    medium.Typ = type;
    for (const std::string_view track : tracks) {
      medium.Stopy[medium.Stopy.add()].Nazev = cp(track);
    }
    return medium;
  }
  // Appends one cast entry with the given actor and character. Its other fields keep what add()
  // gives a new entry.
  static void addMember(TNMediaVideoPostavy& cast, std::string_view actor,
                        std::string_view character) {
    TNMediaVideoPostava& member = cast[cast.add()];
    member.Herec = cp(actor);
    member.Postava = cp(character);
  }
  // A cover with a copy of a real picture in the covers folder.
  void addPictureCover(std::string_view name, int width, int height) {
    // The counter gives each source picture its own numbered name, so several covers in one test
    // never share a source file.
    const std::filesystem::path source = dir / ("zdroj" + std::to_string(++pictures) + ".jpg");
    ASSERT_TRUE(test::saveJpeg(test::testPicture(width, height), source));
    TNMediaObal& cover = working.Obaly[working.Obaly.add()];
    cover.Nazev = cp(name);
    // The test stops here unless the cover edit reports Ok for the picture.
    ASSERT_EQ(coverEdit.addPicture(cover, source), CoverStore::Result::Ok);
    // Sets the seam clock to a time that takes the picture counter as one of its fields, so each
    // added picture sees a different time.
    clock.set({2024, 5, 20, 9, 30, pictures, 0});
  }

  // Builds a covers tab on the fixture's seams, setup, cover edit and placeholder, and adds it to
  // the tab widget, which then owns it. Tests prepare the record's covers first and call
  // showRecord on the result.
  CoversTab& coversTab() {
    auto* tab =
        new CoversTab(messages, fileDialogs, setup, desktop, coverEdit, covers, placeholder);
    tabs->addTab(tab, QStringLiteral("Obaly"));
    return *tab;
  }

  // Supplies the collation that the cast tab sorts with.
  const TNCommon common{test::executableFolder()};
  platform::QtImageCodec codec;
  CoverStore covers;
  editing::CoverEdit coverEdit;
  TNSetup setup;
  // Drawn by the covers tab wherever a cover has no picture. The tests identify it by cacheKey.
  QPixmap placeholder{20, 20};
  // Counts pictures made by addPictureCover. It numbers the source files and the clock times.
  int pictures = 0;
  // The record under edit. The tabs write into it directly, so tests read their results from it.
  TNMediaItem working;
  QDialog host;
  QTabWidget* tabs;
  QPushButton* ok;
};

// Puts both pages of a media-tabs object into the tab widget. The pages become descendants of
// host, so child() finds their widgets, while the media-tabs object itself lives on the test's
// stack.
template <class Tabs>
void place(Tabs& media, QTabWidget& tabs) {
  tabs.addTab(media.mediaPage(), QStringLiteral("Média"));
  tabs.addTab(media.tracksPage(), QStringLiteral("Stopy"));
}

// One selector sits on each page and picks the current medium. Changing either selector moves the
// other and reloads the medium's fields and its track list.
TEST_F(SubListTabsTest, MediumSelectorsGoInStepAndFollowTheMediumFields) {
  ASSERT_TRUE(working.setKind(TNMediaItem::kAudio));
  auto& media = working.audio()->Media;
  addMedium(media, "CD 1", "Koncert", 1, {"Úvod", "Píseň"});
  addMedium(media, "", "Bonus", 0, {"Extra"});
  addMedium(media, "", "", 4, {});
  AudioMediaTabs audio(messages);
  place(audio, *tabs);
  audio.showRecord(working);

  auto* selector = child<QComboBox>("combo15AudioMedium");
  auto* selector2 = child<QComboBox>("combo15AudioMedium2");
  // Item text is the 1-based number, then the label (or the name if the label is empty), then the
  // type in brackets unless the type is 0. For example, medium 1 with label "CD 1" and type 1
  // gives "1) CD 1 [CD]"; medium 2 shows its name; medium 3 with type 4 shows only "[DVD]".
  const QStringList texts{QStringLiteral("1) CD 1 [CD]"), QStringLiteral("2) Bonus"),
                          QStringLiteral("3) [DVD]")};
  EXPECT_EQ(itemsOf(*selector), texts);
  EXPECT_EQ(itemsOf(*selector2), texts);
  EXPECT_EQ(selector->currentIndex(), 0);
  EXPECT_EQ(selector2->currentIndex(), 0);
  EXPECT_EQ(itemsOf(*child<QListWidget>("list15AudioStopy")),
            (QStringList{QStringLiteral("Úvod"), QStringLiteral("Píseň")}));

  // Driving the second selector must move the first one and refresh the fields. The track editor
  // then shows Extra, the new medium's first track.
  selector2->setCurrentIndex(1);
  EXPECT_EQ(selector->currentIndex(), 1);
  EXPECT_EQ(child<QLineEdit>("edit15AudioMediaNazev")->text(), QStringLiteral("Bonus"));
  EXPECT_EQ(itemsOf(*child<QListWidget>("list15AudioStopy")), QStringList{QStringLiteral("Extra")});
  EXPECT_EQ(child<QLineEdit>("edit15AudioStopyNazev")->text(), QStringLiteral("Extra"));

  // Medium 3 has no tracks, so its list is empty and Delete is off.
  selector->setCurrentIndex(2);
  EXPECT_EQ(selector2->currentIndex(), 2);
  EXPECT_EQ(child<QListWidget>("list15AudioStopy")->count(), 0);
  EXPECT_FALSE(child<QPushButton>("btn15AudioStopySmazat")->isEnabled());

  selector->setCurrentIndex(1);
  // Editing the label and type writes into media[1] at once and renames its item in both
  // selectors, without moving the selection.
  retype("edit15AudioMediaOznaceni", "CD 2");
  child<QComboBox>("combo15AudioMediaTyp")->setCurrentIndex(2);
  EXPECT_EQ(utf8(media[1].Oznaceni), "CD 2");
  EXPECT_EQ(media[1].Typ, 2);
  EXPECT_EQ(selector->itemText(1), QStringLiteral("2) CD 2 [MP3 CD]"));
  EXPECT_EQ(selector2->itemText(1), QStringLiteral("2) CD 2 [MP3 CD]"));
  EXPECT_EQ(selector2->currentIndex(), 1);

  // Moving and adding take the selection along in both selectors.
  click("btn15AudioMediaNiz");
  // Down swaps media 2 and 3 and the selection follows to index 2. At the last index Down is
  // disabled.
  EXPECT_EQ(utf8(media[2].Oznaceni), "CD 2");
  EXPECT_EQ(selector->currentIndex(), 2);
  EXPECT_EQ(selector2->currentIndex(), 2);
  EXPECT_EQ(selector->itemText(1), QStringLiteral("2) [DVD]"));
  EXPECT_FALSE(child<QPushButton>("btn15AudioMediaNiz")->isEnabled());
  // Add appends a medium with the default label and name, then selects it in both selectors.
  click("btn15AudioMediaPridat");
  ASSERT_EQ(media.count(), 4);
  EXPECT_EQ(utf8(media[3].Oznaceni), "Médium č. ???");
  EXPECT_EQ(selector->currentIndex(), 3);
  EXPECT_EQ(selector2->currentIndex(), 3);
  EXPECT_EQ(child<QLineEdit>("edit15AudioMediaNazev")->text(), QStringLiteral("Zadejte název"));
}

// Deleting a medium asks a yes/no question first. No leaves the list alone; Yes removes the
// selected medium together with its tracks.
TEST_F(SubListTabsTest, DeletingAMediumAsksAndTakesItsTracksAlong) {
  ASSERT_TRUE(working.setKind(TNMediaItem::kVideo));
  auto& media = working.video()->Media;
  addMedium(media, "DVD 1", "", 4, {"Film"});
  addMedium(media, "DVD 2", "", 4, {"Bonusy", "Trailer"});
  VideoMediaTabs video(messages);
  place(video, *tabs);
  video.showRecord(working);

  // Each scripted answer serves one question, so this first delete is turned down.
  messages.answer(MessageAnswer::No);
  click("btn15VideoMediumSmazat");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Odstranit médium");
  EXPECT_EQ(messages.shown()[0].text,
            "Opravdu si přejete odstranit informaci o vybraném médiu včetně stop?");
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Question);
  EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(media.count(), 2) << "No keeps the medium";

  messages.answer(MessageAnswer::Yes);
  // The selection was on the first medium, so DVD 1 goes and DVD 2 becomes the only medium, with
  // its two tracks shown.
  click("btn15VideoMediumSmazat");
  ASSERT_EQ(media.count(), 1);
  EXPECT_EQ(utf8(media[0].Oznaceni), "DVD 2");
  EXPECT_EQ(itemsOf(*child<QComboBox>("combo15VideoMedium2")),
            QStringList{QStringLiteral("1) DVD 2 [DVD]")});
  EXPECT_EQ(child<QListWidget>("list15VideoStopy")->count(), 2);
  EXPECT_TRUE(child<QPushButton>("btn15VideoStopySmazat")->isEnabled());

  // The only medium: nothing is left to choose or to show.
  messages.answer(MessageAnswer::Yes);
  click("btn15VideoMediumSmazat");
  // With the list empty, every selector, list, field and button is cleared or disabled.
  EXPECT_EQ(media.count(), 0);
  EXPECT_EQ(child<QComboBox>("combo15VideoMedium")->count(), 0);
  EXPECT_EQ(child<QComboBox>("combo15VideoMedium2")->count(), 0);
  EXPECT_EQ(child<QListWidget>("list15VideoStopy")->count(), 0);
  for (const char* button : {"btn15VideoStopySmazat", "btn15VideoStopyVys", "btn15VideoStopyNiz",
                             "btn15VideoMediumSmazat"}) {
    EXPECT_FALSE(child<QPushButton>(button)->isEnabled()) << button;
  }
  EXPECT_TRUE(child<QLineEdit>("edit15VideoStopyNazev")->text().isEmpty());
  EXPECT_FALSE(child<QLineEdit>("edit15VideoStopyNazev")->isEnabled());
  EXPECT_TRUE(child<QLineEdit>("edit15VideoMediumOznaceni")->text().isEmpty());
  EXPECT_EQ(child<QComboBox>("combo15VideoMediumTyp")->currentIndex(), 0);
  // Three deletes asked three questions, one per scripted answer.
  EXPECT_TRUE(messages.scriptUsedUp());
}

// Tracks go into the medium picked in the second selector. Adding and renaming a track there must
// leave the first medium's track untouched.
TEST_F(SubListTabsTest, ATrackAddedToTheSecondMediumLeavesTheFirstAlone) {
  ASSERT_TRUE(working.setKind(TNMediaItem::kVideo));
  auto& media = working.video()->Media;
  addMedium(media, "A", "", 0, {"Film"});
  addMedium(media, "B", "", 0, {"Bonusy"});
  VideoMediaTabs video(messages);
  place(video, *tabs);
  video.showRecord(working);

  child<QComboBox>("combo15VideoMedium2")->setCurrentIndex(1);
  click("btn15VideoStopyPridat");
  ASSERT_EQ(media[1].Stopy.count(), 2);
  // A new track gets the default name and becomes the selected row.
  EXPECT_EQ(utf8(media[1].Stopy[1].Nazev), "Zadejte název");
  ASSERT_EQ(media[0].Stopy.count(), 1);
  EXPECT_EQ(utf8(media[0].Stopy[0].Nazev), "Film");
  auto* list = child<QListWidget>("list15VideoStopy");
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(child<QLineEdit>("edit15VideoStopyNazev")->text(), QStringLiteral("Zadejte název"));

  retype("edit15VideoStopyNazev", "Making of");
  EXPECT_EQ(utf8(media[1].Stopy[1].Nazev), "Making of");
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("Making of"));
  EXPECT_EQ(utf8(media[0].Stopy[0].Nazev), "Film");
}

TEST_F(SubListTabsTest, TracksNeedAMediumFirst) {
  ASSERT_TRUE(working.setKind(TNMediaItem::kAudio));
  AudioMediaTabs audio(messages);
  place(audio, *tabs);
  audio.showRecord(working);
  // The spy counts requests to bring up the media page. It is made after showRecord, so only the
  // clicks below count.
  QSignalSpy wanted(&audio, &MediaTabs::mediaTabRequested);

  // With no medium, Add shows an error, emits the request once, and adds nothing.
  click("btn15AudioStopyPridat");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Zvolte médium");
  EXPECT_EQ(messages.shown()[0].text,
            "Nejprve zvolte nebo přidejte médium, na které se mají stopy přidat!");
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
  EXPECT_EQ(wanted.count(), 1);
  EXPECT_EQ(working.audio()->Media.count(), 0);

  // Adding a medium selects it, so the next track has somewhere to go.
  click("btn15AudioMediaPridat");
  ASSERT_EQ(working.audio()->Media.count(), 1);
  EXPECT_EQ(utf8(working.audio()->Media[0].Nazev), "Zadejte název");
  EXPECT_EQ(itemsOf(*child<QComboBox>("combo15AudioMedium2")),
            QStringList{QStringLiteral("1) Médium č. ???")});
  EXPECT_EQ(child<QComboBox>("combo15AudioMedium2")->currentIndex(), 0);
  // Now the track is added without another error or request.
  click("btn15AudioStopyPridat");
  EXPECT_EQ(working.audio()->Media[0].Stopy.count(), 1);
  EXPECT_EQ(wanted.count(), 1);
}

TEST_F(SubListTabsTest, EveryListRefusesTheItemPastItsLimit) {
  // "Nelze přidat další <item>", and why: the most a record holds.
  const auto expectRefused = [this](const char* button, const std::string& item,
                                    const std::string& why, const std::function<int()>& count) {
    messages.clear();
    const int before = count();
    click(button);
    EXPECT_EQ(count(), before) << button;
    ASSERT_EQ(messages.shown().size(), 1u) << button;
    EXPECT_EQ(messages.shown()[0].title, "Nelze přidat další " + item);
    EXPECT_EQ(messages.shown()[0].text,
              "Nelze přidat další " + item + ", databáze je plná!\n" + why +
                  ".\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou "
                  "podporu.");
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Information);
  };

  TNMediaItem audioRecord;
  ASSERT_TRUE(audioRecord.setKind(TNMediaItem::kAudio));
  // Audio media stop at 100 per record, so a record with 100 media is already full.
  ASSERT_TRUE(audioRecord.audio()->Media.resize(100));
  AudioMediaTabs audio(messages);
  place(audio, *tabs);
  audio.showRecord(audioRecord);
  expectRefused("btn15AudioMediaPridat", "médium", "Maximální počet médií v jednom záznamu je 100",
                [&] { return audioRecord.audio()->Media.count(); });

  TNMediaItem videoRecord;
  ASSERT_TRUE(videoRecord.setKind(TNMediaItem::kVideo));
  ASSERT_TRUE(videoRecord.video()->Media.resize(1));
  // Tracks and cast entries both stop at 500.
  ASSERT_TRUE(videoRecord.video()->Media[0].Stopy.resize(500));
  ASSERT_TRUE(videoRecord.video()->Postavy.resize(500));
  VideoMediaTabs video(messages);
  place(video, *tabs);
  video.showRecord(videoRecord);
  expectRefused("btn15VideoStopyPridat", "stopu", "Maximální počet stop v jednom záznamu je 500",
                [&] { return videoRecord.video()->Media[0].Stopy.count(); });
  // The cast tab works on the same videoRecord as the video media tabs.
  auto* cast = new CastTab(messages, common.collation());
  tabs->addTab(cast, QStringLiteral("Postavy"));
  cast->showRecord(videoRecord);
  expectRefused("btn15VideoPostavyPridat", "postavu",
                "Maximální počet postav v jednom záznamu je 500",
                [&] { return videoRecord.video()->Postavy.count(); });

  TNMediaItem book;
  ASSERT_TRUE(book.setKind(TNMediaItem::kKniha));
  ASSERT_TRUE(book.kniha()->Kapitoly.resize(500));
  auto* chapters = new ChaptersTab(messages);
  tabs->addTab(chapters, QStringLiteral("Kapitoly"));
  chapters->showRecord(book);
  expectRefused("label15KnihaKapitolyPridat", "kapitolu",
                "Maximální počet kapitol v jednom záznamu je 500",
                [&] { return book.kniha()->Kapitoly.count(); });

  ASSERT_TRUE(working.Obaly.resize(8));
  coversTab().showRecord(working);
  expectRefused("btn15ObalPridat", "obal", "Maximální počet obalů u jednoho záznamu je 8",
                [&] { return working.Obaly.count(); });
  EXPECT_EQ(messages.shown()[0].text,
            "Nelze přidat další obal, databáze je plná!\nMaximální počet obalů u jednoho záznamu "
            "je 8.\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.");
}

// A number field keeps the raw text but stores only its digits: "3a5" stores 35. The seconds field
// of the same track shows two digits, "00".
TEST_F(SubListTabsTest, NumberFieldsTakeTheDigitsOfWhatIsTyped) {
  ASSERT_TRUE(working.setKind(TNMediaItem::kAudio));
  addMedium(working.audio()->Media, "CD", "", 1, {"Úvod"});
  AudioMediaTabs audio(messages);
  place(audio, *tabs);
  audio.showRecord(working);

  retype("edit15AudioStopyCislo", "3a5");
  EXPECT_EQ(working.audio()->Media[0].Stopy[0].Cislo, 35);
  EXPECT_EQ(child<QLineEdit>("edit15AudioStopyCislo")->text(), QStringLiteral("3a5"))
      << "the field does not filter what is typed";
  EXPECT_EQ(child<QLineEdit>("edit15AudioStopyDelkaSekundy")->text(), QStringLiteral("00"));
}

// A number the record field cannot hold is refused when focus leaves the field. The stored value
// and the shown text become 0 (00 for seconds), an error names the field and its range, and focus
// stays in the field. Values inside the range are kept as typed.
TEST_F(SubListTabsTest, NumbersOutsideWhatTheFileKeepsAreRefusedOnLeaving) {
  ASSERT_TRUE(working.setKind(TNMediaItem::kAudio));
  addMedium(working.audio()->Media, "CD", "", 1, {"Úvod"});
  TNMediaAudioStopa& audioTrack = working.audio()->Media[0].Stopy[0];
  TNMediaItem film;
  ASSERT_TRUE(film.setKind(TNMediaItem::kVideo));
  addMedium(film.video()->Media, "DVD", "", 4, {"Film"});
  TNMediaVideoStopa& videoTrack = film.video()->Media[0].Stopy[0];
  TNMediaItem book;
  ASSERT_TRUE(book.setKind(TNMediaItem::kKniha));
  TNMediaKnihaKapitola& chapter = book.kniha()->Kapitoly[book.kniha()->Kapitoly.add()];

  AudioMediaTabs audio(messages);
  place(audio, *tabs);
  audio.showRecord(working);
  VideoMediaTabs video(messages);
  place(video, *tabs);
  video.showRecord(film);
  auto* chapters = new ChaptersTab(messages);
  tabs->addTab(chapters, QStringLiteral("Kapitoly"));
  chapters->showRecord(book);
  showHost();

  // One row per field: the page that holds it, what is typed, the range, the record field it
  // writes, and the text expected after Tab. An empty name marks a value that is accepted.
  struct Case {
    QWidget* page;
    const char* field;
    const char* typed;
    std::string_view name;  // as the message names the field
    editing::NumberRange range;
    std::int32_t* stored;
    const char* shown;  // after leaving
  };
  // Worked cases: "75" seconds is past 0..59, so 0 is stored and "00" is shown; "7" seconds is
  // accepted and shown as "07". Minutes and video length use 0..255; track, chapter and page
  // numbers use 0..65535, so 65536 is the first value refused.
  const Case cases[] = {
      {audio.tracksPage(),
       "edit15AudioStopyDelkaSekundy",
       "75",
       "Délka stopy - sekundy",
       {0, 59},
       &audioTrack.DelkaSekundy,
       "00"},
      {audio.tracksPage(),
       "edit15AudioStopyDelkaMinuty",
       "300",
       "Délka stopy - minuty",
       {0, 255},
       &audioTrack.DelkaMinuty,
       "0"},
      {audio.tracksPage(),
       "edit15AudioStopyCislo",
       "65536",
       "Číslo stopy",
       {0, 65535},
       &audioTrack.Cislo,
       "0"},
      {video.tracksPage(),
       "edit15VideoStopyDelka",
       "256",
       "Délka stopy",
       {0, 255},
       &videoTrack.Delka,
       "0"},
      {chapters,
       "edit15KnihaKapitolyCislo",
       "70000",
       "Číslo kapitoly",
       {0, 65535},
       &chapter.Cislo,
       "0"},
      {chapters,
       "edit15KnihaKapitolyOdStranky",
       "65536",
       "Od stránky",
       {0, 65535},
       &chapter.OdStranky,
       "0"},
      {chapters,
       "edit15KnihaKapitolyPocetStran",
       "99999",
       "Počet stran",
       {0, 65535},
       &chapter.PocetStran,
       "0"},
      // Numbers the file keeps are taken as they are.
      {audio.tracksPage(),
       "edit15AudioStopyDelkaSekundy",
       "7",
       "",
       {},
       &audioTrack.DelkaSekundy,
       "07"},
      {audio.tracksPage(),
       "edit15AudioStopyDelkaMinuty",
       "255",
       "",
       {},
       &audioTrack.DelkaMinuty,
       "255"},
      {chapters, "edit15KnihaKapitolyPocetStran", "65535", "", {}, &chapter.PocetStran, "65535"},
  };
  for (const Case& c : cases) {
    messages.clear();
    // Showing the page first lets the field take focus. A field on a hidden page cannot.
    tabs->setCurrentWidget(c.page);
    QLineEdit* edit = child<QLineEdit>(c.field);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus()) << c.field;
    retype(c.field, c.typed);
    // Tab moves the focus away, and the check runs on leaving.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.field;
    if (c.name.empty()) {
      EXPECT_TRUE(messages.shown().empty()) << c.field;
      // An accepted value is stored exactly as typed.
      EXPECT_EQ(*c.stored, std::stoi(c.typed)) << c.field;
      continue;
    }
    // A refused value is reset to 0 in the record as well as in the field.
    EXPECT_EQ(*c.stored, 0) << c.field;
    ASSERT_EQ(messages.shown().size(), 1u) << c.field;
    EXPECT_EQ(messages.shown()[0].title, "Chyba");
    EXPECT_EQ(messages.shown()[0].text, "Hodnota položky " + std::string(c.name) +
                                            " musí být mezi " + std::to_string(c.range.min) +
                                            " a " + std::to_string(c.range.max) +
                                            "!\nHodnota bude automaticky nastavena na 0.");
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(edit->hasFocus()) << "the field keeps the focus: " << c.field;
  }

  // Switching to another tab leaves the field too, though the field is hidden by then.
  messages.clear();
  tabs->setCurrentWidget(audio.tracksPage());
  QLineEdit* minutes = child<QLineEdit>("edit15AudioStopyDelkaMinuty");
  minutes->setFocus();
  retype("edit15AudioStopyDelkaMinuty", "300");
  // While the user is typing, the out-of-range value is stored as it is. Only leaving the field
  // refuses it.
  EXPECT_EQ(audioTrack.DelkaMinuty, 300);
  tabs->setCurrentWidget(audio.mediaPage());
  EXPECT_EQ(audioTrack.DelkaMinuty, 0);
  ASSERT_EQ(messages.shown().size(), 1u);
  // rangeMessage with kByteRange builds the same text the cases above spelled out for 0..255.
  EXPECT_EQ(messages.shown()[0].text,
            editing::rangeMessage("Délka stopy - minuty", editing::kByteRange));
}

// Sorting cast by actor follows the collation and keeps entries with equal actors in their
// previous order. Adam, Čech, Novák, Novák gives Syn, Host, Otec, Matka: Otec stays before Matka.
TEST_F(SubListTabsTest, CastSortsStablyAndSelectsTheFirstEntry) {
  ASSERT_TRUE(working.setKind(TNMediaItem::kVideo));
  auto& cast = working.video()->Postavy;
  addMember(cast, "Novák", "Otec");
  addMember(cast, "Adam", "Syn");
  addMember(cast, "Novák", "Matka");
  addMember(cast, "Čech", "Host");
  auto* tab = new CastTab(messages, common.collation());
  tabs->addTab(tab, QStringLiteral("Postavy"));
  tab->showRecord(working);

  auto* list = child<QListWidget>("list15VideoPostavy");
  // Row 3 is Čech before sorting. After sorting, the selection goes to row 0 rather than following
  // the entry.
  list->setCurrentRow(3);
  EXPECT_EQ(child<QLineEdit>("edit15VideoHerec")->text(), QStringLiteral("Čech"));
  click("btn15VideoPostavySeraditHerce");
  // Reads one text field of every cast entry, in list order, through a member pointer.
  const auto column = [&cast](TNString TNMediaVideoPostava::*field) {
    std::vector<std::string> texts;
    for (const TNMediaVideoPostava& member : cast) {
      texts.push_back(utf8(member.*field));
    }
    return texts;
  };
  EXPECT_EQ(column(&TNMediaVideoPostava::Postava),
            (std::vector<std::string>{"Syn", "Host", "Otec", "Matka"}));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(child<QLineEdit>("edit15VideoHerec")->text(), QStringLiteral("Adam"));
  // A cast row reads as actor, a dash, then character.
  EXPECT_EQ(list->item(2)->text(), QStringLiteral("Novák – Otec"));

  click("btn15VideoPostavySeraditPostavy");
  // Sorting by character gives Host, Matka, Otec, Syn. Čech's entry, Host, is now first.
  EXPECT_EQ(column(&TNMediaVideoPostava::Postava),
            (std::vector<std::string>{"Host", "Matka", "Otec", "Syn"}));
  EXPECT_EQ(list->currentRow(), 0);

  // The fields write into the selected entry at once.
  child<QComboBox>("combo15VideoTypPostavy")->setCurrentIndex(4);
  child<QCheckBox>("check15VideoHlavniRole")->click();
  retype("edit15VideoPostava", "Vypravec");
  EXPECT_EQ(cast[0].Typ, 4);
  EXPECT_EQ(cast[0].HlavniRole, 1);
  EXPECT_EQ(utf8(cast[0].Postava), "Vypravec");
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Čech – Vypravec"));

  // Sorting needs a selected entry and at least two.
  for (int left = 3; left >= 1; --left) {
    click("btn15VideoPostavySmazat");
    EXPECT_EQ(cast.count(), left);
  }
  EXPECT_FALSE(child<QPushButton>("btn15VideoPostavySeraditHerce")->isEnabled());
  EXPECT_FALSE(child<QPushButton>("btn15VideoPostavySeraditPostavy")->isEnabled());
  // A second entry enables sorting again. The new entry is appended at index 1 with the default
  // actor name.
  click("btn15VideoPostavyPridat");
  EXPECT_EQ(utf8(cast[1].Herec), "Zadejte jméno");
  EXPECT_TRUE(child<QPushButton>("btn15VideoPostavySeraditHerce")->isEnabled());
}

TEST_F(SubListTabsTest, ChaptersAreAddedEditedMovedAndDeletedFromTheKeyboard) {
  ASSERT_TRUE(working.setKind(TNMediaItem::kKniha));
  auto& chapters = working.kniha()->Kapitoly;
  auto* tab = new ChaptersTab(messages);
  tabs->addTab(tab, QStringLiteral("Kapitoly"));
  tab->showRecord(working);
  showHost();

  auto* list = child<QListWidget>("list15KnihaKapitoly");
  list->setFocus();
  // Tab from the list must land on the add button, so the tab order is part of the check.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), child<QPushButton>("label15KnihaKapitolyPridat"));
  // Space presses the focused button. Two presses add two chapters with the default name and
  // select the newer one.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_EQ(chapters.count(), 2);
  EXPECT_EQ(utf8(chapters[0].Nazev), "Název kapitoly");
  EXPECT_EQ(list->currentRow(), 1);

  retype("edit15KnihaKapitolyNazev", "Druha");
  retype("edit15KnihaKapitolyCislo", "2");
  EXPECT_EQ(utf8(chapters[1].Nazev), "Druha");
  EXPECT_EQ(chapters[1].Cislo, 2);
  // A chapter row reads as its number, a space, then its name.
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("2 Druha"));
  EXPECT_FALSE(child<QPushButton>("btn15KnihaKapitolyNiz")->isEnabled());

  // Up swaps the two chapters and the selection follows to row 0, where Up is disabled.
  click("btn15KnihaKapitolyVys");
  EXPECT_EQ(utf8(chapters[0].Nazev), "Druha");
  EXPECT_EQ(utf8(chapters[1].Nazev), "Název kapitoly");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_FALSE(child<QPushButton>("btn15KnihaKapitolyVys")->isEnabled());
  EXPECT_TRUE(child<QPushButton>("btn15KnihaKapitolyNiz")->isEnabled());

  // Chapters are deleted without a question, and the remaining chapter is selected and shown.
  click("btn15KnihaKapitolySmazat");
  ASSERT_EQ(chapters.count(), 1);
  EXPECT_EQ(utf8(chapters[0].Nazev), "Název kapitoly");
  EXPECT_EQ(child<QLineEdit>("edit15KnihaKapitolyNazev")->text(), QStringLiteral("Název kapitoly"));

  // Enter in a field confirms the dialog: the field leaves it alone.
  QLineEdit* name = child<QLineEdit>("edit15KnihaKapitolyNazev");
  name->setFocus();
  // The key must reach the default OK button, which accepts host.
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(host.result(), QDialog::Accepted);
}

TEST_F(SubListTabsTest, TheSelectedRowShowsWhetherTheListHasTheFocus) {
  ASSERT_TRUE(working.setKind(TNMediaItem::kKniha));
  auto& chapters = working.kniha()->Kapitoly;
  chapters[chapters.add()].Nazev = cp("Jedna");
  chapters[chapters.add()].Nazev = cp("Dva");
  auto* tab = new ChaptersTab(messages);
  tabs->addTab(tab, QStringLiteral("Kapitoly"));
  tab->showRecord(working);
  showHost();

  auto* list = child<QListWidget>("list15KnihaKapitoly");
  // Row 0 must be at least 22 pixels high. The sample point sits 3 pixels in from its right edge,
  // away from the text.
  const QRect row = list->visualItemRect(list->item(0));
  EXPECT_GE(row.height(), 22);
  const QPoint inside(row.right() - 3, row.center().y());
  // grab repaints the viewport on each call, so the colour reflects the focus state at that
  // moment.
  const auto colourAt = [&] { return list->viewport()->grab().toImage().pixelColor(inside); };

  list->setFocus();
  ASSERT_TRUE(list->hasFocus());
  EXPECT_EQ(colourAt(), DrawnList::kSelectedFocused);
  // Moving focus to a field changes the selected row to the unfocused colour. Row 1, not selected,
  // stays white.
  child<QLineEdit>("edit15KnihaKapitolyNazev")->setFocus();
  EXPECT_EQ(colourAt(), DrawnList::kSelectedUnfocused);
  EXPECT_EQ(list->viewport()->grab().toImage().pixelColor(
                list->visualItemRect(list->item(1)).topRight() + QPoint(-3, 3)),
            QColor(Qt::white));
}

TEST_F(SubListTabsTest, ANewPictureComesThroughTheFileDialogAndOpensFromThePreview) {
  working.Obaly[working.Obaly.add()].Nazev = cp("Přední");
  setup.setText(keys::ObalyOpenDir, "/nikde/obrazky", TNSetup::Text);
  const std::filesystem::path folder = dir / "Obrázky";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(test::saveJpeg(test::testPicture(400, 300), folder / "přední.jpg"));
  ASSERT_TRUE(test::saveJpeg(test::testPicture(300, 400), folder / "zadní.jpg"));
  CoversTab& tab = coversTab();
  tab.showRecord(working);
  QSignalSpy mainCover(&tab, &CoversTab::mainCoverChanged);
  auto* preview = child<QLabel>("img15ObalNahled");
  // Before any picture, the preview shows the placeholder pixmap itself.
  EXPECT_EQ(preview->pixmap().cacheKey(), placeholder.cacheKey());

  // The seam returns this path to the next file dialog.
  fileDialogs.choose((folder / "přední.jpg").string());
  click("btn15ObalVlozitObrazek");
  ASSERT_EQ(fileDialogs.asked().size(), 1u);
  const FileDialogRequest& asked = fileDialogs.asked()[0];
  EXPECT_EQ(asked.mode, FileDialogMode::Open);
  // The filter is pipe-separated pairs of description and pattern.
  EXPECT_EQ(asked.filter,
            "Všechny podporované formáty obrázků (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File "
            "(*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg");
  EXPECT_EQ(asked.defaultExtension, "jpg");
  EXPECT_EQ(asked.initialFolder, "/nikde/obrazky");
  EXPECT_EQ(setup.getText(keys::ObalyOpenDir).str(), folder.string());

  const TNMediaObal& cover = working.Obaly[0];
  ASSERT_FALSE(cover.Soubor.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(coverEdit.folder() / cover.Soubor.str()));
  EXPECT_FALSE(cover.Nahled.empty());
  // A 400x300 picture gives a 135x101 thumbnail: width is the limiting side, 300*135/400 = 101.25,
  // kept as 101. The 300x400 picture below gives 101x135.
  EXPECT_EQ(preview->pixmap().size(), QSize(135, 101));
  EXPECT_EQ(tab.picture(0).size(), QSize(135, 101));
  // The picture belongs to cover 0, the main cover, so the signal fires once.
  EXPECT_EQ(mainCover.count(), 1);
  EXPECT_TRUE(messages.shown().empty());

  // Clicking the preview asks the desktop seam to open the stored copy, not the source file.
  QTest::mouseClick(preview, Qt::LeftButton);
  ASSERT_EQ(desktop.files.size(), 1u);
  EXPECT_EQ(desktop.files[0], coverEdit.folder() / cover.Soubor.str());

  // Another picture for the same cover: the kept thumbnail goes with the old picture.
  fileDialogs.choose((folder / "zadní.jpg").string());
  click("btn15ObalVlozitObrazek");
  // The second dialog starts in the folder of the first pick.
  EXPECT_EQ(fileDialogs.asked()[1].initialFolder, folder.string());
  EXPECT_EQ(tab.picture(0).size(), QSize(101, 135));
  EXPECT_EQ(preview->pixmap().size(), QSize(101, 135));
  EXPECT_EQ(mainCover.count(), 2);
}

TEST_F(SubListTabsTest, AFileThatHoldsNoPictureIsExplainedAndChangesNothing) {
  addPictureCover("Přední", 60, 40);
  // Keeps a copy of the cover so its file and thumbnail can be compared after the failed load.
  const TNMediaObal before = working.Obaly[0];
  const std::filesystem::path text = dir / "poznámka.txt";
  std::ofstream(text) << "žádný obrázek";
  CoversTab& tab = coversTab();
  tab.showRecord(working);

  fileDialogs.choose(text.string());
  click("btn15ObalVlozitObrazek");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Chyba");
  EXPECT_EQ(messages.shown()[0].text,
            "Chyba při načítání obalu!\nSoubor poznámka.txt neobsahuje obrázek JPEG!");
  EXPECT_EQ(working.Obaly[0].Soubor, before.Soubor);
  EXPECT_EQ(working.Obaly[0].Nahled, before.Nahled);
  // The covers folder still holds only the first cover's picture.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(coverEdit.folder()),
                          std::filesystem::directory_iterator()),
            1)
      << "no copy is left behind";
}

// Cover 0 has no picture and cover 1 has one. Moving cover 1 up changes the main cover, so the
// signal fires once.
TEST_F(SubListTabsTest, MovingTheSecondCoverUpMakesItTheMainCover) {
  working.Obaly[working.Obaly.add()].Nazev = cp("Zadní");
  addPictureCover("Přední", 400, 300);
  CoversTab& tab = coversTab();
  tab.showRecord(working);
  // The main cover starts on the placeholder because cover 0 has no picture.
  EXPECT_EQ(tab.picture(0).cacheKey(), placeholder.cacheKey());
  QSignalSpy mainCover(&tab, &CoversTab::mainCoverChanged);

  child<QListWidget>("list15Obaly")->setCurrentRow(1);
  EXPECT_FALSE(child<QPushButton>("btn15ObalDolu")->isEnabled());
  click("btn15ObalNahoru");
  EXPECT_EQ(utf8(working.Obaly[0].Nazev), "Přední");
  EXPECT_EQ(mainCover.count(), 1);
  EXPECT_EQ(tab.picture(0).size(), QSize(135, 101));
  EXPECT_EQ(tab.picture(1).cacheKey(), placeholder.cacheKey());
  EXPECT_EQ(child<QListWidget>("list15Obaly")->currentRow(), 0);
  EXPECT_FALSE(child<QPushButton>("btn15ObalNahoru")->isEnabled());
  EXPECT_TRUE(child<QPushButton>("btn15ObalDolu")->isEnabled());
  EXPECT_EQ(child<QLineEdit>("edit15ObalNazev")->text(), QStringLiteral("Přední"));
}

TEST_F(SubListTabsTest, RemovingACoverKeepsItsFileAndANewCoverTakesItsName) {
  addPictureCover("Přední", 60, 40);
  const std::filesystem::path file = coverEdit.folder() / working.Obaly[0].Soubor.str();
  ASSERT_TRUE(std::filesystem::exists(file));
  CoversTab& tab = coversTab();
  tab.showRecord(working);
  showHost();
  tabs->setCurrentWidget(&tab);
  QSignalSpy mainCover(&tab, &CoversTab::mainCoverChanged);

  // Removing the only cover changes the main cover to none. The signal fires and picture(0) falls
  // back to the placeholder.
  click("btn15ObalSmazat");
  EXPECT_EQ(working.Obaly.count(), 0);
  EXPECT_TRUE(std::filesystem::exists(file)) << "files go only when the edit ends";
  EXPECT_EQ(mainCover.count(), 1);
  EXPECT_EQ(tab.picture(0).cacheKey(), placeholder.cacheKey());
  for (const char* button :
       {"btn15ObalSmazat", "btn15ObalVlozitObrazek", "btn15ObalNahoru", "btn15ObalDolu"}) {
    EXPECT_FALSE(child<QPushButton>(button)->isEnabled()) << button;
  }
  EXPECT_FALSE(child<QLineEdit>("edit15ObalNazev")->isEnabled());

  // A new cover gets the default name and puts focus in the name field.
  click("btn15ObalPridat");
  ASSERT_EQ(working.Obaly.count(), 1);
  EXPECT_EQ(utf8(working.Obaly[0].Nazev), "Název obalu");
  EXPECT_EQ(mainCover.count(), 2);
  QLineEdit* name = child<QLineEdit>("edit15ObalNazev");
  EXPECT_TRUE(name->hasFocus());
  // keyClicks does not clear the field, yet the result is "Booklet". So the default name must be
  // selected when the field takes focus, and typing replaces it.
  QTest::keyClicks(name, QStringLiteral("Booklet"));
  EXPECT_EQ(utf8(working.Obaly[0].Nazev), "Booklet");
  EXPECT_EQ(child<QListWidget>("list15Obaly")->item(0)->text(), QStringLiteral("Booklet"));
}

}  // namespace
}  // namespace velmora::ui
