/*
 * Exercises the dialog host and manager through the fixture's probe page and the program's own
 * pages. Each test registers a step with whenShown for a slot and then calls manager().open, which
 * blocks in the window's modal loop until the step closes it, so checks placed after open see the
 * final state. A step that opens a nested dialog must register that dialog's step for the next
 * slot before the nested open, because that call also blocks. The message, desktop, registry and
 * settings seams record what the pages reported, and the probe's script counts store, cancel and
 * showing calls across every open in a test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <string_view>
#include <vector>

#include "core/app/settingkeys.h"
#include "dialogfixture.h"
#include "ui/common/linklabel.h"
#include "ui/common/textcommands.h"
#include "ui/dialogs/dialogpagetable.h"
#include "ui/dialogs/titleband.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;

class DialogHostTest : public DialogFixture {};

// The inner open blocks until the inner step clicks close, so the checks after it see the outer
// dialog alone again in slot 0 while it is still visible.
TEST_F(DialogHostTest, NestedDialogTakesTheNextSlotAndSlotsAreFreedAfterClosing) {
  DialogHost* outer = nullptr;
  bool innerChecked = false;
  whenShown(0, [&](DialogHost& host) {
    outer = &host;
    EXPECT_EQ(manager().count(), 1);
    EXPECT_EQ(host.slot(), 0);
    EXPECT_EQ(host.pageName(), kProbe);
    EXPECT_EQ(host.index(), 7);
    EXPECT_EQ(host.kind(), 2);
    // Registered before the nested open below, because that open only returns once the inner modal
    // loop ends.
    whenShown(1, [&](DialogHost& inner) {
      innerChecked = true;
      EXPECT_EQ(manager().count(), 2);
      EXPECT_EQ(inner.slot(), 1);
      EXPECT_EQ(inner.pageName(), "ViteZe");
      EXPECT_EQ(manager().window(0), outer) << "the outer slot is left alone";
      // The nested window is parented to the outer host rather than to the main window.
      EXPECT_EQ(inner.parentWidget(), outer);
      inner.closeButton()->click();
    });
    // A page opens nested dialogs through its context.
    host.page()->context().dialogs.open("ViteZe", -1, 0);
    EXPECT_EQ(manager().count(), 1);
    EXPECT_EQ(manager().window(1), nullptr);
    EXPECT_TRUE(host.isVisible()) << "the outer dialog goes on";
    host.closeButton()->click();
  });
  // Returns only after the outer step clicks close; innerChecked then proves the nested step ran
  // inside it.
  manager().open(kProbe, 7, 2);
  EXPECT_TRUE(innerChecked);
  EXPECT_EQ(manager().count(), 0);
  EXPECT_EQ(manager().window(0), nullptr);
  // Neither the outer nor the nested open reported anything.
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DialogHostTest, TheThirtyThirdNestedDialogIsRefused) {
  bool reachedTheLimit = false;
  // Each level registers this same step for the next slot and opens the probe with the current
  // count as its index, so the window in slot n carries index n. When count reaches kMaxOpen, the
  // innermost level checks every slot and tries one more open.
  std::function<void(DialogHost&)> nest = [&](DialogHost& host) {
    if (manager().count() < DialogManager::kMaxOpen) {
      whenShown(manager().count(), nest);
      host.page()->context().dialogs.open(kProbe, manager().count(), 0);
    } else {
      reachedTheLimit = true;
      for (int slot = 0; slot < DialogManager::kMaxOpen; ++slot) {
        ASSERT_NE(manager().window(slot), nullptr);
        EXPECT_EQ(manager().window(slot)->slot(), slot);
        EXPECT_EQ(manager().window(slot)->index(), slot);
      }
      // This open is refused: count stays at kMaxOpen and a single error message is recorded.
      manager().open("ViteZe", 0, 0);
      EXPECT_EQ(manager().count(), DialogManager::kMaxOpen);
      ASSERT_EQ(messages.shown().size(), 1u);
      EXPECT_EQ(messages.shown()[0].title, "CHYBA");
      EXPECT_EQ(messages.shown()[0].text, "Dialogové okno se nepodařilo otevřít!");
    }
    // Every level closes its own window, so the stack unwinds from the innermost dialog outwards
    // and each blocked open returns in turn.
    host.close();
  };
  whenShown(0, nest);
  manager().open(kProbe, 0, 0);
  EXPECT_TRUE(reachedTheLimit);
  EXPECT_EQ(manager().count(), 0);
  // Only the refusal at the limit produced a message.
  EXPECT_EQ(messages.shown().size(), 1u);

  // All slots are free again.
  bool reopened = false;
  // Opening slot 0 again succeeds, which shows that all the slots were released while unwinding.
  whenShown(0, [&](DialogHost& host) {
    reopened = true;
    host.close();
  });
  manager().open(kProbe, 0, 0);
  EXPECT_TRUE(reopened);
}

TEST_F(DialogHostTest, APageThatCannotBeShownIsReportedAndFreesItsSlot) {
  // With prepares false, the probe's prepare fails, which is the first of the three failure paths
  // below.
  script.prepares = false;
  // A failed preparation, a row whose page is not built (while there is one), an unknown name.
  std::vector<std::string_view> pages{kProbe, "NeniTakovaStranka"};
  // Takes the first table row whose name has no creator in the manager's registry; when every row
  // has a page, only the other two cases run.
  for (const DialogPageRow& row : dialogPageTable()) {
    if (manager().pages().creator(row.name) == nullptr) {
      pages.push_back(row.name);
      break;
    }
  }
  for (const std::string_view page : pages) {
    // Cleared per case so each case is checked for exactly one message of its own.
    messages.clear();
    manager().open(page, 0, 0);
    ASSERT_EQ(messages.shown().size(), 1u) << page;
    EXPECT_EQ(messages.shown()[0].title, "CHYBA");
    EXPECT_EQ(messages.shown()[0].text, "Chyba při inicializaci dialogového okna!");
    EXPECT_EQ(manager().count(), 0);
  }
  // None of the failures got as far as showing the page.
  EXPECT_EQ(script.shownCalls, 0);
}

TEST_F(DialogHostTest, EnterConfirmsAndEscCancels) {
  whenShown(0, [&](DialogHost& host) {
    EXPECT_TRUE(host.confirmButton()->isDefault());
    EXPECT_EQ(host.focusWidget(), probe(host).text) << "the page focused its field when shown";
    // The probe's store refuses an empty text field, so text is typed first for Return to confirm.
    QTest::keyClicks(probe(host).text, QStringLiteral("abc"));
    QTest::keyClick(probe(host).text, Qt::Key_Return);
    EXPECT_TRUE(host.isConfirmed());
    EXPECT_FALSE(host.isVisible());
  });
  manager().open(kProbe, 0, 0);
  // Return ran store once, and that passed because the field held text.
  EXPECT_EQ(script.storeCalls, 1);
  EXPECT_EQ(script.cancelCalls, 0) << "a confirmed dialog skips the close checks";

  // The script is shared across both opens, so the counts below add to those of the first run.
  whenShown(0, [&](DialogHost& host) {
    QTest::keyClicks(probe(host).text, QStringLiteral("abc"));
    QTest::keyClick(probe(host).text, Qt::Key_Escape);
    EXPECT_FALSE(host.isConfirmed());
    EXPECT_FALSE(host.isVisible());
  });
  manager().open(kProbe, 0, 0);
  EXPECT_EQ(script.storeCalls, 1) << "Esc stores nothing";
  EXPECT_EQ(script.cancelCalls, 1);
}

TEST_F(DialogHostTest, WithoutAConfirmButtonNothingConfirms) {
  // Both keys are tried on a page whose row has no confirm button.
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    whenShown(0, [&](DialogHost& host) {
      EXPECT_FALSE(host.confirmButton()->isVisible());
      host.confirm();
      EXPECT_TRUE(host.isVisible()) << "a hidden confirm button cannot confirm";
      // Enter presses the button with the focus, the close button here; Esc closes.
      EXPECT_EQ(host.focusWidget(), host.closeButton());
      // The key goes to the focused close button, where Return presses it and Esc closes the
      // dialog.
      QTest::keyClick(host.focusWidget(), key);
      EXPECT_FALSE(host.isVisible());
      EXPECT_FALSE(host.isConfirmed());
    });
    manager().open("KontaktNaVyrobce", 0, 0);
  }
}

// Three confirm clicks follow: the first fails the probe's empty-text check, the second fails
// through the script, and the third succeeds.
TEST_F(DialogHostTest, FailedStoreKeepsTheWindowOpenWithTheEnteredValues) {
  whenShown(0, [&](DialogHost& host) {
    auto& page = probe(host);
    page.memo->setPlainText(QStringLiteral("poznámka"));
    page.spin->setValue(42);
    page.combo->setEditText(QStringLiteral("výběr"));
    // Focus is moved away from the text field so the check below proves that store moved it back.
    page.spin->setFocus();
    host.confirmButton()->click();
    EXPECT_TRUE(host.isVisible());
    EXPECT_FALSE(host.isConfirmed());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Vyplňte text!");
    EXPECT_EQ(host.focusWidget(), page.text) << "the offending field has the focus";
    EXPECT_EQ(page.memo->toPlainText(), QStringLiteral("poznámka"));
    EXPECT_EQ(page.spin->value(), 42);
    EXPECT_EQ(page.combo->currentText(), QStringLiteral("výběr"));

    // The page's own refusal keeps it open too.
    script.stores = false;
    // Text is filled so the empty-text check passes and only script.stores decides.
    page.text->setText(QStringLiteral("text"));
    host.confirmButton()->click();
    EXPECT_TRUE(host.isVisible());

    script.stores = true;
    host.confirmButton()->click();
    EXPECT_FALSE(host.isVisible());
    EXPECT_TRUE(host.isConfirmed());
  });
  manager().open(kProbe, 0, 0);
  // One store call per confirm click, and the confirmed close skipped mayCancel.
  EXPECT_EQ(script.storeCalls, 3);
  EXPECT_EQ(script.cancelCalls, 0);
}

TEST_F(DialogHostTest, CloseChecksRunOnEveryWayOfClosing) {
  // While cancels is false, mayCancel refuses each close and keeps the window open.
  script.cancels = false;
  whenShown(0, [&](DialogHost& host) {
    QTest::keyClick(&host, Qt::Key_Escape);
    EXPECT_TRUE(host.isVisible());
    host.closeButton()->click();
    EXPECT_TRUE(host.isVisible());
    host.close();  // the frame's close button
    EXPECT_TRUE(host.isVisible());
    probe(host).closeDialog();  // the page's own close
    EXPECT_TRUE(host.isVisible());
    // Each of the four ways of closing above called mayCancel once.
    EXPECT_EQ(script.cancelCalls, 4);

    script.cancels = true;
    host.close();
    EXPECT_FALSE(host.isVisible());
  });
  manager().open(kProbe, 0, 0);
  // The fifth call, made with cancels true, let the window close.
  EXPECT_EQ(script.cancelCalls, 5);
  EXPECT_EQ(script.storeCalls, 0);
}

TEST_F(DialogHostTest, TitleBandFollowsTheSettingAndTheWindowIs56PixelsLowerWithoutIt) {
  // Writes the title-band setting before each open, so the host reads it when it builds the
  // window; the size is captured inside the modal loop.
  const auto openProbe = [&](bool band) {
    objects.setup.setNumber(keys::ZobrazovatRozsirenyTitulek, band ? 1 : 0, TNSetup::YesNo);
    QSize size;
    whenShown(0, [&](DialogHost& host) {
      size = host.size();
      EXPECT_EQ(host.windowTitle(), QStringLiteral("Zkušební okno"));
      EXPECT_EQ(host.titleBand()->isVisible(), band);
      EXPECT_EQ(host.titleBand()->isEnabled(), band);
      EXPECT_EQ(child<QLabel>(host, "labelNadpis")->text(), QStringLiteral("Zkouška"));
      EXPECT_EQ(child<QLabel>(host, "labelNadpisStin")->text(), QStringLiteral("Zkouška"));
      EXPECT_EQ(child<QLabel>(host, "labelSubNadpis")->text(),
                QStringLiteral("Stránka pro zkoušky"));
      EXPECT_EQ(child<QLabel>(host, "labelSubNadpisStin")->text(),
                QStringLiteral("Stránka pro zkoušky"));
      if (band) {
        EXPECT_EQ(host.titleBand()->height(), 56);
      }
      EXPECT_EQ(child<QWidget>(host, "pBottom")->height(), 36);
      host.close();
    });
    manager().open(kProbe, 0, 0);
    return size;
  };
  const QSize withBand = openProbe(true);
  const QSize withoutBand = openProbe(false);
  // Example: a 420 by 320 body plus the 56-pixel band and the 36-pixel bottom bar gives 420 by
  // 412.
  EXPECT_EQ(withBand, QSize(420, 320 + 56 + 36)) << "the body plus band and bar";
  // Without the band the window is 412 - 56 = 356 pixels high.
  EXPECT_EQ(withoutBand.height(), withBand.height() - 56);
  EXPECT_EQ(withoutBand.width(), withBand.width());
}

TEST_F(DialogHostTest, WindowIsCentredOverTheMainWindow) {
  whenShown(0, [&](DialogHost& host) {
    const QRect main = mainWindow.frameGeometry();
    // Example: a main frame at (0, 0) sized 800 by 600 and a 420 by 412 dialog put the dialog at
    // (400 - 210, 300 - 206) = (190, 94); integer division truncates odd sizes.
    EXPECT_EQ(host.pos(), QPoint(main.x() + main.width() / 2 - host.width() / 2,
                                 main.y() + main.height() / 2 - host.height() / 2));
    host.close();
  });
  manager().open(kProbe, 0, 0);
}

// Expected buttons for one page row; the widths are minimums, and the confirm fields are not
// checked when confirmShown is false.
struct ButtonCase {
  const char* page;
  bool confirmShown;
  const char* confirmCaption;
  const char* confirmHint;
  int confirmWidth;
  const char* closeCaption;
  const char* closeHint;
  int closeWidth;
};

// Lets googletest name a failing case by its page instead of dumping the struct's bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.page;
}

class ButtonSetupTest : public DialogFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonSetupTest, ButtonsFollowThePageRow) {
  const ButtonCase& expected = GetParam();
  // Rows whose page class is not in the standard registry are shown with the probe page under that
  // row, so only the row decides the buttons.
  if (standardDialogPages().creator(expected.page) == nullptr) {
    probeAs(expected.page);  // rows whose pages come later are shown with the probe page
  }
  // Only the password prompt asks before it closes without a password.
  const bool asksOnClose = std::string_view(expected.page) == "ZadatHesloDatabaze";
  if (asksOnClose) {
    // Answers the question the password prompt asks when it is closed without a password, so
    // host.close() below can finish.
    messages.answer(MessageAnswer::Yes);
  }
  whenShown(0, [&](DialogHost& host) {
    QPushButton* confirm = host.confirmButton();
    QPushButton* close = host.closeButton();
    EXPECT_EQ(confirm->isVisible(), expected.confirmShown);
    EXPECT_EQ(confirm->isEnabled(), expected.confirmShown);
    if (expected.confirmShown) {
      EXPECT_EQ(confirm->text(), QString::fromUtf8(expected.confirmCaption));
      EXPECT_EQ(confirm->toolTip(), QString::fromUtf8(expected.confirmHint));
      EXPECT_GE(confirm->width(), expected.confirmWidth);
      EXPECT_GE(confirm->width(), confirm->sizeHint().width()) << "the caption is not cut";
      // right() + 1 is the first pixel past the confirm button, so this leaves a gap of 3 pixels
      // before the close button.
      EXPECT_EQ(confirm->geometry().right() + 1, close->x() - 3);
    }
    EXPECT_EQ(close->text(), QString::fromUtf8(expected.closeCaption));
    EXPECT_EQ(close->toolTip(), QString::fromUtf8(expected.closeHint));
    EXPECT_GE(close->width(), expected.closeWidth);
    EXPECT_GE(close->width(), close->sizeHint().width());
    auto* bar = child<QWidget>(host, "pBottom");
    // The close button ends 5 pixels short of the bottom bar's right edge.
    EXPECT_EQ(close->geometry().right() + 1, bar->width() - 5);
    auto* help = child<LinkLabel>(host, "labelNapoveda");
    EXPECT_TRUE(help->text().isEmpty());
    EXPECT_EQ(help->toolTip(), QStringLiteral("Zobrazí nápovědu k tomuto tématu [F1]"));
    host.close();
  });
  manager().open(expected.page, 0, 0);
  // Only the password prompt recorded a message, which was its close question.
  EXPECT_EQ(messages.shown().size(), asksOnClose ? 1u : 0u);
}

// The name generator uses the page field, so each instantiated test is named after its row.
INSTANTIATE_TEST_SUITE_P(
    Rows, ButtonSetupTest,
    ::testing::Values(
        ButtonCase{"Zkouska", true, "Uložit", "Uloží provedené změny a zavře okno Zkušební okno",
                   93, "Zavřít", "Zavře okno Zkušební okno bez uložení změn", 93},
        ButtonCase{"OProgramu", false, "", "", 0, "Zavřít", "Zavře okno O programu Velmora", 93},
        ButtonCase{"ViteZe", false, "", "", 0, "Zavřít", "Zavře okno Víte, že... bez uložení změn",
                   93},
        ButtonCase{"Login", true, "Přihlásit", "Provede přihlášení do aplikace", 93,
                   "Ukončit program", "Zavře okno Přihlášení uživatele bez uložení změn", 140},
        ButtonCase{"NovyUzivatel", true, "Vytvořit nový uživatelský účet",
                   "Vytvoří nový lokální účet pro používání aplikace", 200, "Zavřít",
                   "Zavře okno Nový lokální uživatelský účet bez uložení změn", 93},
        ButtonCase{"NovyKontakt", true, "Uložit",
                   "Uloží provedené změny a zavře okno Přidat nový kontakt do adresáře", 69,
                   "Zavřít", "Zavře okno Přidat nový kontakt do adresáře bez uložení změn", 69},
        ButtonCase{"KontaktNaVyrobce", false, "", "", 0, "Zavřít",
                   "Zavře okno Kontakt na výrobce bez uložení změn", 93},
        ButtonCase{"VlastnostiDatabaze", true, "Uložit",
                   "Uloží provedené změny a zavře okno Vlastnosti databáze", 93, "Zavřít",
                   "Zavře okno Vlastnosti databáze bez uložení změn", 93},
        ButtonCase{"NastavitHesloDatabaze", false, "", "", 0, "Zavřít",
                   "Zavře okno Nastavení hesla databáze bez uložení změn", 93},
        ButtonCase{"ZadatHesloDatabaze", true, "OK",
                   "Uloží provedené změny a zavře okno Databáze je chráněna heslem", 93, "Zavřít",
                   "Zavře okno Databáze je chráněna heslem bez uložení změn", 93},
        ButtonCase{"Sloupce", true, "Uložit",
                   "Uloží provedené změny a zavře okno Sloupce zobrazení", 93, "Zavřít",
                   "Zavře okno Sloupce zobrazení bez uložení změn", 93}),
    [](const ::testing::TestParamInfo<ButtonCase>& row) { return std::string(row.param.page); });

// The probe row does not save settings by default, so confirming writes no settings file.
TEST_F(DialogHostTest, ConfirmOfAnOrdinaryPageSavesNoSettings) {
  whenShown(0, [&](DialogHost& host) {
    probe(host).text->setText(QStringLiteral("x"));
    host.confirmButton()->click();
  });
  manager().open(kProbe, 0, 0);
  EXPECT_EQ(script.storeCalls, 1);
  EXPECT_FALSE(std::filesystem::exists(shell.settingsFile()));
}

// Opens popupText over `target` the way a right click does.
QMenu* openPopup(DialogHost& host, QWidget* target) {
  // Sends a mouse context-menu event at (3, 3) in the target's coordinates together with the
  // matching global point; the host answers it by showing its popupText menu.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                          target->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(target, &event);
  auto* menu = host.findChild<QMenu*>(QStringLiteral("popupText"));
  EXPECT_NE(menu, nullptr);
  EXPECT_TRUE(menu != nullptr && menu->isVisible());
  return menu;
}

void choose(QMenu* menu, const char* item) {
  // Looks the action up by object name; the ASSERT returns from this void helper when the action
  // is missing.
  auto* action = menu->findChild<QAction*>(QString::fromLatin1(item));
  ASSERT_NE(action, nullptr) << item;
  // The menu is hidden before the action is triggered, so the command runs with the menu closed,
  // as it does after a real pick.
  menu->hide();
  action->trigger();
}

TEST_F(DialogHostTest, TextPopupFocusesTheControlUnderItAndActsOnIt) {
  whenShown(0, [&](DialogHost& host) {
    auto& page = probe(host);
    page.memo->setPlainText(QStringLiteral("poznámka"));
    // The event goes to the viewport, yet the focus lands on the edit that owns it.
    QMenu* menu = openPopup(host, page.memo->viewport());
    EXPECT_EQ(host.focusWidget(), page.memo);
    QStringList captions;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) {
        captions << action->text();
      }
    }
    EXPECT_EQ(captions, (QStringList{"Zpět", "Kopírovat", "Vyjmout", "Vložit", "Odstranit",
                                     "Vybrat vše", "Kopírovat vše", "Vyhledat Googlem..."}));
    choose(menu, "pmnuKopirovatVse");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("poznámka"));

    // Over the editor inside a spin box, the spin box is the control.
    page.spin->setValue(4711);
    menu = openPopup(host, page.spin->findChild<QLineEdit*>());
    // controlOf maps the spin box's inner line edit back to the spin box.
    EXPECT_EQ(TextCommands::controlOf(host.focusWidget()), page.spin);
    choose(menu, "pmnuKopirovatVse");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4711"));

    page.combo->setEditText(QStringLiteral("výběr"));
    menu = openPopup(host, page.combo->lineEdit());
    EXPECT_EQ(TextCommands::controlOf(host.focusWidget()), page.combo);
    // The same menu object serves a second pick without being reopened: select all, then delete,
    // which empties the combo's edit text.
    choose(menu, "pmnuVybratVse");
    choose(menu, "pmnuOdstranit");
    EXPECT_EQ(page.combo->currentText(), QString());
    host.close();
  });
  manager().open(kProbe, 0, 0);
}

TEST_F(DialogHostTest, WebSearchOpensTheQueryOfTheSelectionOrTheWholeText) {
  whenShown(0, [&](DialogHost& host) {
    auto& page = probe(host);
    const auto search = [&](QWidget* target) {
      choose(openPopup(host, target), "pmnuVyhledatGooglem");
    };
    // Searching on an empty field reports an error and opens no address.
    search(page.text);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Chyba");
    EXPECT_EQ(messages.shown()[0].text,
              "Není zadán text k vyhledání!\nNejprve vepište do pole libovolný text, který může "
              "být použit celý (nebo jeho označená část) pro hledání.");
    EXPECT_TRUE(desktop.addresses.empty());

    page.text->setText(QStringLiteral("a b/č"));
    search(page.text);
    // Selects three characters from position 2 of the text, so the second search uses only that
    // part.
    page.text->setSelection(2, 3);
    search(page.text);
    page.memo->setPlainText(QStringLiteral("Žluť"));
    search(page.memo);
    // Spaces become '+', '/' becomes %2F and letters outside ASCII are escaped one byte each; the
    // language and lr parameters are fixed around the query.
    EXPECT_EQ(desktop.addresses,
              (std::vector<std::string>{"https://www.google.com/search?hl=cs&q=a+b%2F%E8&lr=",
                                        "https://www.google.com/search?hl=cs&q=b%2F%E8&lr=",
                                        "https://www.google.com/search?hl=cs&q=%8Elu%9D&lr="}));

    // A password is never sent anywhere; a spin box offers no search text.
    page.password->setText(QStringLiteral("tajne"));
    search(page.password);
    page.spin->setValue(12);
    search(page.spin);
    // The empty-text error plus one message each for the password field and the spin box gives
    // three, while the addresses stay at the three above.
    EXPECT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(desktop.addresses.size(), 3u);
    host.close();
  });
  manager().open(kProbe, 0, 0);
}

class SavingPageTest : public DialogFixture {
 protected:
  // Set in the constructor, which runs before any test body calls manager(), the point the probe
  // row is read.
  SavingPageTest() { probeRow().savesSettings = true; }
};

TEST_F(SavingPageTest, ConfirmSavesTheMainWindowValuesAndTheSettingsFile) {
  // These values stand for what the main window reports when the settings are saved; they are
  // checked in the written file below.
  placement.x = 123;
  placement.width = 640;
  whenShown(0, [&](DialogHost& host) {
    probe(host).text->setText(QStringLiteral("x"));
    host.confirmButton()->click();
  });
  manager().open(kProbe, 0, 0);
  TNSetup saved;
  // The file is read back with the fixture's secrets; a failed load stops the test before the
  // value checks.
  ASSERT_EQ(saved.load(shell.settingsFile(), &secrets), ReadStatus::Ok);
  EXPECT_EQ(saved.getNumber(keys::OknoX), 123);
  EXPECT_EQ(saved.getNumber(keys::SirkaOkna), 640);
  // Confirming also writes the program's full name into the registry.
  EXPECT_EQ(registry.readString("Software\\Orvanta\\Velmora 1 [admin]", "AppFullName"),
            "Velmora 1.08");

  // Cancelling saves nothing.
  std::filesystem::remove(shell.settingsFile());
  // The file was removed just before, so its absence afterwards shows that cancelling wrote
  // nothing.
  whenShown(0, [&](DialogHost& host) { host.closeButton()->click(); });
  manager().open(kProbe, 0, 0);
  EXPECT_FALSE(std::filesystem::exists(shell.settingsFile()));
}

}  // namespace
}  // namespace velmora::ui
