/*
 * Drives five catalogue lookup pages through the dialog fixture and checks that each page edits
 * only its own list in the catalogue's lookups. Each PageCase row pairs a page name with an
 * accessor into CatalogueLookups and with the object names and texts that page must show, so one
 * loop can cover all five pages. Every test opens a page with onPage, whose step runs while the
 * window is up and must close it with the confirm or close button. The test then checks the stored
 * lists, their ids and the catalogue's modified flag. Lists keep names as cp1250 bytes, so helpers
 * convert between those bytes and the UTF-8 that the views show.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/binaryreader.h"
#include "core/catalogue/cataloguelookups.h"
#include "dialogfixture.h"
#include "protocol/cp1250.h"
#include "ui/common/text.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;

// Appended to a page's addFailed text when adding fails; it starts with a newline, so the expected
// message puts it on a line of its own.
constexpr const char* kShortOfMemory =
    "\nPravděpodobně se jedná o nedostatek paměti, který může být vyřešen tím, že ukončíte "
    "některé programy nebo restartujete počítač.";

// What each page must show and say, and which of the catalogue's lists it must edit.
struct PageCase {
  const char* page;
  // A captureless lambda converts to this function pointer, so the same accessor can reach the
  // matching list both in the live lookups and in a copy taken with copyFrom.
  TNLookupList& (*list)(CatalogueLookups&);
  const char* caption;
  const char* listName;
  const char* heading;
  const char* nameField;
  const char* nameLabel;
  const char* newNameField;
  const char* newNameLabel;
  const char* addButton;
  const char* addCaption;
  const char* deleteButton;
  const char* deleteCaption;
  const char* upButton;
  const char* downButton;
  const char* sortButton;
  const char* unnamed;
  const char* newUnnamed;
  const char* addFailed;
};

// Each of the five rows is walked by the loops in the first two tests; the pairwise check at the
// end of the first test relies on every row naming a different list.
const std::array<PageCase, 5> kPageCases{{
    {"Kategorie", [](CatalogueLookups& l) -> TNLookupList& { return l.kategorie; }, "Kategorie",
     "list26Kategorie", " Seznam kategorií:", "edit26Kategorie",
     "Kategorie:", "edit26NovaKategorie", "Nová kategorie:", "btn26NovaKategorie",
     "Přidat novou kategorii", "btn26Smazat", "Vymazat vybranou kategorii", "btn26Vys", "btn26Niz",
     "btn26PodleAbecedy", "Kategorie musí být pojmenována!", "Nová kategorie musí být pojmenována!",
     "Novou kategorii se nepodařilo přidat!"},
    {"KlicovaSlova", [](CatalogueLookups& l) -> TNLookupList& { return l.keyWords; },
     "Klíčová slova", "list25KlicovaSlova", " Klíčová slova:", "edit25KeyWord",
     "Klíčové slovo:", "edit25NoveKeyWord", "Nové klíčové slovo:", "btn25NoveKeyWord",
     "Přidat nové klíčové slovo", "btn25Smazat", "Vymazat vybrané klíčové slovo", "btn25Vys",
     "btn25Niz", "btn25PodleAbecedy", "Klíčové slovo musí být pojmenováno!",
     "Nové klíčové slovo musí být pojmenováno!", "Nové klíčové slovo se nepodařilo přidat!"},
    {"SeznamRegionu", [](CatalogueLookups& l) -> TNLookupList& { return l.regiony; },
     "Seznam regionů videa", "list18Regiony", " Seznam regionů:", "edit18Region",
     "Region:", "edit18NovyRegion", "Nový region:", "btn18NovyRegion", "Přidat nový region",
     "btn18Smazat", "Vymazat vybraný region", "btn18Vys", "btn18Niz", "btn18PodleAbecedy",
     "Region musí být pojmenován!", "Nový region musí být pojmenován!",
     "Nový region se nepodařilo přidat!"},
    {"SeznamZvuku", [](CatalogueLookups& l) -> TNLookupList& { return l.zvuky; },
     "Seznam zvukových stop videa", "list19Zvuky", " Seznam zvuků:", "edit19Zvuk",
     "Zvuk:", "edit19NovyZvuk", "Nový zvuk:", "btn19NovyZvuk", "Přidat nový zvuk", "btn19Smazat",
     "Vymazat vybraný zvuk", "btn19Vys", "btn19Niz", "btn19PodleAbecedy",
     "Zvuková stopa musí být pojmenována!", "Nová zvuková stopa musí být pojmenována!",
     "Novou zvukovou stopu se nepodařilo přidat!"},
    {"SeznamTitulku", [](CatalogueLookups& l) -> TNLookupList& { return l.titulky; },
     "Seznam titulků videa", "list20Titulky", " Seznam titulků:", "edit20Titulky",
     "Titulky:", "edit20NoveTitulky", "Nové titulky:", "btn20NoveTitulky", "Přidat nové titulky",
     "btn20Smazat", "Vymazat vybrané titulky", "btn20Vys", "btn20Niz", "btn20PodleAbecedy",
     "Titulky musí být pojmenovány!", "Titulky stopa musí být pojmenovány!",
     "Nové titulky stopu se nepodařilo přidat!"},
}};

// Lists store names as cp1250 bytes, so UTF-8 literals are converted before being added.
std::string cp(const char* utf8) {
  return cp1250::fromUtf8(utf8).bytes;
}

// Converts each stored cp1250 name back to UTF-8, in list order, so it compares directly with
// rows(), which also yields UTF-8 through toStdString.
std::vector<std::string> names(const TNLookupList& list) {
  std::vector<std::string> out;
  for (const auto& entry : list.entries()) {
    out.push_back(cp1250::toUtf8(entry.name.view()));
  }
  return out;
}

// Ids in list order; used to show that renames and moves keep each entry's id and that new entries
// get fresh ones.
std::vector<std::int32_t> ids(const TNLookupList& list) {
  std::vector<std::int32_t> out;
  for (const auto& entry : list.entries()) {
    out.push_back(entry.id);
  }
  return out;
}

// What the list shows, row by row.
std::vector<std::string> rows(const QListView* list) {
  std::vector<std::string> out;
  // Reads the view's model rather than the catalogue, so it shows unconfirmed edits such as a
  // rename being typed.
  const QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    out.push_back(model->index(row, 0).data().toString().toStdString());
  }
  return out;
}

class LookupPagesTest : public DialogFixture {
 protected:
  // Every test starts from a freshly reset catalogue; the later tests assume some of its contents,
  // for example at least five categories and a keyword list whose first added entry gets id 1.
  LookupPagesTest() { EXPECT_TRUE(objects.catalogue.reset(clock)); }

  TNMediaList& catalogue() { return objects.catalogue; }
  CatalogueLookups& stored() { return objects.catalogue.lookups; }

  // Opens a page and runs the step inside it; the step must close the window.
  void onPage(const char* page, std::function<void(DialogHost&)> step) {
    // shown is checked only after open returns, so the step must run, and close the window, before
    // open comes back; count() of zero confirms that no window was left open.
    bool shown = false;
    whenShown(0, [&](DialogHost& host) {
      shown = true;
      // Focus moves only within the active window, as on the desktop.
      host.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
      step(host);
    });
    manager().open(page, 0, 0);
    EXPECT_TRUE(shown) << page;
    EXPECT_EQ(manager().count(), 0);
  }

  // Types text key by key, as the keyboard would.
  static void type(QWidget* field, const QString& text) {
    // Sending real key events, instead of calling setText, lets the field filter each character;
    // that is how a character with no cp1250 form ends up refused.
    for (const char32_t codePoint : text.toUcs4()) {
      // Key code 0 with the character as event text makes the line edit insert that text.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&codePoint, 1));
      QApplication::sendEvent(field, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString::fromUcs4(&codePoint, 1));
      QApplication::sendEvent(field, &release);
    }
  }

  static void clickRow(QListView* list, int row) {
    // Scrolling first keeps the row's visual rectangle inside the viewport, so the click at its
    // centre lands on the row.
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  }

  // Lets what waits for the focus to settle run.
  static void settle() { QCoreApplication::processEvents(); }

  [[nodiscard]] std::string lastText() const {
    return messages.shown().empty() ? std::string() : messages.shown().back().text;
  }

  void expectLastError(const std::string& text) {
    // ASSERT in a void helper returns only from this helper; the calling test goes on, but the
    // failure is still recorded.
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().title, "Chyba");
    EXPECT_EQ(messages.shown().back().text, text);
    EXPECT_EQ(messages.shown().back().icon, MessageIcon::Error);
  }

  void addKeywords(std::initializer_list<const char*> utf8Names) {
    for (const char* name : utf8Names) {
      // add returns the new entry's index; a negative result counts as failure.
      ASSERT_GE(stored().keyWords.add(cp(name)), 0);
    }
  }
};

TEST_F(LookupPagesTest, EachPageEditsItsOwnListWithItsControlsAndTexts) {
  // Ensures the keyword list has the two entries that each page check below requires; the other
  // lists are expected to have them already after the reset.
  addKeywords({"první", "druhé"});
  for (const PageCase& c : kPageCases) {
    SCOPED_TRACE(c.page);
    // Per-page state is cleared so the message count and the modified flag below belong to this
    // page alone; before snapshots every list for the cross-check at the end.
    messages.clear();
    catalogue().clearModified();
    CatalogueLookups before;
    ASSERT_TRUE(before.copyFrom(stored()));
    const TNLookupList& list = c.list(stored());
    const std::vector<std::string> namesBefore = names(list);
    ASSERT_GE(namesBefore.size(), 2u);

    onPage(c.page, [&](DialogHost& host) {
      EXPECT_EQ(host.windowTitle(), QString::fromUtf8(c.caption));
      expectNothingClipped(host);
      auto* view = child<QListView>(host, c.listName);
      auto* name = child<QLineEdit>(host, c.nameField);
      auto* newName = child<QLineEdit>(host, c.newNameField);
      EXPECT_EQ(rows(view), namesBefore);
      // On opening, the first row is current, its name fills the name field and that field has
      // focus.
      EXPECT_EQ(view->currentIndex().row(), 0);
      EXPECT_EQ(name->text().toStdString(), namesBefore[0]);
      EXPECT_EQ(host.focusWidget(), name);
      EXPECT_EQ(name->maxLength(), 255);
      EXPECT_EQ(newName->maxLength(), 255);

      QStringList labels;
      for (const QLabel* label : host.page()->findChildren<QLabel*>()) {
        labels << label->text();
      }
      for (const char* text : {c.heading, c.nameLabel, c.newNameLabel, "Další možnosti:"}) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
      }
      const std::pair<const char*, const char*> buttons[] = {
          {c.addButton, c.addCaption},
          {c.deleteButton, c.deleteCaption},
          {c.upButton, "Posunout o řádek výš"},
          {c.downButton, "Posunout o řádek níž"},
          {c.sortButton, "Seřadit podle abecedy"}};
      for (const auto& [object, caption] : buttons) {
        // A caption is compared only when child finds the button.
        if (auto* button = child<QPushButton>(host, object)) {
          EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << object;
        }
      }
      // Row 0 is current and there are at least two entries, so only moving down has a neighbour.
      EXPECT_FALSE(child<QPushButton>(host, c.upButton)->isEnabled());
      EXPECT_TRUE(child<QPushButton>(host, c.downButton)->isEnabled());

      // Add with nothing to add.
      QTest::mouseClick(child<QPushButton>(host, c.addButton), Qt::LeftButton);
      expectLastError(c.newUnnamed);
      EXPECT_EQ(host.focusWidget(), newName);
      EXPECT_EQ(view->model()->rowCount(), static_cast<int>(namesBefore.size()));

      // Leaving the name field empty.
      name->setFocus();
      name->clear();
      newName->setFocus();
      settle();
      expectLastError(c.unnamed);
      EXPECT_EQ(host.focusWidget(), name);

      name->setText(QStringLiteral("Přejmenováno"));
      newName->setText(QStringLiteral("Přidáno"));
      // Renames row 0 and appends a new entry, then confirms, which stores the page's copy into
      // the catalogue.
      QTest::mouseClick(child<QPushButton>(host, c.addButton), Qt::LeftButton);
      host.confirmButton()->click();
    });
    // Exactly the two errors raised above; the successful add and the confirm show nothing.
    EXPECT_EQ(messages.shown().size(), 2u);
    std::vector<std::string> expected = namesBefore;
    expected[0] = "Přejmenováno";
    expected.push_back("Přidáno");
    EXPECT_EQ(names(list), expected);
    EXPECT_TRUE(catalogue().modified);
    // The other lists are as they were.
    for (const PageCase& other : kPageCases) {
      if (&other != &c) {
        EXPECT_EQ(names(other.list(stored())), names(other.list(before))) << other.page;
      }
    }
  }
}

TEST_F(LookupPagesTest, AddSaysSoWhenTheListHasNoIdLeft) {
  // An empty list whose counter is at its end.
  const std::uint8_t exhausted[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F};
  for (const PageCase& c : kPageCases) {
    SCOPED_TRACE(c.page);
    // The reader is rebuilt for each page because reading consumes it; each page's own list gets
    // the same exhausted state.
    MemoryReader in(exhausted);
    ASSERT_TRUE(c.list(stored()).read(in));
    messages.clear();
    onPage(c.page, [&](DialogHost& host) {
      auto* name = child<QLineEdit>(host, c.nameField);
      auto* newName = child<QLineEdit>(host, c.newNameField);
      newName->setText(QStringLiteral("Nové"));
      QTest::mouseClick(child<QPushButton>(host, c.addButton), Qt::LeftButton);
      // When no id is left, the add fails with the page's addFailed text plus kShortOfMemory. Both
      // fields are then cleared and focus goes to the name field of the still-empty list.
      expectLastError(std::string(c.addFailed) + kShortOfMemory);
      EXPECT_EQ(child<QListView>(host, c.listName)->model()->rowCount(), 0);
      EXPECT_TRUE(newName->text().isEmpty());
      EXPECT_TRUE(name->text().isEmpty());
      EXPECT_EQ(host.focusWidget(), name);
      host.closeButton()->click();
    });
    EXPECT_EQ(messages.shown().size(), 1u);
  }
}

TEST_F(LookupPagesTest, RenameThenCancelLeavesTheCatalogueAlone) {
  CatalogueLookups before;
  ASSERT_TRUE(before.copyFrom(stored()));
  // Index 2 needs at least three categories after the reset.
  const std::string third = names(stored().kategorie)[2];

  onPage("Kategorie", [&](DialogHost& host) {
    auto* view = child<QListView>(host, "list26Kategorie");
    auto* name = child<QLineEdit>(host, "edit26Kategorie");
    clickRow(view, 2);
    EXPECT_EQ(name->text().toStdString(), third);
    name->setFocus();
    name->selectAll();
    type(name, QStringLiteral("Krátk中é"));
    // Of "Krátk中é", only the character with no cp1250 form is dropped, which leaves "Krátké".
    EXPECT_EQ(name->text(), QStringLiteral("Krátké")) << "what 1250 lacks is refused";
    EXPECT_EQ(rows(view)[2], "Krátké") << "the row follows as the user types";
    host.closeButton()->click();
  });
  // Closing discards the page's working copy, so the stored lookups and the modified flag stay as
  // they were.
  EXPECT_EQ(stored(), before);
  EXPECT_FALSE(catalogue().modified);

  // The next opening starts from the catalogue's list, not from what was dropped.
  onPage("Kategorie", [&](DialogHost& host) {
    EXPECT_EQ(rows(child<QListView>(host, "list26Kategorie"))[2], third);
    host.closeButton()->click();
  });
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(LookupPagesTest, RenameThenConfirmStoresAndMarksTheCatalogue) {
  // A rename must keep the entry's id; only its name changes.
  const std::vector<std::int32_t> idsBefore = ids(stored().kategorie);
  std::vector<std::string> expected = names(stored().kategorie);
  expected[3] = "Nové jméno";

  onPage("Kategorie", [&](DialogHost& host) {
    clickRow(child<QListView>(host, "list26Kategorie"), 3);
    auto* name = child<QLineEdit>(host, "edit26Kategorie");
    name->setFocus();
    name->selectAll();
    type(name, QStringLiteral("Nové jméno"));
    host.confirmButton()->click();
  });
  EXPECT_EQ(names(stored().kategorie), expected);
  EXPECT_EQ(ids(stored().kategorie), idsBefore);
  EXPECT_TRUE(catalogue().modified);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(LookupPagesTest, NewEntriesTakeIdsNoEntryEverHad) {
  // Worked through: with next = N, "Ambient" takes N and "Bossa nova" takes N+1. Deleting Ambient
  // and confirming leaves Bossa at index count and nextId at N+2, so N is never reused.
  const std::int32_t next = stored().kategorie.nextId();
  const auto count = static_cast<int>(stored().kategorie.count());

  onPage("Kategorie", [&](DialogHost& host) {
    auto* view = child<QListView>(host, "list26Kategorie");
    auto* name = child<QLineEdit>(host, "edit26Kategorie");
    auto* newName = child<QLineEdit>(host, "edit26NovaKategorie");
    auto* add = child<QPushButton>(host, "btn26NovaKategorie");
    for (const QString& text : {QStringLiteral("Ambient"), QStringLiteral("Bossa nova")}) {
      newName->setText(text);
      QTest::mouseClick(add, Qt::LeftButton);
      EXPECT_TRUE(newName->text().isEmpty());
      // A new entry is appended, selected, shown in the name field and focused, and the new-name
      // field is emptied for the next one.
      EXPECT_EQ(view->currentIndex().row(), view->model()->rowCount() - 1);
      EXPECT_EQ(name->text(), text);
      EXPECT_EQ(host.focusWidget(), name);
    }
    clickRow(view, count);
    EXPECT_EQ(name->text(), QStringLiteral("Ambient"));
    QTest::mouseClick(child<QPushButton>(host, "btn26Smazat"), Qt::LeftButton);
    EXPECT_EQ(view->model()->rowCount(), count + 1);
    // Deleting the current row selects whatever moved into its place, here Bossa nova at the same
    // index.
    EXPECT_EQ(view->currentIndex().row(), count);
    EXPECT_EQ(name->text(), QStringLiteral("Bossa nova"));
    EXPECT_EQ(host.focusWidget(), name);
    host.confirmButton()->click();
  });
  const TNLookupList& list = stored().kategorie;
  EXPECT_EQ(list.count(), count + 1);
  EXPECT_EQ(list.findById(next), -1);
  ASSERT_EQ(list.findById(next + 1), count);
  EXPECT_EQ(list.entry(count).name.view(), "Bossa nova");
  EXPECT_EQ(list.nextId(), next + 2);

  // The counter comes back in with the copy: deleting the newest entry frees nothing.
  onPage("Kategorie", [&](DialogHost& host) {
    auto* view = child<QListView>(host, "list26Kategorie");
    // Deleting Bossa (N+1) and adding Cumbia gives Cumbia N+2, not N+1, because the confirmed
    // counter was copied back into the page.
    clickRow(view, count);
    QTest::mouseClick(child<QPushButton>(host, "btn26Smazat"), Qt::LeftButton);
    child<QLineEdit>(host, "edit26NovaKategorie")->setText(QStringLiteral("Cumbia"));
    QTest::mouseClick(child<QPushButton>(host, "btn26NovaKategorie"), Qt::LeftButton);
    host.confirmButton()->click();
  });
  EXPECT_EQ(list.count(), count + 1);
  EXPECT_EQ(list.entry(count).name.view(), "Cumbia");
  EXPECT_EQ(list.entry(count).id, next + 2);
  EXPECT_EQ(list.nextId(), next + 3);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(LookupPagesTest, AnEmptyNameIsAskedForWhereverTheFocusGoes) {
  const auto count = static_cast<int>(stored().kategorie.count());
  const std::string second = names(stored().kategorie)[1];

  onPage("Kategorie", [&](DialogHost& host) {
    auto* view = child<QListView>(host, "list26Kategorie");
    auto* name = child<QLineEdit>(host, "edit26Kategorie");
    clickRow(view, 1);
    name->setFocus();
    // The row in the view empties at once, before any check runs.
    name->clear();
    EXPECT_EQ(rows(view)[1], "");

    // Choosing another row first asks for the name and comes back to the nameless one.
    clickRow(view, 4);
    settle();
    ASSERT_EQ(messages.shown().size(), 1u);
    expectLastError("Kategorie musí být pojmenována!");
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(host.focusWidget(), name);

    // Confirming leaves the field too: asked once, and the window stays.
    QTest::mouseClick(host.confirmButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(host.focusWidget(), name);

    // A deleted entry needs no name.
    QTest::mouseClick(child<QPushButton>(host, "btn26Smazat"), Qt::LeftButton);
    settle();
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(view->model()->rowCount(), count - 1);
    host.confirmButton()->click();
  });
  EXPECT_EQ(stored().kategorie.count(), count - 1);
  for (const auto& entry : stored().kategorie.entries()) {
    EXPECT_FALSE(entry.name.empty());
  }
  // The entry that followed the deleted one now sits at index 1.
  EXPECT_NE(names(stored().kategorie)[1], second);
}

TEST_F(LookupPagesTest, MovesAreOfferedOnlyWhereThereIsANeighbour) {
  struct Case {
    int entries;
    int selected;
    bool up;
    bool down;
  };
  // Up needs a row above and down a row below: row 0 of three offers only down, row 2 only up, and
  // a single entry or an empty list offers neither.
  for (const Case& c : {Case{0, -1, false, false}, Case{1, 0, false, false},
                        Case{3, 0, false, true}, Case{3, 1, true, true}, Case{3, 2, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.entries << " entries, row " << c.selected);
    // Reading this table into the keyword list replaces its contents, so each case starts from
    // only the entries it adds; the case with none expects no current row.
    const std::uint8_t emptyList[] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    MemoryReader empty(emptyList);
    ASSERT_TRUE(stored().keyWords.read(empty));
    for (int i = 0; i < c.entries; ++i) {
      ASSERT_GE(stored().keyWords.add(std::string(1, static_cast<char>('a' + i))), 0);
    }
    onPage("KlicovaSlova", [&](DialogHost& host) {
      auto* view = child<QListView>(host, "list25KlicovaSlova");
      if (c.selected >= 0) {
        clickRow(view, c.selected);
      }
      EXPECT_EQ(view->currentIndex().row(), c.selected);
      EXPECT_EQ(child<QPushButton>(host, "btn25Vys")->isEnabled(), c.up);
      EXPECT_EQ(child<QPushButton>(host, "btn25Niz")->isEnabled(), c.down);
      host.closeButton()->click();
    });
  }
}

TEST_F(LookupPagesTest, UpAndDownMoveTheEntryAndTheSelectionWithIt) {
  // Starting from a keyword list whose first id is 1, a, b, c get ids 1, 2, 3.
  addKeywords({"a", "b", "c"});
  onPage("KlicovaSlova", [&](DialogHost& host) {
    auto* view = child<QListView>(host, "list25KlicovaSlova");
    auto* name = child<QLineEdit>(host, "edit25KeyWord");
    auto* up = child<QPushButton>(host, "btn25Vys");
    auto* down = child<QPushButton>(host, "btn25Niz");
    clickRow(view, 1);
    // Moving b up gives b, a, c with b still selected at row 0. Moving it down twice gives a, c,
    // b, and ids 1, 3, 2 are stored, so moves reorder entries without renumbering them.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(rows(view), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_EQ(name->text(), QStringLiteral("b"));
    EXPECT_FALSE(up->isEnabled());
    EXPECT_EQ(host.focusWidget(), name);
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(rows(view), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_FALSE(down->isEnabled());
    EXPECT_TRUE(up->isEnabled());
    host.confirmButton()->click();
  });
  EXPECT_EQ(names(stored().keyWords), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(ids(stored().keyWords), (std::vector<std::int32_t>{1, 3, 2}));
}

TEST_F(LookupPagesTest, SortFollowsTheCollatingOrderAndKeepsEqualNamesInTheirOrder) {
  // Sorting needs the collation table; a negative position for 'a' means it was not loaded.
  ASSERT_GE(objects.common.collation().position('a'), 0) << "znaky.dat beside the test";
  // In byte order "Bod" < "Cas" < "Das" < "Sport" < "Ábel" < "Čas".
  addKeywords({"Sport", "Das", "Čas", "Bod", "Sport", "Cas", "Ábel"});
  onPage("KlicovaSlova", [&](DialogHost& host) {
    auto* view = child<QListView>(host, "list25KlicovaSlova");
    // Row 4 holds the second Sport before sorting. Afterwards row 4 is Das, because the selection
    // keeps its position rather than following the entry.
    clickRow(view, 4);
    QTest::mouseClick(child<QPushButton>(host, "btn25PodleAbecedy"), Qt::LeftButton);
    EXPECT_EQ(rows(view),
              (std::vector<std::string>{"Ábel", "Bod", "Cas", "Čas", "Das", "Sport", "Sport"}));
    EXPECT_EQ(view->currentIndex().row(), 4) << "the selected position stays";
    EXPECT_EQ(child<QLineEdit>(host, "edit25KeyWord")->text(), QStringLiteral("Das"));
    // Any override cursor set for the sort must be restored by the time the click returns.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    host.confirmButton()->click();
  });
  EXPECT_EQ(ids(stored().keyWords), (std::vector<std::int32_t>{7, 4, 6, 3, 2, 1, 5}));
}

TEST_F(LookupPagesTest, TheSelectedRowStaysVisibleWhenTheListHasNoFocus) {
  addKeywords({"jedna", "dvě", "tři"});
  onPage("KlicovaSlova", [&](DialogHost& host) {
    auto* view = child<QListView>(host, "list25KlicovaSlova");
    clickRow(view, 1);
    child<QLineEdit>(host, "edit25KeyWord")->setFocus();
    ASSERT_FALSE(view->hasFocus());
    // Samples the viewport at x = 2 on the row's centre line, which falls on the row's background
    // rather than on its text.
    const auto colourAt = [view](int row) {
      const QRect rect = view->visualRect(view->model()->index(row, 0));
      return view->viewport()->grab().toImage().pixel(2, rect.center().y());
    };
    // Without focus, the selected row is painted in this fixed colour instead of the palette's
    // Highlight, while an unselected row keeps Base.
    EXPECT_EQ(colourAt(1), qRgb(239, 235, 215));
    EXPECT_EQ(colourAt(0), view->palette().color(QPalette::Active, QPalette::Base).rgb());

    // With focus, the same row uses the active Highlight colour.
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(colourAt(1), view->palette().color(QPalette::Active, QPalette::Highlight).rgb());
    host.closeButton()->click();
  });
}

}  // namespace
}  // namespace velmora::ui
