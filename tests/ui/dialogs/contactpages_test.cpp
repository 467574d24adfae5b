/*
 * Exercises the contact editor, the group editor, the address book, chooseContact and the birthday
 * reminder against the fixture's contact book. cp turns UTF-8 test text into the code-page bytes
 * the contacts store, and rows and ticks read a list widget's text and check states. onPage runs a
 * step in a top-level page that the step must close, while nested runs a step in the window (depth
 * 1) that a click opens. Input goes through typed keys and mouse clicks, so the pages' character
 * filters, focus moves and selection handling take part. Results are checked in the model, in a
 * reloaded contacts file and in the recorded messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/settingkeys.h"
#include "core/contacts/kontaktfields.h"
#include "dialogfixture.h"
#include "protocol/cp1250.h"
#include "ui/common/text.h"
#include "ui/dialogs/contacts/choosecontact.h"
#include "ui/dialogs/titleband.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;

// This is the error for confirming a contact without a full name, checked word for word.
constexpr const char* kNoFullName =
    "Není vyplněna položka \"Celé jméno!\"\nTato položka je povinná.\nVyplňte ji a opakujte "
    "uložení kontaktu.";

// Expected stored values are built by converting the UTF-8 literals, because the contact model
// holds code-page bytes.
std::string cp(const char* utf8) {
  return cp1250::fromUtf8(utf8).bytes;
}

// What a list shows, row by row.
std::vector<std::string> rows(const QListWidget* list) {
  std::vector<std::string> out;
  for (int row = 0; row < list->count(); ++row) {
    out.push_back(list->item(row)->text().toStdString());
  }
  return out;
}

// One entry per row, true only for Qt::Checked.
std::vector<bool> ticks(const QListWidget* list) {
  std::vector<bool> out;
  for (int row = 0; row < list->count(); ++row) {
    out.push_back(list->item(row)->checkState() == Qt::Checked);
  }
  return out;
}

class ContactPagesTest : public DialogFixture {
 protected:
  // Tests save the contacts file into this folder.
  ContactPagesTest() { std::filesystem::create_directories(dir / "files"); }

  TNKontakty& contacts() { return objects.contacts; }

  // A contact of that name (UTF-8) in those groups; its position.
  std::int32_t addContact(const char* name, std::vector<std::int32_t> groups = {}) {
    const std::int32_t position = contacts().addContact(cp(name));
    EXPECT_GE(position, 0);
    // Group ids are set directly, and clearing the flag afterwards lets a test see whether the
    // page itself marked the contacts modified.
    contacts().contact(position).Skupiny = std::move(groups);
    contacts().modified = false;
    return position;
  }

  // Opens a page on an item and runs the step inside it; the step must close the window.
  void onPage(const char* page, std::int32_t index, std::function<void(DialogHost&)> step) {
    // The flag catches a page that never showed, where the step would silently not run.
    bool shown = false;
    whenShown(0, [&](DialogHost& host) {
      shown = true;
      step(host);
    });
    manager().open(page, index, 0);
    EXPECT_TRUE(shown) << page;
    EXPECT_EQ(manager().count(), 0);
  }

  // Runs the step in the nested dialog that `open` brings up.
  void nested(const std::function<void()>& open, std::function<void(DialogHost&)> step) {
    bool shown = false;
    // Depth 1 is the window opened from inside the running top-level page.
    whenShown(1, [&](DialogHost& host) {
      shown = true;
      step(host);
    });
    open();
    EXPECT_TRUE(shown);
  }

  static void click(QWidget& root, const char* name) {
    auto* button = child<QPushButton>(root, name);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Selecting all and deleting before typing sends the new text through the same key path as user
  // input, including the field's filter.
  static void setText(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    edit->del();
    typeText(edit, text);
  }
  // Clicks a row of the address book's list.
  static void clickRow(QListWidget* list, int row) {
    // The click lands at the row's centre on the viewport, so the list's own mouse handling
    // selects the row.
    const QRect where = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
  }
};

TEST_F(ContactPagesTest, TheContactPageHasEveryFieldWithItsLimit) {
  onPage("NovyKontakt", -1, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Přidat nový kontakt do adresáře"));
    auto* tabs = child<QTabWidget>(host, "tabs7Kontakt");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Obecné"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Poštovní adresy a ostatní informace"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Poznámky"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(host, "edit7CeleJmeno"));

    // Walks the field table, so every field that has a control is checked against its own limits.
    for (const KontaktField& field : kontaktFields()) {
      // Fields with no control have no widget on the page.
      if (field.control.empty()) {
        continue;
      }
      SCOPED_TRACE(std::string(field.control));
      auto* control = host.findChild<QWidget*>(fromUtf8(field.control));
      ASSERT_NE(control, nullptr);
      if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Each line edit's maxLength equals the field's input limit, and that limit must fit
        // within the field's stored byte size.
        EXPECT_EQ(edit->maxLength(), field.inputLimit);
        EXPECT_LE(field.inputLimit, field.maxBytes);
        EXPECT_TRUE(edit->text().isEmpty());
      }
    }
    // Three entries with nothing chosen for a new contact; "Žena" is the second.
    auto* gender = child<QComboBox>(host, "combo7Pohlavi");
    ASSERT_EQ(gender->count(), 3);
    EXPECT_EQ(gender->itemText(1), QStringLiteral("Žena"));
    EXPECT_EQ(gender->currentIndex(), 0);
    // A new contact starts with this birth date.
    EXPECT_EQ(child<QDateEdit>(host, "date7DatumNarozeni")->date(), QDate(1980, 1, 1));
    EXPECT_EQ(child<QCheckBox>(host, "check7Upozornovat")->text(),
              QStringLiteral("Upozorňovat na narozeniny"));
    EXPECT_EQ(
        rows(child<QListWidget>(host, "checklist7Skupiny")),
        (std::vector<std::string>{"Rodina", "Přátelé", "Kolegové", "Zákazníci", "Konkurenti"}));

    // The code page's characters only, in the lines and in the note.
    auto* surname = child<QLineEdit>(host, "edit7Prijmeni");
    surname->setFocus();
    typeText(surname, QStringLiteral("Dvořákж"));
    EXPECT_EQ(surname->text(), QStringLiteral("Dvořák"));
    auto* note = child<QPlainTextEdit>(host, "memo7Poznamka");
    tabs->setCurrentIndex(2);
    note->setFocus();
    typeText(note, QStringLiteral("ж!"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("!"));
    // Cancelling leaves the contact book unchanged.
    host.reject();
  });
  EXPECT_EQ(contacts().count(), 0) << "cancelled";
}

TEST_F(ContactPagesTest, AFullNameIsRequiredAndSpacesAreOne) {
  // Saving the empty document first gives it a file name, so that a confirm has a file to write
  // to.
  const std::string path = (dir / "files" / "kontakty.dat").string();
  ASSERT_TRUE(program.contactsDocument.save(path, true));

  onPage("NovyKontakt", -1, [&](DialogHost& host) {
    // Confirming with no name keeps the page open, shows the error with no icon and focuses the
    // name field.
    host.confirm();
    EXPECT_TRUE(host.isVisible()) << "the page stays open";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Chyba");
    EXPECT_EQ(messages.shown()[0].text, kNoFullName);
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::None);
    auto* name = child<QLineEdit>(host, "edit7CeleJmeno");
    EXPECT_EQ(QApplication::focusWidget(), name);

    // A name of spaces alone passes the required check and is stored with all three spaces.
    typeText(name, QStringLiteral("   "));
    host.confirm();
  });
  ASSERT_EQ(contacts().count(), 1);
  EXPECT_EQ(contacts().contact(0).CeleJmeno.str(), "   ");
  // The confirm saved the contacts to their file.
  EXPECT_FALSE(contacts().modified);
  // A second book with the same collation reloads the file to prove that it was written.
  TNKontakty saved(objects.common.collation());
  ASSERT_EQ(saved.load(path), ReadStatus::Ok);
  EXPECT_EQ(saved.count(), 1);

  // With no file named, the confirm writes nothing and says nothing; the contacts stay modified
  // for the question at exit.
  program.contactsDocument.startNew();
  messages.clear();
  onPage("NovyKontakt", -1, [&](DialogHost& host) {
    typeText(child<QLineEdit>(host, "edit7CeleJmeno"), QStringLiteral("Jana"));
    host.confirm();
  });
  EXPECT_EQ(contacts().count(), 1);
  EXPECT_TRUE(contacts().modified);
  EXPECT_TRUE(messages.shown().empty());
  // The file still holds the one contact from the earlier save.
  ASSERT_EQ(saved.load(path), ReadStatus::Ok);
  EXPECT_EQ(saved.contact(0).CeleJmeno.str(), "   ") << "the old file is untouched";
}

TEST_F(ContactPagesTest, AnUnchangedContactKeepsItsMembershipsAndBytes) {
  // In the last group only.
  const std::int32_t last = addContact("Adam", {5});
  // Odd stored values: a removed group, a note with CR LF, a birthday the calendar lacks, a
  // gender outside the list, a phone longer than the page types.
  const std::int32_t odd = addContact("Bára", {42, 2});
  TNKontakt& bara = contacts().contact(odd);
  bara.Poznamka = TNString(cp("první\r\ndruhý"));
  bara.DatumNarozeni = TNDatumCas{31, 2, 2008};
  bara.Pohlavi = 255;
  bara.MobilniTelefon = TNString(std::string(40, '7'));
  // This value has no field on the page, so an unchanged confirm must carry it through as it is.
  bara.carriedNumber8 = 123456;
  // Full copies are taken beforehand and compared with == after the confirm, so any changed byte
  // fails the test.
  const TNKontakt adamBefore = contacts().contact(last);
  const TNKontakt baraBefore = bara;

  onPage("NovyKontakt", last, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Upravit kontakt"));
    // Here row i stands for group id i+1, so group 5 ticks the last row.
    EXPECT_EQ(ticks(child<QListWidget>(host, "checklist7Skupiny")),
              (std::vector<bool>{false, false, false, false, true}));
    host.confirm();
  });
  EXPECT_EQ(contacts().contact(last), adamBefore);

  onPage("NovyKontakt", odd, [&](DialogHost& host) {
    // Group 42 has no row, and group 2 ticks row 1.
    EXPECT_EQ(ticks(child<QListWidget>(host, "checklist7Skupiny")),
              (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(child<QDateEdit>(host, "date7DatumNarozeni")->date(), QDate(2008, 2, 1))
        << "shown as the date rules correct it";
    // The stored gender 255 matches no entry, so none is selected.
    EXPECT_EQ(child<QComboBox>(host, "combo7Pohlavi")->currentIndex(), -1);
    EXPECT_EQ(child<QLineEdit>(host, "edit7MobilniTelefon")->text().size(), 40) << "shown whole";
    EXPECT_EQ(child<QPlainTextEdit>(host, "memo7Poznamka")->toPlainText(),
              QStringLiteral("první\ndruhý"));
    // Confirming unchanged must keep the impossible date, the odd gender, the 40-digit phone and
    // the CR LF of the note.
    host.confirm();
  });
  EXPECT_EQ(contacts().contact(odd), baraBefore);

  // A tick changes the memberships: the ticked groups in list order, then the removed one.
  onPage("NovyKontakt", odd, [&](DialogHost& host) {
    child<QListWidget>(host, "checklist7Skupiny")->item(0)->setCheckState(Qt::Checked);
    host.confirm();
  });
  EXPECT_EQ(contacts().contact(odd).Skupiny, (std::vector<std::int32_t>{1, 2, 42}));
  // The note's CR LF survives even though another field changed.
  EXPECT_EQ(contacts().contact(odd).Poznamka, baraBefore.Poznamka);

  // Vše and Nic tick and untick every group.
  onPage("NovyKontakt", last, [&](DialogHost& host) {
    click(host, "btn7Vse");
    EXPECT_EQ(ticks(child<QListWidget>(host, "checklist7Skupiny")), std::vector<bool>(5, true));
    click(host, "btn7Nic");
    host.confirm();
  });
  EXPECT_TRUE(contacts().contact(last).Skupiny.empty());
}

TEST_F(ContactPagesTest, WebButtonsOpenTheTypedAddress) {
  onPage("NovyKontakt", -1, [&](DialogHost& host) {
    auto* company = child<QLineEdit>(host, "edit7InternetFirmy");
    // An empty company address is refused with an error, and the page switches to tab 1 and
    // focuses that field.
    click(host, "btn7PrejitNaWWWFirmy");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Chyba");
    EXPECT_EQ(messages.shown()[0].text, "Adresa www stránek není vyplněna!");
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(child<QTabWidget>(host, "tabs7Kontakt")->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), company);

    typeText(child<QLineEdit>(host, "edit7Internet"), QStringLiteral("www.novakova.cz"));
    click(host, "btn7PrejitNaWWW");
    typeText(company, QStringLiteral("javascript:alert(1)"));
    // The "javascript:" address is refused with a message, so the desktop receives nothing for it.
    click(host, "btn7PrejitNaWWWFirmy");
    host.reject();
  });
  EXPECT_EQ(desktop.addresses, (std::vector<std::string>{"http://www.novakova.cz"}));
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[1].text.rfind("Tuto adresu nelze otevřít!", 0), 0u);
}

TEST_F(ContactPagesTest, TheGroupEditorEditsACopyOfTheGroups) {
  const std::int32_t position = addContact("Adam", {2});
  // Cleared so that the check after the confirm proves the confirm requested a rebuild.
  objects.contactGroupSelection.rebuildNeeded = false;
  onPage("SkupinyKontaktu", 0, [&](DialogHost& host) {
    auto* list = child<QListWidget>(host, "list8Skupiny");
    auto* name = child<QLineEdit>(host, "edit8Nazev");
    auto* description = child<QLineEdit>(host, "edit8Popis");
    auto* newName = child<QLineEdit>(host, "edit8NovaSkupina");
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(name->text(), QStringLiteral("Rodina"));
    EXPECT_EQ(QApplication::focusWidget(), name);
    // The first row cannot move up, and likewise the last row cannot move down at 633.
    EXPECT_FALSE(child<QPushButton>(host, "btn8Vys")->isEnabled());
    EXPECT_EQ(name->maxLength(), 100);
    EXPECT_EQ(description->maxLength(), 100);

    // A new group needs a name.
    click(host, "btn8NovaSkupina");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Nová skupina musí být pojmenována!");
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(QApplication::focusWidget(), newName);
    typeText(newName, QStringLiteral("Sousedé"));
    click(host, "btn8NovaSkupina");
    // The new group is appended and selected, the new-name field is emptied and the focus moves to
    // its name.
    EXPECT_EQ(list->count(), 6);
    EXPECT_EQ(list->currentRow(), 5);
    EXPECT_TRUE(newName->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(child<QPushButton>(host, "btn8Niz")->isEnabled());

    // Renamed and described as typed.
    setText(name, QStringLiteral("Známí"));
    typeText(description, QStringLiteral("z ulice"));
    // The list row follows the name as it is typed.
    EXPECT_EQ(list->item(5)->text(), QStringLiteral("Známí"));

    // Moved up, then Přátelé removed.
    click(host, "btn8Vys");
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_EQ(list->item(4)->text(), QStringLiteral("Známí"));
    list->setCurrentRow(1);
    click(host, "btn8Smazat");
    EXPECT_EQ(rows(list),
              (std::vector<std::string>{"Rodina", "Kolegové", "Zákazníci", "Známí", "Konkurenti"}));
    EXPECT_EQ(contacts().groups.count(), 5) << "nothing stored before the confirm";

    // A name left empty is asked for once the focus has gone elsewhere.
    messages.clear();
    list->setCurrentRow(0);
    setText(name, QString());
    newName->setFocus();
    // The prompt appears once the focus has left the field, which may only happen through the
    // event loop, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }));
    EXPECT_EQ(messages.shown()[0].text, "Skupina musí být pojmenována!");
    EXPECT_EQ(QApplication::focusWidget(), name);
    // Confirming with it empty asks too and keeps the window.
    messages.clear();
    host.confirm();
    EXPECT_TRUE(host.isVisible());
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown()[0].text, "Skupina musí být pojmenována!");
    typeText(name, QStringLiteral("Rod"));
    host.confirm();
  });
  const TNSkupinyKontaktu& groups = contacts().groups;
  ASSERT_EQ(groups.count(), 5);
  EXPECT_EQ(groups.group(0).Nazev.str(), "Rod");
  EXPECT_EQ(groups.group(3).Nazev.str(), cp("Známí"));
  EXPECT_EQ(groups.group(3).Popis.str(), "z ulice");
  // The new group got ID 6, one above the five default groups, and keeps it after being moved to
  // position 3.
  EXPECT_EQ(groups.group(3).ID, 6);
  // The working copy of the groups is emptied at the confirm.
  EXPECT_EQ(contacts().temporaryGroups.count(), 0);
  EXPECT_TRUE(objects.contactGroupSelection.rebuildNeeded);
  // The confirm saved the groups to the contacts file.
  EXPECT_FALSE(contacts().modified);
  TNKontakty saved(objects.common.collation());
  ASSERT_EQ(saved.load(program.contactsDocument.currentFile()), ReadStatus::Ok);
  EXPECT_EQ(saved.groups, groups);
  EXPECT_EQ(contacts().contact(position).Skupiny, (std::vector<std::int32_t>{2}))
      << "the contact keeps its membership of the removed group";

  // Cancelled: nothing changes.
  contacts().modified = false;
  // Cancelling discards the removal and leaves the contacts unmodified.
  onPage("SkupinyKontaktu", 0, [&](DialogHost& host) {
    click(host, "btn8Smazat");
    host.reject();
  });
  EXPECT_EQ(contacts().groups.count(), 5);
  EXPECT_FALSE(contacts().modified);
}

TEST_F(ContactPagesTest, TheContactPageEditsTheGroupsAndTicksTheContactsOnesAgain) {
  const std::int32_t position = addContact("Adam", {3});
  onPage("NovyKontakt", position, [&](DialogHost& host) {
    auto* groups = child<QListWidget>(host, "checklist7Skupiny");
    groups->item(0)->setCheckState(Qt::Checked);  // not kept once the groups were edited
    nested([&] { click(host, "btn7UpravitSkupiny"); },
           [&](DialogHost& editor) {
             EXPECT_EQ(editor.pageName(), "SkupinyKontaktu");
             typeText(child<QLineEdit>(editor, "edit8NovaSkupina"), QStringLiteral("Sousedé"));
             click(editor, "btn8NovaSkupina");
             editor.confirm();
           });
    EXPECT_EQ(groups->count(), 6);
    // After the groups are edited, the ticks are rebuilt from the contact's stored memberships.
    // Group 3 ticks row 2, the new sixth group is unticked and the hand-made tick on row 0 is
    // dropped.
    EXPECT_EQ(ticks(groups), (std::vector<bool>{false, false, true, false, false, false}));
    host.reject();
  });
}

// Adam is in group 1, Bára in 2, Cyril in 1 and 3, and Dana in none.
class AddressBookTest : public ContactPagesTest {
 protected:
  AddressBookTest() {
    addContact("Adam", {1});
    addContact("Bára", {2});
    addContact("Cyril", {1, 3});
    addContact("Dana");
  }
};

TEST_F(AddressBookTest, TheGroupFilterChoosesTheListedContacts) {
  onPage("Adresar", -1, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Adresář kontaktů"));
    EXPECT_FALSE(host.titleBand()->isVisible());
    auto* combo = child<QComboBox>(host, "combo30Skupiny");
    auto* checks = child<QListWidget>(host, "chlist30Skupiny");
    auto* list = child<QListWidget>(host, "list30Kontakty");
    auto* heading = child<QLabel>(host, "label30Nadpis");
    auto* shownGroups = child<QLabel>(host, "nav30SkupinyNadpis");
    // All groups, the five groups, the unassigned entry and the selected-groups entry make 8
    // items.
    ASSERT_EQ(combo->count(), 8);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Všechny skupiny"));
    EXPECT_EQ(combo->itemText(6), QStringLiteral("Nezařazené"));
    EXPECT_EQ(combo->itemText(7), QStringLiteral("Vybrané skupiny"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(rows(checks).back(), "Nezařazené");
    // Six check rows, the five groups plus the unassigned one, all ticked.
    EXPECT_EQ(ticks(checks), std::vector<bool>(6, true));
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Adam", "Bára", "Cyril", "Dana"}));
    EXPECT_EQ(heading->text(), QStringLiteral("Kontakty (4 / 4)"));
    EXPECT_EQ(child<QLabel>(host, "label30NadpisStin")->text(), heading->text());
    // The count leaves out the unassigned row: six ticks show 5, and a single group's tick shows
    // 1.
    EXPECT_EQ(shownGroups->text(), QStringLiteral(" Zobrazené skupiny (5):"));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_FALSE(host.confirmButton()->isEnabled()) << "no contact selected";

    // One group: its members only, and the second row is the second of them.
    combo->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the test emits it as a user's choice
    // would.
    emit combo->activated(1);
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Adam", "Cyril"}));
    EXPECT_EQ(ticks(checks), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(heading->text(), QStringLiteral("Kontakty (2 / 4)"));
    EXPECT_EQ(shownGroups->text(), QStringLiteral(" Zobrazené skupiny (1):"));
    // In the filtered list the second row is Cyril, not Bára, and the editor opens on that
    // contact.
    clickRow(list, 1);
    EXPECT_TRUE(child<QPushButton>(host, "btn30UpravitKontakt")->isEnabled());
    nested([&] { click(host, "btn30UpravitKontakt"); },
           [&](DialogHost& editor) {
             EXPECT_EQ(child<QLineEdit>(editor, "edit7CeleJmeno")->text(), QStringLiteral("Cyril"));
             editor.reject();
           });

    // Nezařazené: exactly the contacts in no group.
    combo->setCurrentIndex(6);
    emit combo->activated(6);
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Dana"}));
    EXPECT_EQ(ticks(checks), (std::vector<bool>{false, false, false, false, false, true}));

    // Ticking a second group shows "Vybrané skupiny".
    checks->item(0)->setCheckState(Qt::Checked);
    checks->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(combo->currentIndex(), 7);
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Adam", "Cyril", "Dana"}));

    // Unticking every group falls back to the unassigned entry.
    click(host, "btn30NevybratZadnouSkupinu");
    EXPECT_EQ(combo->currentIndex(), 6);
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Dana"})) << "no group: those in none";
    click(host, "btn30VybratVsechnySkupiny");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(list->count(), 4);
    host.reject();
  });
}

// The group filter is kept between openings: group 2 shows only Bára again.
TEST_F(AddressBookTest, TheSelectionSurvivesBetweenOpenings) {
  onPage("Adresar", -1, [&](DialogHost& host) {
    auto* combo = child<QComboBox>(host, "combo30Skupiny");
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    host.reject();
  });
  onPage("Adresar", -1, [&](DialogHost& host) {
    EXPECT_EQ(child<QComboBox>(host, "combo30Skupiny")->currentIndex(), 2);
    EXPECT_EQ(rows(child<QListWidget>(host, "list30Kontakty")), (std::vector<std::string>{"Bára"}));
    host.reject();
  });
}

TEST_F(AddressBookTest, AddingStopsAtTheCapacity) {
  // The book is filled until isFull, which the message below puts at 5000 contacts.
  while (!contacts().isFull()) {
    ASSERT_GE(contacts().addContact("X"), 0);
  }
  onPage("Adresar", -1, [&](DialogHost& host) {
    click(host, "btn30NovyKontakt");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Nelze přidat další kontakty");
    EXPECT_EQ(messages.shown()[0].text.rfind(
                  "Nelze přidat další kontakty do Adresáře!\nMaximální počet kontaktů je 5000.", 0),
              0u);
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Information);
    // Only the address book is open, so no contact page was started.
    EXPECT_EQ(manager().count(), 1) << "no page opened";
    host.reject();
  });

  // Deleting one contact leaves room for exactly one more.
  contacts().deleteContact(0);
  ASSERT_EQ(contacts().count(), 4999);
  onPage("Adresar", -1, [&](DialogHost& host) {
    nested([&] { click(host, "btn30NovyKontakt"); },
           [&](DialogHost& page) {
             EXPECT_EQ(page.pageName(), "NovyKontakt");
             typeText(child<QLineEdit>(page, "edit7CeleJmeno"), QStringLiteral("Zuzana"));
             page.confirm();
           });
    auto* list = child<QListWidget>(host, "list30Kontakty");
    EXPECT_EQ(list->count(), 5000);
    EXPECT_EQ(list->currentRow(), 4999) << "the new contact is selected, last until a sort";
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Zuzana"));
    host.reject();
  });
}

TEST_F(ContactPagesTest, DeletingTheOnlyContactEmptiesTheList) {
  addContact("Jana");
  onPage("Adresar", -1, [&](DialogHost& host) {
    auto* list = child<QListWidget>(host, "list30Kontakty");
    auto* edit = child<QPushButton>(host, "btn30UpravitKontakt");
    auto* remove = child<QPushButton>(host, "btn30VymazatKontakt");
    EXPECT_FALSE(edit->isEnabled());

    // Without a selected contact the menu's command says so.
    host.findChild<QAction*>(QStringLiteral("mnuVymazatKontakt"))->setEnabled(true);
    host.findChild<QAction*>(QStringLiteral("mnuVymazatKontakt"))->trigger();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Vyberte kontakt");

    clickRow(list, 0);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(host.confirmButton()->isEnabled());
    messages.clear();
    // Answering No keeps the contact.
    messages.answer(MessageAnswer::No);
    list->setFocus();
    // The Delete key asks the same question as the button.
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Vymazání kontaktu");
    EXPECT_EQ(messages.shown()[0].text, "Opravdu si přejete vymazat kontakt Jana?");
    EXPECT_EQ(list->count(), 1) << "No keeps it";

    clickRow(list, 0);
    messages.answer(MessageAnswer::Yes);
    click(host, "btn30VymazatKontakt");
    // Removing the last contact disables the edit and delete buttons, the confirm button and the
    // edit action, and zeroes the heading.
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(host.confirmButton()->isEnabled());
    EXPECT_FALSE(host.findChild<QAction*>(QStringLiteral("mnuUpravitKontakt"))->isEnabled());
    EXPECT_EQ(child<QLabel>(host, "label30Nadpis")->text(), QStringLiteral("Kontakty (0 / 0)"));
    host.reject();
  });
  EXPECT_EQ(contacts().count(), 0);
  // Deleting marks the contacts modified.
  EXPECT_TRUE(contacts().modified);
}

// The list is rebuilt from the current contacts at each opening.
TEST_F(AddressBookTest, TheListFollowsChangesMadeWhileItWasClosed) {
  onPage("Adresar", -1, [&](DialogHost& host) { host.reject(); });
  // A deletion sorts, and a new address book starts with a clear changed flag: neither may leave
  // the list showing contacts that are gone.
  contacts().deleteContact(0);
  onPage("Adresar", -1, [&](DialogHost& host) {
    EXPECT_EQ(rows(child<QListWidget>(host, "list30Kontakty")),
              (std::vector<std::string>{"Bára", "Cyril", "Dana"}));
    host.reject();
  });
  // startNew empties the book, so the next opening lists nothing.
  program.contactsDocument.startNew();
  onPage("Adresar", -1, [&](DialogHost& host) {
    EXPECT_EQ(child<QListWidget>(host, "list30Kontakty")->count(), 0);
    EXPECT_EQ(child<QLabel>(host, "label30Nadpis")->text(), QStringLiteral("Kontakty (0 / 0)"));
    host.reject();
  });
}

TEST_F(AddressBookTest, ChooseContactReturnsTheContactConfirmed) {
  whenShown(0, [&](DialogHost& host) {
    auto* list = child<QListWidget>(host, "list30Kontakty");
    // chooseContact opens the address book with kind -1.
    EXPECT_EQ(host.kind(), -1);
    clickRow(list, 2);
    list->setFocus();
    // Return in the list confirms row 2, and chooseContact returns a pointer into the model, here
    // Cyril's contact.
    QTest::keyClick(list, Qt::Key_Return);
  });
  // A previous choice of 3 is set to show that the confirmed row replaces it.
  objects.global.chosenContact = 3;
  const TNKontakt* chosen = chooseContact(manager(), objects);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen, &contacts().contact(2));
  EXPECT_EQ(chosen->CeleJmeno.str(), "Cyril");

  // Closed without a choice: none, whatever was chosen before.
  whenShown(0, [&](DialogHost& host) { host.reject(); });
  EXPECT_EQ(chooseContact(manager(), objects), nullptr);
  // Closing without a choice returns nullptr and resets the choice to -1.
  EXPECT_EQ(objects.global.chosenContact, -1);

  // A double click on a row chooses it too.
  whenShown(0, [&](DialogHost& host) {
    auto* list = child<QListWidget>(host, "list30Kontakty");
    const QRect where = list->visualItemRect(list->item(0));
    // The first click selects the row, and the double click then chooses it and closes the page.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where.center());
  });
  chosen = chooseContact(manager(), objects);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->CeleJmeno.str(), "Adam");
  EXPECT_EQ(manager().count(), 0);
}

TEST_F(ContactPagesTest, TheBirthdayPageShowsTheContactAndToday) {
  // The clock is fixed, so 8 March 2024 is shown as day, month and two-digit year: "08.03.24".
  clock.set({2024, 3, 8, 10, 0, 0, 0});
  const std::int32_t position = addContact("Jana Nováková");
  onPage("Narozeniny", position, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Připomenutí narozenin"));
    EXPECT_FALSE(host.confirmButton()->isVisible());
    EXPECT_EQ(child<QLabel>(host, "label10CeleJmeno")->text(), QStringLiteral("Jana Nováková"));
    // Czech whatever the environment's locale (the tests run under C.UTF-8).
    EXPECT_EQ(child<QLabel>(host, "label10Datum")->text(), QStringLiteral("Dnes je 08.03.24"));
    // Renaming in the nested editor updates the reminder's name label after its confirm.
    nested([&] { click(host, "btn10UpravitKontakt"); },
           [&](DialogHost& page) {
             setText(child<QLineEdit>(page, "edit7CeleJmeno"), QStringLiteral("Jana Dvořáková"));
             page.confirm();
           });
    EXPECT_EQ(child<QLabel>(host, "label10CeleJmeno")->text(), QStringLiteral("Jana Dvořáková"));
    host.reject();
  });

  // An index outside the address book cannot be shown.
  manager().open("Narozeniny", 7, 0);
  ASSERT_FALSE(messages.shown().empty());
  EXPECT_EQ(messages.shown().back().text, "Chyba při inicializaci dialogového okna!");
}

}  // namespace
}  // namespace velmora::ui
