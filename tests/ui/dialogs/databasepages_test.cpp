/*
 * Exercises the database pages (automatic backup, database properties, setting the password and
 * the column list) through DialogFixture. Each test first prepares the catalogue and the settings.
 * It then opens a page with manager().open, and a step registered with whenShown acts on the
 * page's widgets, found by object name, and closes the window. Assertions after the page has
 * closed check what reached the catalogue, the setup and the recorded message boxes. The password
 * tests share expectRefused, which opens a fresh page for each attempt and checks that the attempt
 * is refused.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/app/settingkeys.h"
#include "dialogfixture.h"
#include "ui/common/text.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;

class DatabasePagesTest : public DialogFixture {
 protected:
  // Every test starts from a freshly reset catalogue stamped by the fixture clock. A failed reset
  // is reported, but the test still runs.
  DatabasePagesTest() { EXPECT_TRUE(objects.catalogue.reset(clock)); }

  TNMediaList& catalogue() { return objects.catalogue; }

  // Opens a page and runs the step inside it; the step must close the window.
  void onPage(const char* page, std::function<void(DialogHost&)> step) {
    // The step is armed before open because open returns only after the window has closed. The
    // step therefore runs from inside open, and it must close the window itself.
    whenShown(0, std::move(step));
    manager().open(page, 0, 0);
    // No window may remain in the manager once open has returned.
    EXPECT_EQ(manager().count(), 0);
  }

  [[nodiscard]] std::string lastTitle() const {
    // Yields an empty string when no message has been shown, so the comparison fails instead of
    // reading past an empty list.
    return messages.shown().empty() ? std::string() : messages.shown().back().title;
  }
  [[nodiscard]] std::string lastText() const {
    return messages.shown().empty() ? std::string() : messages.shown().back().text;
  }
};

TEST_F(DatabasePagesTest, TheBackupPageShowsWholeForTheCatalogueAndForTheContacts) {
  // The same value is passed as both open arguments. The trace calls 1 the contacts and 0 the
  // catalogue.
  for (const int which : {0, 1}) {
    SCOPED_TRACE(which == 1 ? "contacts" : "catalogue");
    bool shown = false;
    whenShown(0, [&](DialogHost& host) {
      shown = true;
      EXPECT_EQ(host.windowTitle(), QStringLiteral("Nastavení automatického zálohování"));
      expectNothingClipped(host);
      host.close();
    });
    manager().open("AutomatickeZalohovani", which, which);
    EXPECT_TRUE(shown);
  }
  // Closing the page without confirming it must leave the backup setting unstored, so it still
  // reads false.
  EXPECT_FALSE(objects.setup.getYesNo(keys::PovolitZalohovaniMediaListu)) << "closed, not stored";
}

TEST_F(DatabasePagesTest, PagesShowEveryTextAndFieldWholeWithAndWithoutTheBand) {
  for (const bool band : {true, false}) {
    // ZobrazovatRozsirenyTitulek switches the band on (1) or off (0). Every page is checked for
    // clipping in both layouts.
    objects.setup.setNumber(keys::ZobrazovatRozsirenyTitulek, band ? 1 : 0, TNSetup::YesNo);
    for (const char* page :
         {"VlastnostiDatabaze", "NastavitHesloDatabaze", "ZadatHesloDatabaze", "Sloupce"}) {
      SCOPED_TRACE(std::string(page) + (band ? " with the band" : " without the band"));
      bool shown = false;
      whenShown(0, [&](DialogHost& host) {
        shown = true;
        expectNothingClipped(host);
        host.close();
      });
      manager().open(page, 0, 0);
      EXPECT_TRUE(shown);
    }
  }
}

TEST_F(DatabasePagesTest, PropertiesShowTheCatalogueAndTheProtectionRule) {
  // Catalogue strings hold single-byte code-page text. The page must show them converted, and the
  // note's \r\n line breaks must appear as \n in the memo.
  catalogue().name =
      "Na\x9A"
      "e filmy";  // š
  catalogue().owner = "Jan";
  catalogue().note = "Prvn\xED\r\ndruh\xE1";  // í, á
  // The label prints these fields as 3.4.2009 05:06:07. The date parts are unpadded, while the
  // hour, minute and second are padded to two digits.
  catalogue().created = {3, 4, 2009, 5, 6, 7, 0};
  catalogue().appName = "Velmora";
  catalogue().fileName = "/doma/filmy.dtb";
  // Two records, so the record count label reads 2.
  ASSERT_GE(catalogue().addRecord(1), 0);
  ASSERT_GE(catalogue().addRecord(2), 0);
  // Remember-password is stored as on while the catalogue is unprotected. Its box therefore shows
  // checked but disabled until protection is ticked.
  objects.setup.setNumber(keys::PamatovatHesloDB, 1, TNSetup::YesNo);

  onPage("VlastnostiDatabaze", [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Vlastnosti databáze"));
    auto* name = child<QLineEdit>(host, "edit9Nazev");
    EXPECT_EQ(name->text(), QStringLiteral("Naše filmy"));
    EXPECT_EQ(name->maxLength(), 255);
    EXPECT_EQ(child<QLineEdit>(host, "edit9Jmeno")->text(), QStringLiteral("Jan"));
    EXPECT_EQ(child<QPlainTextEdit>(host, "memo9Poznamka")->toPlainText(),
              QStringLiteral("První\ndruhá"));
    EXPECT_EQ(child<QLabel>(host, "label9Vytvoreno")->text(), QStringLiteral("3.4.2009 05:06:07"));
    EXPECT_EQ(child<QLabel>(host, "label9Aplikace")->text(), QStringLiteral("Velmora"));
    EXPECT_EQ(child<QLabel>(host, "label9PocetZaznamu")->text(), QStringLiteral("2"));
    auto* path = child<QLineEdit>(host, "edit9CestaSouboru");
    EXPECT_EQ(path->text(), QStringLiteral("/doma/filmy.dtb"));
    EXPECT_TRUE(path->isReadOnly());
    EXPECT_EQ(host.focusWidget(), name);

    auto* protect = child<QCheckBox>(host, "check9ChranitHeslem");
    auto* remember = child<QCheckBox>(host, "check9PamatovatHeslo");
    auto* setPassword = child<QPushButton>(host, "btn9NastavitHeslo");
    EXPECT_FALSE(protect->isChecked());
    EXPECT_TRUE(remember->isChecked());
    EXPECT_FALSE(remember->isEnabled());
    EXPECT_FALSE(setPassword->isEnabled());
    // The first toggle uses a mouse click near the box's left edge and the second uses Space on
    // the focused box. Each toggle must update the enabled state of the remember box and of the
    // set-password button.
    QTest::mouseClick(protect, Qt::LeftButton, {}, QPoint(5, protect->height() / 2));
    EXPECT_TRUE(remember->isEnabled());
    EXPECT_TRUE(setPassword->isEnabled());
    protect->setFocus();
    QTest::keyClick(protect, Qt::Key_Space);
    EXPECT_FALSE(protect->isChecked());
    EXPECT_FALSE(setPassword->isEnabled());
    host.closeButton()->click();
  });
  // Closing with Zavřít discards every change on the page, including the protection toggle.
  EXPECT_FALSE(catalogue().isProtected) << "nothing changes until confirmed";
  EXPECT_FALSE(catalogue().modified);
}

// Confirming writes the name, the owner and the note back as code-page bytes, with the note's \n
// stored as \r\n. It sets the protection flag, stores remember-password in the setup as a YesNo
// entry, marks the catalogue modified and shows no message.
TEST_F(DatabasePagesTest, PropertiesStoreOnConfirm) {
  catalogue().note = "Star\xE1";
  onPage("VlastnostiDatabaze", [&](DialogHost& host) {
    child<QLineEdit>(host, "edit9Nazev")->setText(QStringLiteral("Knihovna Žofie"));
    child<QLineEdit>(host, "edit9Jmeno")->setText(QStringLiteral("Žofie"));
    child<QPlainTextEdit>(host, "memo9Poznamka")->setPlainText(QStringLiteral("Řádek 1\nŘádek 2"));
    child<QCheckBox>(host, "check9ChranitHeslem")->setChecked(true);
    child<QCheckBox>(host, "check9PamatovatHeslo")->setChecked(true);
    host.confirmButton()->click();
  });
  EXPECT_EQ(catalogue().name.view(),
            "Knihovna \x8E"
            "ofie");
  EXPECT_EQ(catalogue().owner.view(),
            "\x8E"
            "ofie");
  EXPECT_EQ(catalogue().note.view(),
            "\xD8\xE1"
            "dek 1\r\n\xD8\xE1"
            "dek 2");
  EXPECT_TRUE(catalogue().isProtected);
  EXPECT_TRUE(objects.setup.getYesNo(keys::PamatovatHesloDB));
  // The entry must keep the YesNo kind, not merely a true value.
  EXPECT_EQ(objects.setup.find(keys::PamatovatHesloDB)->kind, TNSetup::YesNo);
  EXPECT_TRUE(catalogue().modified);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DatabasePagesTest, TextFieldsKeepToTheCodePage) {
  onPage("VlastnostiDatabaze", [&](DialogHost& host) {
    auto* name = child<QLineEdit>(host, "edit9Nazev");
    name->clear();
    // typeText delivers one key event per code point, as a keyboard would.
    typeText(name, QStringLiteral("a中ř€b"));
    // 中 has no code-page form, so the key is refused, while ř and € are accepted.
    EXPECT_EQ(name->text(), QStringLiteral("ař€b")) << "a typed character 1250 lacks is refused";
    QGuiApplication::clipboard()->setText(QStringLiteral("x中y😀z"));
    name->paste();
    // Pasting is not refused; each unrepresentable character becomes one '?'. The emoji, two
    // UTF-16 units, still yields a single '?'.
    EXPECT_EQ(name->text(), QStringLiteral("ař€bx?y?z")) << "pasted ones are shown replaced";

    auto* note = child<QPlainTextEdit>(host, "memo9Poznamka");
    note->clear();
    typeText(note, QStringLiteral("č中d"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("čd"));
    note->paste();
    EXPECT_EQ(note->toPlainText(), QStringLiteral("čdx?y?z"));
    // The note holds 1024 characters at most.
    QGuiApplication::clipboard()->setText(QString(1100, QLatin1Char('n')));
    note->paste();
    EXPECT_EQ(note->toPlainText().size(), 1024);
    EXPECT_TRUE(note->toPlainText().startsWith(QStringLiteral("čdx?y?z")));
    host.confirmButton()->click();
  });
  // The stored name is the single-byte form of "ař€bx?y?z". The '?' substitutes stay as plain
  // question marks.
  EXPECT_EQ(catalogue().name.view(),
            "a\xF8\x80"
            "bx?y?z");
  // The 1024-character limit also holds for the stored note.
  EXPECT_EQ(catalogue().note.length(), 1024);
}

TEST_F(DatabasePagesTest, PropertiesOpenThePasswordPageWhoseChangeStaysAfterCancel) {
  onPage("VlastnostiDatabaze", [&](DialogHost& host) {
    child<QCheckBox>(host, "check9ChranitHeslem")->setChecked(true);
    bool nested = false;
    // Slot 1, because the properties window already occupies slot 0.
    whenShown(1, [&](DialogHost& inner) {
      nested = true;
      EXPECT_EQ(inner.pageName(), "NastavitHesloDatabaze");
      child<QLineEdit>(inner, "edit11NoveHeslo")->setText(QStringLiteral("abc"));
      child<QLineEdit>(inner, "edit11NoveHesloZnovu")->setText(QStringLiteral("abc"));
      child<QPushButton>(inner, "btn11ZmenitHeslo")->click();
    });
    // The click returns only after the nested password page has run and closed itself. That is why
    // nested is already true and one window remains.
    QTest::mouseClick(child<QPushButton>(host, "btn9NastavitHeslo"), Qt::LeftButton);
    EXPECT_TRUE(nested);
    EXPECT_EQ(manager().count(), 1) << "the password page closed after its change";
    host.closeButton()->click();
  });
  // The password page changes the catalogue directly, so closing the properties page afterwards
  // cannot undo the password.
  EXPECT_TRUE(catalogue().checkPassword("abc")) << "Zavřít does not undo the password";
  EXPECT_FALSE(catalogue().isProtected) << "the protection box was not confirmed";
}

class PasswordPageTest : public DatabasePagesTest {
 protected:
  // One refused try: the texts typed into the three fields, the expected message title and text,
  // and the object name of the field that should hold focus afterwards.
  struct Attempt {
    const char* oldPassword;
    QString newPassword;
    QString repeated;
    std::string title;
    std::string text;
    const char* focused;
  };

  // Each refused attempt leaves the page open with what was typed, the focus in the field at
  // fault, and the catalogue as it was.
  void expectRefused(std::initializer_list<Attempt> attempts) {
    for (const Attempt& a : attempts) {
      SCOPED_TRACE(a.text);
      // Messages are cleared for each attempt so that exactly one error can be counted per
      // attempt.
      messages.clear();
      onPage("NastavitHesloDatabaze", [&](DialogHost& host) {
        // The page has no visible confirm button; the change button does the work instead.
        EXPECT_FALSE(host.confirmButton()->isVisible());
        auto* oldField = child<QLineEdit>(host, "edit11StareHeslo");
        auto* newField = child<QLineEdit>(host, "edit11NoveHeslo");
        auto* repeatField = child<QLineEdit>(host, "edit11NoveHesloZnovu");
        EXPECT_EQ(host.focusWidget(), oldField);
        for (QLineEdit* field : {oldField, newField, repeatField}) {
          EXPECT_EQ(field->echoMode(), QLineEdit::Password);
          // All three fields mask their input and accept at most 128 characters.
          EXPECT_EQ(field->maxLength(), 128);
        }
        oldField->setText(QString::fromLatin1(a.oldPassword));
        newField->setText(a.newPassword);
        repeatField->setText(a.repeated);
        QTest::mouseClick(child<QPushButton>(host, "btn11ZmenitHeslo"), Qt::LeftButton);

        EXPECT_TRUE(host.isVisible());
        // Focus moves to the field at fault, which is compared by object name.
        EXPECT_EQ(host.focusWidget()->objectName().toStdString(), a.focused);
        EXPECT_EQ(oldField->text(), QString::fromLatin1(a.oldPassword));
        EXPECT_EQ(newField->text(), a.newPassword);
        EXPECT_EQ(repeatField->text(), a.repeated);
        host.closeButton()->click();
      });
      // Each refused attempt produces exactly one error box, and the catalogue stays unmodified.
      ASSERT_EQ(messages.shown().size(), 1u);
      EXPECT_EQ(lastTitle(), a.title);
      EXPECT_EQ(lastText(), a.text);
      EXPECT_EQ(messages.shown().back().icon, MessageIcon::Error);
      EXPECT_FALSE(catalogue().modified);
    }
  }

  // The shared text for any new password containing letters with diacritics or spaces.
  const std::string forbidden_ =
      "Nové heslo obsahuje nepovolené znaky!\nPovolené znaky jsou pouze malá a VELKÁ písmena bez "
      "háčků a čárek a čísla.";
};

TEST_F(PasswordPageTest, NewPasswordChecksRefuseInOrder) {
  // Without a password the empty old password matches.
  expectRefused({
      {"", QStringLiteral("ab"), QStringLiteral("ab"), "Chyba",
       "Délka nového hesla musí být nejméně 3 znaky!", "edit11NoveHeslo"},
      {"", QStringLiteral("abč"), QStringLiteral("abč"), "Chyba", forbidden_, "edit11NoveHeslo"},
      {"", QStringLiteral("ab c"), QStringLiteral("ab c"), "Chyba", forbidden_, "edit11NoveHeslo"},
      {"", QStringLiteral("Abcd"), QStringLiteral("abcd"), "Chyba",
       "Nové heslo a Nové heslo (znovu) nejsou stejná!", "edit11NoveHesloZnovu"},
  });
  // After the refused attempts the catalogue still has no password.
  EXPECT_FALSE(catalogue().hasPassword());

  messages.clear();
  // With the old field left empty and a valid matching pair, the change succeeds. It closes the
  // page and shows one information box with only an Ok button.
  onPage("NastavitHesloDatabaze", [&](DialogHost& host) {
    child<QLineEdit>(host, "edit11NoveHeslo")->setText(QStringLiteral("abc"));
    child<QLineEdit>(host, "edit11NoveHesloZnovu")->setText(QStringLiteral("abc"));
    QTest::mouseClick(child<QPushButton>(host, "btn11ZmenitHeslo"), Qt::LeftButton);
    // The page closes itself.
  });
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(lastTitle(), "Nastavení hesla");
  EXPECT_EQ(lastText(),
            "Nové heslo bylo úspěšně nastaveno.\nPři načítání databáze budete nyní dotazováni na "
            "toto heslo.");
  EXPECT_EQ(messages.shown().back().buttons, MessageButtons::Ok);
  EXPECT_TRUE(catalogue().checkPassword("abc"));
  EXPECT_TRUE(catalogue().modified);
}

// Once a password is set, both an empty old password and "heslo1", which differs only in case, are
// refused with focus in the old-password field.
TEST_F(PasswordPageTest, TheOldPasswordMustMatchExactly) {
  ASSERT_TRUE(catalogue().setPassword("Heslo1"));
  const std::string wrongOld = "Zadali jste špatné Staré heslo!";
  expectRefused({
      {"", QStringLiteral("abc"), QStringLiteral("abc"), "Špatné heslo", wrongOld,
       "edit11StareHeslo"},
      {"heslo1", QStringLiteral("abc"), QStringLiteral("abc"), "Špatné heslo", wrongOld,
       "edit11StareHeslo"},
  });
  // The refused attempts leave the original password in force.
  EXPECT_TRUE(catalogue().checkPassword("Heslo1"));
}

TEST_F(DatabasePagesTest, ClearingThePasswordNeedsTheOldOneAndKeepsThePage) {
  ASSERT_TRUE(catalogue().setPassword("Heslo1"));
  onPage("NastavitHesloDatabaze", [&](DialogHost& host) {
    auto* oldField = child<QLineEdit>(host, "edit11StareHeslo");
    auto* clear = child<QPushButton>(host, "btn11VymazatHeslo");
    oldField->setText(QStringLiteral("Heslo2"));
    // A wrong old password blocks clearing with "Špatné heslo", and the password and the modified
    // flag stay as they were.
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(lastTitle(), "Špatné heslo");
    EXPECT_TRUE(catalogue().hasPassword());
    EXPECT_FALSE(catalogue().modified);

    oldField->setText(QStringLiteral("Heslo1"));
    // The correct old password clears it and marks the catalogue modified. Unlike a change,
    // clearing leaves the page open.
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(lastTitle(), "Vymazání hesla");
    EXPECT_EQ(lastText(),
              "Heslo bylo úspěšně vymazáno.\nKlikněte na Uložit a můžete pokračovat v používání "
              "programu.");
    EXPECT_FALSE(catalogue().hasPassword());
    EXPECT_TRUE(catalogue().modified);
    EXPECT_TRUE(host.isVisible()) << "the page stays";
    host.closeButton()->click();
  });
  // One message for the refused clear and one for the successful clear.
  EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_F(DatabasePagesTest, ColumnsMoveAndHideOnTheWorkingCopyUntilConfirmed) {
  // View type 1 selects columnSets[1]. Copies of both sets are kept to compare against after
  // cancelling and after confirming.
  objects.setup.setNumber(keys::TypZobrazeniSloupcu, 1, TNSetup::Byte);
  TNSloupce& set = catalogue().columnSets[1];
  const TNSloupce original = set;
  const TNSloupce otherType = catalogue().columnSets[0];
  // Preconditions for the moves below: at least three columns, the second of which is the visible
  // slTyp.
  ASSERT_GE(set.count(), 3);
  ASSERT_EQ(set.column(1).name.view(), "slTyp");
  ASSERT_TRUE(set.column(1).visible);

  // The same edits are applied twice, first closing the page and then confirming it.
  const auto drive = [&](bool confirm) {
    onPage("Sloupce", [&](DialogHost& host) {
      auto* list = child<QListWidget>(host, "chlist34Sloupce");
      auto* description = child<QPlainTextEdit>(host, "memo34Popis");
      EXPECT_EQ(host.focusWidget(), list);
      ASSERT_EQ(list->count(), set.count());
      EXPECT_EQ(list->currentRow(), 0);
      EXPECT_EQ(list->item(0)->text(), QStringLiteral("ID"));
      // The type column has an empty caption, so rows are told apart by position and description.
      EXPECT_EQ(list->item(1)->text(), QString()) << "the type column has no caption";
      EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
      EXPECT_EQ(description->toPlainText(), QStringLiteral("ID záznamu v databázi"));

      list->setCurrentRow(1);
      EXPECT_EQ(description->toPlainText(), QStringLiteral("Typ záznamu"));
      // Moving row 1 up swaps it with row 0. The selection follows the moved column, its
      // description stays shown and focus returns to the list.
      QTest::mouseClick(child<QPushButton>(host, "btn34Vys"), Qt::LeftButton);
      EXPECT_EQ(list->currentRow(), 0);
      EXPECT_EQ(list->item(0)->text(), QString());
      EXPECT_EQ(list->item(1)->text(), QStringLiteral("ID"));
      EXPECT_EQ(description->toPlainText(), QStringLiteral("Typ záznamu"));
      EXPECT_EQ(host.focusWidget(), list);
      // Up from the first row does nothing.
      QTest::mouseClick(child<QPushButton>(host, "btn34Vys"), Qt::LeftButton);
      EXPECT_EQ(list->item(0)->text(), QString());

      // Unchecking row 0, now the type column, is what hides slTyp once the page is confirmed.
      list->item(0)->setCheckState(Qt::Unchecked);
      // Down from the last row does nothing.
      const int last = list->count() - 1;
      const QString lastCaption = list->item(last)->text();
      list->setCurrentRow(last);
      QTest::mouseClick(child<QPushButton>(host, "btn34Niz"), Qt::LeftButton);
      EXPECT_EQ(list->currentRow(), last);
      EXPECT_EQ(list->item(last)->text(), lastCaption);

      (confirm ? host.confirmButton() : host.closeButton())->click();
    });
  };

  drive(false);
  // Closing with the close button leaves the catalogue's set equal to the copy taken before.
  EXPECT_EQ(set, original) << "cancel keeps the catalogue's set";
  EXPECT_FALSE(catalogue().modified);

  drive(true);
  // After confirming, slTyp sits at index 0 and is hidden, and slID sits at index 1.
  EXPECT_EQ(set.column(0).name.view(), "slTyp");
  EXPECT_FALSE(set.column(0).visible);
  EXPECT_EQ(set.column(1).name.view(), "slID");
  EXPECT_EQ(catalogue().columnSets[0], otherType) << "only the current view type's set";
  EXPECT_TRUE(catalogue().modified);
  // A confirmed change asks for a refresh and for every tab to be rebuilt.
  EXPECT_TRUE(catalogue().refreshNeeded);
  for (const auto& tab : catalogue().tabs) {
    EXPECT_TRUE(tab.needsRebuild);
  }
}

TEST_F(DatabasePagesTest, ColumnsOfAViewTypeTheSettingCannotNameAreThoseOfTheFirst) {
  // 200 names no column set, so the page lists and edits set 0.
  objects.setup.setNumber(keys::TypZobrazeniSloupcu, 200, TNSetup::Byte);
  const TNSloupce first = catalogue().columnSets[0];
  onPage("Sloupce", [&](DialogHost& host) {
    auto* list = child<QListWidget>(host, "chlist34Sloupce");
    ASSERT_EQ(list->count(), first.count());
    list->item(0)->setCheckState(Qt::Checked);
    host.confirmButton()->click();
  });
  EXPECT_TRUE(catalogue().columnSets[0].column(0).visible);
  // first is a copy taken before the page opened, so column 0 was hidden before and the page's
  // check made it visible.
  EXPECT_FALSE(first.column(0).visible);
}

}  // namespace
}  // namespace velmora::ui
