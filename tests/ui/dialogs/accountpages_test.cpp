/*
 * Drives the account pages through the fixture's dialog manager and checks their effects on the
 * user list, the per-account folders and settings, the recorded messages and the users file. Each
 * test opens a page by name through onPage, whose step fills named widgets, clicks the confirm
 * button and looks at the host while the page is shown. The message recorder collects every
 * message, and some tests script its answer to a question. After a change, a fresh TNUzivatele
 * reloads the users file with the fixture's secrets to show what was actually written and when.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "core/app/settingkeys.h"
#include "dialogfixture.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;

// The fixture's start-up has signed in the default account "admin".
class AccountPagesTest : public DialogFixture {
 protected:
  // Opens a page and runs the step inside it; the step leaves the window closed.
  void onPage(const char* page, std::int32_t index, std::function<void(DialogHost&)> step) {
    // The step is registered for the top-level window (depth 0) before open, because the page
    // shows it and runs it during the open call itself.
    whenShown(0, std::move(step));
    manager().open(page, index, 0);
    // No window may stay open afterwards, so a step that neither confirms nor closes the page
    // fails here.
    EXPECT_EQ(manager().count(), 0);
  }
  // Returns the new account's position. The signed-in admin account holds position 0, so the first
  // account a test adds is 1, as the tests assert.
  int addAccount(const char* login, const char* password = "", bool remember = false) {
    return objects.users.add(login, login, password, "", remember, true);
  }
  [[nodiscard]] std::string lastText() const {
    // Gives an empty string when nothing was shown, so a test can compare against the latest
    // message without first checking the log's size.
    return messages.shown().empty() ? std::string() : messages.shown().back().text;
  }
};

// Each row either is refused, with a title, a message text and the field that gets the focus, or
// creates an account (title nullptr). The rows cover the bounds of the login and password lengths,
// their character sets, case-blind duplicates and a mismatched repeat.
TEST_F(AccountPagesTest, NewAccountChecksNameAndPassword) {
  ASSERT_EQ(addAccount("alfa"), 1);
  // 128 characters is the longest login accepted; the 129-character row is refused as too long.
  const std::string longest(128, 'b');
  const struct {
    std::string login;
    const char* password;
    const char* repeated;
    const char* title;  // nullptr: created
    std::string text;
    const char* focus;
  } cases[] = {
      {"ab", "", "", "Chyba",
       "Uživatelské jméno je příliš krátké!\nMinimální délka Uživatelského jména jsou 3 znaky.",
       "edit28Uzivatel"},
      {std::string(129, 'c'), "", "", "Chyba",
       "Uživatelské jméno je příliš dlouhé!\nMaximální délka Uživatelského jména je 128 znaků.",
       "edit28Uzivatel"},
      {"jan novak", "", "", "Chyba",
       "Uživatelské jméno obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a "
       "čárek, čísla, podtržítko, pomlčka a tečka.",
       "edit28Uzivatel"},
      {"Alfa", "", "", "Uživatel již existuje",
       "Uživatelské jméno Alfa již existuje!\nZadejte jiné uživatelské jméno.\nPoznámka: Na "
       "velikosti písmen nezáleží!",
       "edit28Uzivatel"},
      {"eva", "ab", "ab", "Chyba", "Heslo je příliš krátké!\nMinimální délka hesla jsou 3 znaky.",
       "edit28Heslo1"},
      {"eva", "abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz0123456789",
       "Chyba", "Heslo je příliš dlouhé!\nMaximální délka hesla je 35 znaků.", "edit28Heslo1"},
      {"eva", "ab_c", "ab_c", "Chyba",
       "Heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a čárek a čísla.",
       "edit28Heslo1"},
      {"eva", "abc", "abd", "Chyba",
       "Heslo a Heslo (znovu) nejsou stejná!\nObsah polí \"Nové heslo\" a \"Heslo (znovu)\" musí "
       "být shodný!",
       "edit28Heslo2"},
      {"Eva", "abc", "", nullptr, "", ""},
      {"Jan_2.x-y", "", "", nullptr, "", ""},
      {longest, "Heslo42", "Heslo42", nullptr, "", ""},
  };
  // Every case starts from an empty message log and a cleared catalogue flag, so the checks below
  // see only this attempt's effects.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.login + " / " + c.password + " / " + c.repeated);
    messages.clear();
    objects.catalogue.clearModified();
    const int before = objects.users.count();
    onPage("NovyUzivatel", -1, [&](DialogHost& host) {
      child<QLineEdit>(host, "edit28Uzivatel")->setText(QString::fromStdString(c.login));
      child<QLineEdit>(host, "edit28Jmeno")->setText(QStringLiteral("Jméno"));
      child<QLineEdit>(host, "edit28Heslo1")->setText(QString::fromLatin1(c.password));
      child<QLineEdit>(host, "edit28Heslo2")->setText(QString::fromLatin1(c.repeated));
      host.confirmButton()->click();
      // A refused entry leaves the page open, so the step closes it itself; onPage would otherwise
      // fail on the open window.
      if (c.title != nullptr) {
        EXPECT_TRUE(host.isVisible()) << "a refused entry keeps the page open";
        EXPECT_EQ(host.focusWidget(), child<QLineEdit>(host, c.focus));
        host.close();
      }
    });
    if (c.title != nullptr) {
      ASSERT_EQ(messages.shown().size(), 1u);
      EXPECT_EQ(messages.shown()[0].title, c.title);
      EXPECT_EQ(messages.shown()[0].text, c.text);
      EXPECT_EQ(objects.users.count(), before);
      // A refused row must leave the account count unchanged and skips the creation checks.
      continue;
    }
    ASSERT_EQ(objects.users.count(), before + 1);
    // New accounts are appended. With admin and alfa the count is 2, so "Eva" lands at position 2.
    const TNUzivatel& made = objects.users.account(before);
    // Logins are stored in lower case, so "Jan_2.x-y" is expected as "jan_2.x-y". For the same
    // reason "Alfa" is refused above, because "alfa" already exists.
    std::string folded = c.login;
    for (char& ch : folded) {
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    EXPECT_EQ(made.login.view(), folded);
    // Rows without a password check that the empty one matches.
    EXPECT_TRUE(made.passwordMatches(c.password));
    EXPECT_FALSE(made.remember);
    EXPECT_TRUE(made.automatic);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Dokončeno");
    // The confirmation quotes the login as typed, not its lower-cased form.
    EXPECT_EQ(messages.shown()[0].text, "Nový lokální uživatelský účet " + c.login +
                                            " byl úspěšně vytvořen.\nNyní se můžete přihlásit.");
    EXPECT_TRUE(objects.catalogue.modified);
    EXPECT_TRUE(objects.contacts.modified);
  }
}

TEST_F(AccountPagesTest, LoginChecksThePasswordAndSignsIn) {
  ASSERT_EQ(addAccount("jana", "Heslo1", true), 1);
  ASSERT_EQ(addAccount("petr", "abc"), 2);
  onPage("Login", -1, [&](DialogHost& host) {
    auto* combo = child<QComboBox>(host, "combo27Uzivatel");
    auto* password = child<QLineEdit>(host, "edit27Heslo");
    // admin, jana and petr, with the current account preselected.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("admin")) << "the current account";
    EXPECT_TRUE(child<QCheckBox>(host, "check27PamatovatHeslo")->isChecked());
    // Choosing an account reloads the password field and the remember box from it. jana, added
    // with remember, fills "Heslo1"; petr, added without it, clears both.
    combo->setCurrentIndex(1);
    EXPECT_EQ(password->text(), QStringLiteral("Heslo1")) << "remembered";
    combo->setCurrentIndex(2);
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_FALSE(child<QCheckBox>(host, "check27PamatovatHeslo")->isChecked());
    password->setText(QStringLiteral("abd"));
    host.confirmButton()->click();
    // A wrong password keeps the page open, reports an error and puts the focus back on the
    // password field.
    EXPECT_EQ(lastText(), "Zadali jste špatné heslo!");
    EXPECT_EQ(messages.shown().back().title, "Chyba");
    EXPECT_EQ(host.focusWidget(), password);
    password->setText(QStringLiteral("abc"));
    child<QCheckBox>(host, "check27PamatovatHeslo")->setChecked(true);
    // The right password confirms and closes the page.
    host.confirmButton()->click();
  });
  // Only the earlier error is logged; a successful login adds no message.
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(objects.users.current(), 2);
  EXPECT_EQ(objects.folders.signedInLogin(), "petr");
  EXPECT_EQ(shell.loginCount(), 1);
  // Ticking the box before confirming makes petr's password one to fill in next time.
  EXPECT_EQ(objects.users.account(2).passwordToFill(), "abc");
  TNUzivatele saved;
  // The reloaded file already names petr as current, so the login itself wrote it.
  ASSERT_EQ(saved.load(shell.usersFile(), &secrets), ReadStatus::Ok) << "saved at the login";
  EXPECT_EQ(saved.current(), 2);
}

TEST_F(AccountPagesTest, TheNewAccountIsPreselectedOnTheLoginPage) {
  onPage("Login", -1, [&](DialogHost& host) {
    // The account page opened from the login page is a nested window (depth 1); only a login is
    // typed there before confirming.
    whenShown(1, [&](DialogHost& added) {
      child<QLineEdit>(added, "edit28Uzivatel")->setText(QStringLiteral("Nova"));
      added.confirmButton()->click();
    });
    // A click on the label opens the new-account page. Its result, "Nova" stored as "nova",
    // becomes the login page's selection.
    QTest::mouseClick(child<QWidget>(host, "label27PridatUzivatele"), Qt::LeftButton);
    EXPECT_EQ(child<QComboBox>(host, "combo27Uzivatel")->currentText(), QStringLiteral("nova"));
    host.close();
  });
  // Closing without confirming signs nobody in.
  EXPECT_EQ(shell.loginCount(), 0) << "closed without a login";
}

TEST_F(AccountPagesTest, SettingsChangeHintNameAndPassword) {
  ASSERT_EQ(addAccount("jana", "Heslo1"), 1);
  // Index 1 opens the settings of jana. The page starts on tab 0 (password change), and tab 1
  // holds the hint change.
  onPage("NastaveniUzivatele", 1, [&](DialogHost& host) {
    auto* tabs = child<QTabWidget>(host, "pageControl29");
    EXPECT_EQ(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(1);
    child<QLineEdit>(host, "edit29bHeslo")->setText(QStringLiteral("Heslo2"));
    child<QLineEdit>(host, "edit29bNavodnyText")->setText(QStringLiteral("kočka"));
    host.confirmButton()->click();
    // Changing the hint needs the current password: "Heslo2" is refused and the focus returns to
    // the field.
    EXPECT_EQ(lastText(), "Zadali jste špatné heslo!");
    EXPECT_EQ(host.focusWidget(), child<QLineEdit>(host, "edit29bHeslo"));
    child<QLineEdit>(host, "edit29bHeslo")->setText(QStringLiteral("H1"));
    host.confirmButton()->click();
    // "H1" is also not the password, yet the length message is shown, so the length is checked
    // before the password is compared.
    EXPECT_EQ(lastText(), "Heslo je příliš krátké!\nMinimální délka Hesla jsou 3 znaky.");
    child<QLineEdit>(host, "edit29bHeslo")->setText(QStringLiteral("Heslo1"));
    host.confirmButton()->click();
  });
  EXPECT_EQ(messages.shown().back().title, "Hotovo");
  EXPECT_EQ(lastText(), "Návodný text byl úspěšně změněn.");
  // The stored hint is compared as the account's stored bytes, not as the UTF-8 text typed into
  // the field.
  EXPECT_EQ(objects.users.account(1).hint.view(), "ko\xE8ka");

  // A second opening starts again on tab 0, the password change.
  onPage("NastaveniUzivatele", 1, [&](DialogHost& host) {
    child<QLineEdit>(host, "edit29aHeslo")->setText(QStringLiteral("Heslo9"));
    child<QLineEdit>(host, "edit29aNoveHeslo1")->setText(QStringLiteral("Nove1"));
    child<QLineEdit>(host, "edit29aNoveHeslo2")->setText(QStringLiteral("Nove2"));
    host.confirmButton()->click();
    // "Heslo9" is a wrong old password, yet the mismatch of the two new fields is reported first.
    EXPECT_EQ(lastText(),
              "Nové heslo a Nové heslo (znovu) nejsou stejná!\nObsah polí \"Nové heslo\" a \"Nové "
              "heslo (znovu)\" musí být shodný!");
    child<QLineEdit>(host, "edit29aNoveHeslo2")->setText(QStringLiteral("Nove1"));
    host.confirmButton()->click();
    // Once the new fields agree, the wrong old password is reported and the focus returns to its
    // field.
    EXPECT_EQ(lastText(), "Zadali jste špatné Původní heslo!");
    EXPECT_EQ(host.focusWidget(), child<QLineEdit>(host, "edit29aHeslo"));
    child<QLineEdit>(host, "edit29aHeslo")->setText(QStringLiteral("Heslo1"));
    host.confirmButton()->click();
  });
  EXPECT_EQ(lastText(), "Heslo bylo úspěšně změněno.");
  // The new password replaces the old one in memory.
  EXPECT_TRUE(objects.users.account(1).passwordMatches("Nove1"));
  EXPECT_FALSE(objects.users.account(1).passwordMatches("Heslo1"));

  // Written at once, not at the next login or close.
  TNUzivatele saved;
  ASSERT_EQ(saved.load(shell.usersFile(), &secrets), ReadStatus::Ok);
  // admin and jana.
  ASSERT_EQ(saved.count(), 2);
  EXPECT_TRUE(saved.account(1).passwordMatches("Nove1"));
  EXPECT_FALSE(saved.account(1).passwordMatches("Heslo1"));
  EXPECT_EQ(saved.account(1).hint.view(), "ko\xE8ka");
}

// A users file that cannot be written must produce an error in place of the success message, for
// both a password change and a new account.
TEST_F(AccountPagesTest, AChangeTheUsersFileCannotTakeIsReportedNotCalledDone) {
  ASSERT_EQ(addAccount("jana", "Heslo1"), 1);
  // A folder in the file's place: no write can replace it, for root either.
  const std::filesystem::path file = shell.usersFile();
  // The file is removed and a folder with a child is made at its path.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "blocked");
  // Both failing actions show this same text, which includes the file's path.
  const std::string failed =
      "Změnu se nepodařilo zapsat do souboru uživatelů\n" + file.string() +
      "\n\nDisk může být plný nebo nemáte právo zápisu do této složky. Program se ji pokusí "
      "zapsat znovu při příštím přihlášení nebo ukončení.";

  onPage("NastaveniUzivatele", 1, [&](DialogHost& host) {
    child<QLineEdit>(host, "edit29aHeslo")->setText(QStringLiteral("Heslo1"));
    child<QLineEdit>(host, "edit29aNoveHeslo1")->setText(QStringLiteral("Nove1"));
    child<QLineEdit>(host, "edit29aNoveHeslo2")->setText(QStringLiteral("Nove1"));
    host.confirmButton()->click();
  });
  // The error is the only message, so no success message accompanies it.
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Chyba");
  EXPECT_EQ(messages.shown()[0].text, failed);
  // The change holds for this run and goes to the file at the next write.
  EXPECT_TRUE(objects.users.account(1).passwordMatches("Nove1"));

  messages.clear();
  // Creating an account also tries to write the users file and fails the same way.
  onPage("NovyUzivatel", -1, [&](DialogHost& host) {
    child<QLineEdit>(host, "edit28Uzivatel")->setText(QStringLiteral("eva"));
    child<QLineEdit>(host, "edit28Jmeno")->setText(QStringLiteral("Eva"));
    host.confirmButton()->click();
  });
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Chyba");
  EXPECT_EQ(messages.shown()[0].text, failed);
  // The blocking folder is still there, so nothing replaced it.
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(AccountPagesTest, RemovingAnAccountAsksFirstAndKeepsTheCurrentOne) {
  ASSERT_EQ(addAccount("jana"), 1);
  ASSERT_EQ(addAccount("petr"), 2);
  // petr is current while jana, position 1, is the one shown for removal.
  objects.users.setCurrent(2);
  // Folders are named from the login with a fixed prefix. jana's holds a setup file, a catalogue
  // and a covers folder, so removal must delete the whole tree.
  const auto janaFolder = objects.folders.usersFolder(false) / "vlmr1_jana";
  std::filesystem::create_directories(janaFolder / "obaly_vlmr1.velmora.dtb");
  std::ofstream(janaFolder / "vlmr1.setup.dat") << "x";
  // All its data, its catalogue and covers too, as the question says.
  std::ofstream(janaFolder / "vlmr1.velmora.dtb") << "x";
  std::ofstream(janaFolder / "obaly_vlmr1.velmora.dtb" / "img1.jpg") << "x";
  // A settings key for jana is written so that its removal can be checked.
  const std::string janaKey = "Software\\Orvanta\\Velmora 1 [jana]";
  registry.writeString(janaKey, "MediaListFile", (janaFolder / "vlmr1.velmora.dtb").string());
  // petr's folder and file act as a control that must survive jana's removal.
  const auto petrFolder = objects.folders.usersFolder(false) / "vlmr1_petr";
  std::filesystem::create_directories(petrFolder);
  std::ofstream(petrFolder / "vlmr1.setup.dat") << "petr";

  // The first confirmation on the removal tab is answered No.
  messages.answer(MessageAnswer::No);
  onPage("NastaveniUzivatele", 1, [&](DialogHost& host) {
    // Tab 3 is the removal tab.
    child<QTabWidget>(host, "pageControl29")->setCurrentIndex(3);
    host.confirmButton()->click();
    EXPECT_TRUE(host.isVisible()) << "No leaves the page open";
    EXPECT_EQ(messages.shown().size(), 1u) << "and says nothing more";
    EXPECT_EQ(messages.shown()[0].title, "Vymazání uživatelského účtu");
    EXPECT_EQ(messages.shown()[0].text,
              "Opravdu si přejete vymazat lokální uživatelský účet \"jana\"?\nVeškeré nastavení a "
              "data ve složce tohoto uživatelského účtu budou ztracena!");
    host.confirmButton()->click();  // Yes this time
  });
  EXPECT_EQ(lastText(), "Lokální uživatelský účet \"jana\" byl úspěšně vymazán.");
  // Three accounts less jana. petr's position moves down, so he is found through current() and
  // checked by login, not by a fixed index.
  ASSERT_EQ(objects.users.count(), 2);
  EXPECT_EQ(objects.users.account(objects.users.current()).login.view(), "petr");
  EXPECT_FALSE(std::filesystem::exists(janaFolder));
  EXPECT_FALSE(registry.keyExists(janaKey));
  // petr's file keeps its content.
  EXPECT_EQ(test::slurp(petrFolder / "vlmr1.setup.dat"), "petr");
  TNUzivatele saved;
  ASSERT_EQ(saved.load(shell.usersFile(), &secrets), ReadStatus::Ok);
  EXPECT_EQ(saved.count(), 2) << "written at once";
  // find returns -1 for a login that is no longer in the saved list.
  EXPECT_EQ(saved.find("jana"), -1);
}

}  // namespace
}  // namespace velmora::ui
