/*
 * Drives the Proxy and DoporucitProgram dialog pages through DialogFixture with Qt mouse and key
 * events, then checks their widgets, the settings they store and the messages they show.
 * OnlinePagesTest points the service setting at a loopback port that is closed and builds each
 * ProxyPage from a FakeSystemProxy that tests fill in. It owns two TestService stubs: maker
 * answers as the remote server when a test points the service at it, and proxy answers requests
 * sent through it as a proxy. Each test opens a page with onPage and reads the outcome from the
 * recorded messages and from objects.setup.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "core/app/appshell.h"
#include "core/app/secretbox.h"
#include "core/app/settingkeys.h"
#include "core/online/service.h"
#include "core/online/systemproxy.h"
#include "dialogfixture.h"
#include "support/testservice.h"
#include "ui/dialogs/online/proxypage.h"
#include "ui/dialogs/online/recommendationpage.h"
#include "ui/support/slowrequest.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;
using velmora::test::TestService;

// The proxy test asks for this path at the server root, not under the service base, so the proxy
// stub is given the full URL built from unreachableServer.
constexpr const char* kTestPath = "/system/funkce/test-proxy.php";
constexpr const char* kRecommend = "odeslat-doporuceni.php";

// Returns whatever a test last assigned to setting; tests reassign it before each onPage, so every
// page opened afterwards sees that case's value.
class FakeSystemProxy final : public online::SystemProxy {
 public:
  online::SystemProxySetting setting;
  [[nodiscard]] online::SystemProxySetting current() const override { return setting; }
};

// The pages talk to a service on 127.0.0.1; the maker's server is unreachable unless a test
// points the service at `maker`. The Proxy page reads the system's proxy from `systemProxy`.
class OnlinePagesTest : public DialogFixture {
 protected:
  // Clearing the variable keeps the environment of the test run out of the service address, and
  // the service setting starts at a base nothing answers.
  OnlinePagesTest() {
    ::unsetenv(online::kServiceUrlVariable);
    useService(unreachableBase);
    setPage("Proxy", [this](const DialogContext& context) {
      return std::make_unique<ProxyPage>(context, systemProxy);
    });
  }

  // Pages read the address when they make a request, so tests that loop over cases call this again
  // before each page is opened.
  void useService(const std::string& base) {
    objects.setup.setText(online::kServiceSetting, base, TNSetup::Text);
  }

  // Opens a page and runs the step inside it; the step must close the window.
  void onPage(const char* page, std::function<void(DialogHost&)> step) {
    // The step is registered before open because the count check right after open expects the step
    // to have closed the window already.
    whenShown(0, std::move(step));
    manager().open(page, 0, 0);
    EXPECT_EQ(manager().count(), 0);
  }

  static void click(QAbstractButton* button) {
    // The point sits near the left end, where a check box has its box, so the click toggles it
    // whatever the widget's width.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
  }

  // An empty string stands in when nothing was shown, so a test never calls back() on an empty
  // list.
  [[nodiscard]] std::string lastTitle() const {
    return messages.shown().empty() ? std::string() : messages.shown().back().title;
  }
  [[nodiscard]] std::string lastText() const {
    return messages.shown().empty() ? std::string() : messages.shown().back().text;
  }

  // Returns the stored bytes, so expectations with non-ASCII text are written in the settings' own
  // byte form, not as UTF-8.
  std::string text(std::string_view key) const { return objects.setup.getText(key).str(); }

  FakeSystemProxy systemProxy;
  TestService maker;
  TestService proxy;
  // Nothing listens on this port, so a direct request fails, while the proxy stub answers the same
  // URL when a request goes through it.
  std::string unreachableServer =
      "http://127.0.0.1:" + std::to_string(velmora::test::closedLoopbackPort()) + "/";
  std::string unreachableBase = unreachableServer + "produkty/software/velmora/app/";
};

TEST_F(OnlinePagesTest, PagesShowEveryTextAndFieldWhole) {
  // Both pages are checked in one test; SCOPED_TRACE names the page in any failure.
  for (const char* page : {"Proxy", "DoporucitProgram"}) {
    SCOPED_TRACE(page);
    onPage(page, [&](DialogHost& host) {
      expectNothingClipped(host);
      host.close();
    });
  }
}

TEST_F(OnlinePagesTest, ProxyPageLoadsFollowsTheEnablingRuleAndStoresNothingOnCancel) {
  // Proxy is on and authentication off, but a user and password are stored, so the loaded fields
  // have text while their edits start disabled.
  objects.setup.setNumber(keys::Proxy_Pouzivat, 1, TNSetup::YesNo);
  objects.setup.setText(keys::Proxy_Host, "proxy.firma.cz", TNSetup::Text);
  objects.setup.setText(keys::Proxy_Port, "3128", TNSetup::Text);
  objects.setup.setNumber(keys::Proxy_Overovat, 0, TNSetup::YesNo);
  objects.setup.setText(keys::Proxy_User, "jan", TNSetup::Text);
  objects.setup.setText(keys::Proxy_Pass, "tajn\xE9", TNSetup::Text);  // é

  onPage("Proxy", [&](DialogHost& host) {
    auto* use = child<QCheckBox>(host, "checkPouzivatProxy");
    auto* authenticate = child<QCheckBox>(host, "checkPouzivatOvereniProxy");
    auto* hostEdit = child<QLineEdit>(host, "editProxyHost");
    auto* user = child<QLineEdit>(host, "editProxyUser");
    auto* password = child<QLineEdit>(host, "editProxyPass");
    EXPECT_EQ(use->text(), QStringLiteral("Používat Proxy server"));
    EXPECT_EQ(child<QLabel>(host, "labelProxyHost")->text(), QStringLiteral("Adresa serveru:"));
    EXPECT_EQ(child<QPushButton>(host, "btnAutoProxy")->text(),
              QStringLiteral("Zjistit nastavení proxy serveru automaticky"));
    EXPECT_TRUE(child<QPushButton>(host, "btnNastaveniProxy")->font().bold());
    EXPECT_TRUE(child<QLabel>(host, "labelNastaveniProxy")->font().bold());
    EXPECT_EQ(host.focusWidget(), use);

    EXPECT_TRUE(use->isChecked());
    EXPECT_EQ(hostEdit->text(), QStringLiteral("proxy.firma.cz"));
    EXPECT_EQ(child<QLineEdit>(host, "editProxyPort")->text(), QStringLiteral("3128"));
    EXPECT_EQ(user->text(), QStringLiteral("jan"));
    EXPECT_EQ(password->text(), QStringLiteral("tajné"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->maxLength(), 255);

    // The rule: the host edit, the port label and the authentication box follow the proxy box; the
    // user, the password and its label need both boxes ticked.
    const auto expectRule = [&](const char* when) {
      SCOPED_TRACE(when);
      const bool on = use->isChecked();
      const bool credentials = on && authenticate->isChecked();
      EXPECT_EQ(hostEdit->isEnabled(), on);
      EXPECT_EQ(child<QLabel>(host, "labelProxyPort")->isEnabled(), on);
      EXPECT_EQ(authenticate->isEnabled(), on);
      EXPECT_EQ(user->isEnabled(), credentials);
      EXPECT_EQ(password->isEnabled(), credentials);
      EXPECT_EQ(child<QLabel>(host, "labelProxyPass")->isEnabled(), credentials);
    };
    expectRule("as loaded");
    // The user edit already holds "jan" but stays disabled, because authentication was loaded
    // unticked.
    EXPECT_FALSE(user->isEnabled());
    click(authenticate);
    expectRule("authentication ticked");
    EXPECT_TRUE(user->isEnabled());
    use->setFocus();
    // Space on the focused box must toggle it the same way a click does and apply the same
    // enabling rule.
    QTest::keyClick(use, Qt::Key_Space);
    expectRule("proxy switched off by the space key");
    EXPECT_FALSE(hostEdit->isEnabled());
    EXPECT_FALSE(user->isEnabled());
    // Closing is a cancel: the settings below keep the loaded values, although both boxes now show
    // the opposite state.
    host.closeButton()->click();
  });
  EXPECT_TRUE(objects.setup.getYesNo(keys::Proxy_Pouzivat)) << "cancelled";
  EXPECT_FALSE(objects.setup.getYesNo(keys::Proxy_Overovat));
}

TEST_F(OnlinePagesTest, ProxyPageStoresWhatItShowsOnConfirmWithThePasswordSealed) {
  onPage("Proxy", [&](DialogHost& host) {
    // Fresh settings have the proxy off, so this first click ticks it and enables the
    // authentication box for the next click.
    click(child<QCheckBox>(host, "checkPouzivatProxy"));
    click(child<QCheckBox>(host, "checkPouzivatOvereniProxy"));
    child<QLineEdit>(host, "editProxyHost")->setText(QStringLiteral("10.0.0.1"));
    child<QLineEdit>(host, "editProxyPort")->setText(QStringLiteral("8080"));
    child<QLineEdit>(host, "editProxyUser")->setText(QStringLiteral("Žofie"));
    child<QLineEdit>(host, "editProxyPass")->setText(QStringLiteral("Heslo-Proxy-42"));
    // Stored whatever its enabled state.
    click(child<QCheckBox>(host, "checkPouzivatOvereniProxy"));
    host.confirmButton()->click();
  });
  EXPECT_TRUE(objects.setup.getYesNo(keys::Proxy_Pouzivat));
  EXPECT_FALSE(objects.setup.getYesNo(keys::Proxy_Overovat));
  EXPECT_EQ(text(keys::Proxy_Host), "10.0.0.1");
  EXPECT_EQ(text(keys::Proxy_Port), "8080");
  EXPECT_EQ(text(keys::Proxy_User),
            "\x8E"
            "ofie");  // Žofie
  // In memory the password stays readable; only the saved file holds it sealed.
  EXPECT_EQ(text(keys::Proxy_Pass), "Heslo-Proxy-42");

  // The page's row saves the settings file, where the password is sealed.
  TNSetup saved;
  // The copy is cleared before loading, so what it holds comes only from the file the page's row
  // saved.
  saved.clear();
  ASSERT_EQ(saved.load(shell.settingsFile(), nullptr), ReadStatus::Ok);
  EXPECT_EQ(saved.getText(keys::Proxy_User).str(),
            "\x8E"
            "ofie");
  EXPECT_TRUE(SecretBox::isProtected(saved.getText(keys::Proxy_Pass).view()));
}

TEST_F(OnlinePagesTest, AutomaticDetectionFillsThePageAndTellsTheOutcome) {
  // maker answers only when a case points the service at it; proxy answers only requests that
  // reach it as a proxy.
  maker.answer(kTestPath, "[ProxyTest:1:]");
  proxy.answer(unreachableServer + "system/funkce/test-proxy.php", "[ProxyTest:1:]");
  const std::string proxyPort = std::to_string(proxy.port());
  const std::string deadPort = std::to_string(velmora::test::closedLoopbackPort());

  struct Case {
    const char* what;
    // direct chooses whether the service points at maker, so the page can connect without any
    // proxy.
    bool direct;
    online::SystemProxySetting system;
    const char* title;
    const char* message;
    bool ticked;
    std::string port;
  };
  const Case cases[] = {
      {"direct connection",
       true,
       {true, "127.0.0.1:" + proxyPort},
       "Nenastaveno",
       "Není potřeba nastavovat proxy server, protože spojení se vzdáleným serverem lze navázat "
       "bez něho.",
       false,
       ""},
      {"working system proxy",
       false,
       {true, "http://127.0.0.1:" + proxyPort + "/"},
       "Hotovo",
       "Nastavení proxy serveru bylo úspěšně zjištěno a nastaveno.\nNyní otestujte správnost "
       "nastavení.",
       true,
       proxyPort},
      {"system proxy not answering",
       false,
       {true, "127.0.0.1:" + deadPort},
       "Hotovo",
       "Nastavení proxy serveru bylo úspěšně zjištěno a nastaveno.\nNyní otestujte správnost "
       "nastavení.",
       true,
       deadPort},
      {"no proxy",
       false,
       {false, ""},
       "Nenastaveno",
       "Nastavení proxy serveru nebylo nalezeno.\nProxy server pravděpodobně není potřeba "
       "nastavovat.",
       false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useService(c.direct ? maker.baseAddress() : unreachableBase);
    systemProxy.setting = c.system;
    // Authentication starts ticked so the page's unticking it is visible, and the check after
    // closing proves the cancel kept the stored 1.
    objects.setup.setNumber(keys::Proxy_Overovat, 1, TNSetup::YesNo);
    messages.clear();
    onPage("Proxy", [&](DialogHost& host) {
      click(child<QPushButton>(host, "btnAutoProxy"));
      // Exactly one message, so detection must not also run a separate connection test that
      // reports its own result.
      ASSERT_EQ(messages.shown().size(), 1U);
      EXPECT_EQ(lastTitle(), c.title);
      EXPECT_EQ(lastText(), c.message);
      EXPECT_EQ(messages.shown().back().icon, MessageIcon::None);
      auto* use = child<QCheckBox>(host, "checkPouzivatProxy");
      EXPECT_EQ(use->isChecked(), c.ticked);
      EXPECT_FALSE(child<QCheckBox>(host, "checkPouzivatOvereniProxy")->isChecked());
      EXPECT_EQ(child<QLineEdit>(host, "editProxyHost")->isEnabled(), c.ticked);
      EXPECT_FALSE(child<QLineEdit>(host, "editProxyUser")->isEnabled());
      if (c.ticked) {
        EXPECT_EQ(child<QLineEdit>(host, "editProxyHost")->text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(child<QLineEdit>(host, "editProxyPort")->text().toStdString(), c.port);
      }
      host.closeButton()->click();
    });
    // Only a confirmation stores the proxy.
    EXPECT_TRUE(objects.setup.getYesNo(keys::Proxy_Overovat));
  }
}

TEST_F(OnlinePagesTest, TheConnectionTestUsesWhatThePageShows) {
  // The proxy stub answers the root test URL, so the test succeeds only if the request goes
  // through the host and port typed into the page.
  proxy.answer(unreachableServer + "system/funkce/test-proxy.php", "[ProxyTest:1:]");
  onPage("Proxy", [&](DialogHost& host) {
    click(child<QCheckBox>(host, "checkPouzivatProxy"));
    child<QLineEdit>(host, "editProxyHost")->setText(QStringLiteral("127.0.0.1"));
    child<QLineEdit>(host, "editProxyPort")->setText(QString::number(proxy.port()));
    auto* test = child<QPushButton>(host, "btnNastaveniProxy");
    click(test);
    EXPECT_EQ(lastTitle(), "Úspěšné spojení");
    EXPECT_EQ(lastText(),
              "Spojení proběhlo úspěšně.\nUložte nastavení proxy serveru a pokračujte v práci.");
    EXPECT_EQ(messages.shown().back().icon, MessageIcon::None);

    // With the proxy unticked the request goes directly to the closed port and fails, although the
    // host and port fields still hold the working values.
    click(child<QCheckBox>(host, "checkPouzivatProxy"));  // directly: the server is away
    click(test);
    EXPECT_EQ(lastTitle(), "Chyba");
    EXPECT_EQ(lastText(),
              "Spojení se serverem se nepodařilo navázat.\nOvěřte, zda je počítač skutečně "
              "připojen k internetu, případně změňte nastavení proxy serveru.");
    EXPECT_EQ(messages.shown().back().icon, MessageIcon::None);
    host.closeButton()->click();
  });
  // Only the first test reached the proxy stub, since the second one bypassed it.
  EXPECT_EQ(proxy.requests().size(), 1U);
  EXPECT_FALSE(objects.setup.getYesNo(keys::Proxy_Pouzivat)) << "tested, not stored";
}

TEST_F(OnlinePagesTest, RecommendationPageLoadsAndOffersTheDefaultText) {
  objects.setup.setText(keys::EmailDoporucujiciho, "jan@seznam.cz", TNSetup::Text);
  objects.setup.setText(keys::EmailZnameho, "eva@centrum.cz", TNSetup::ShortText);
  // The stored text uses \r\n line breaks, while the memo is expected to show a plain \n.
  objects.setup.setText(keys::TextDoporuceni, "Prvn\xED\r\ndruh\xE1", TNSetup::Text);
  onPage("DoporucitProgram", [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Doporučit program známému"));
    EXPECT_EQ(host.confirmButton()->text(), QStringLiteral("Odeslat"));
    auto* sender = child<QLineEdit>(host, "edit13VasEmail");
    EXPECT_EQ(sender->text(), QStringLiteral("jan@seznam.cz"));
    EXPECT_EQ(sender->maxLength(), 255);
    EXPECT_EQ(child<QLineEdit>(host, "edit13EmailZnameho")->text(),
              QStringLiteral("eva@centrum.cz"));
    auto* memo = child<QPlainTextEdit>(host, "memo13Text");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("První\ndruhá"));
    EXPECT_EQ(host.focusWidget(), sender);
    EXPECT_TRUE(child<QLabel>(host, "label13Info")
                    ->text()
                    .startsWith(QStringLiteral("Víte, že...\n...instalační soubor Velmora")));

    // The default text replaces the loaded one, and it must carry no \r either.
    click(child<QPushButton>(host, "btn13VychoziText"));
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Ahoj,\nvyzkoušel jsem")));
    EXPECT_FALSE(memo->toPlainText().contains(QLatin1Char('\r')));
    host.closeButton()->click();
  });
  // Closing without sending keeps the stored text unchanged, even after the default text was
  // offered.
  EXPECT_EQ(text(keys::TextDoporuceni), "Prvn\xED\r\ndruh\xE1") << "stored only when sent";
}

TEST_F(OnlinePagesTest, RecommendationPageKeepsTheInputUntilTheServiceSentIt) {
  TestService service;
  useService(service.baseAddress());
  // Code 3 is the refusal answer; the page shows its ReturnText and stays open.
  service.answer(kRecommend, "[ReturnCode:3:][ReturnText:Adresu nelze pou\x9E\xEDt.:]");
  onPage("DoporucitProgram", [&](DialogHost& host) {
    auto* sender = child<QLineEdit>(host, "edit13VasEmail");
    auto* recipient = child<QLineEdit>(host, "edit13EmailZnameho");
    auto* memo = child<QPlainTextEdit>(host, "memo13Text");
    // Checks run in order: the sender address, then the recipient address, then the text length.
    // Each failure shows a message and focuses the field at fault.
    sender->setText(QString());
    recipient->setText(QStringLiteral("eva@centrum"));
    // 19 characters, one short of the 20 the page requires.
    memo->setPlainText(QStringLiteral("1234567890123456789"));

    host.confirmButton()->click();
    EXPECT_EQ(lastTitle(), "CHYBA");
    EXPECT_EQ(lastText(), "E-mailová adresa není zadána!\nVzor e-mailové adresy: jmeno@domena.cz");
    EXPECT_EQ(host.focusWidget(), sender);

    sender->setText(QStringLiteral("jan@seznam.cz"));
    host.confirmButton()->click();
    EXPECT_EQ(lastTitle(), "CHYBA");
    EXPECT_TRUE(lastText().starts_with("Za zavináčem"));
    EXPECT_EQ(host.focusWidget(), recipient);

    recipient->setText(QStringLiteral("eva@centrum.cz"));
    host.confirmButton()->click();
    EXPECT_EQ(lastTitle(), "Chyba");
    EXPECT_EQ(lastText(), "Text zprávy musí být nejméně 20 znaků dlouhý.");
    EXPECT_EQ(messages.shown().back().icon, MessageIcon::Error);
    EXPECT_EQ(host.focusWidget(), memo);
    // None of the local checks sent anything; only the next click reaches the service.
    EXPECT_TRUE(service.requestsTo(kRecommend).empty());

    // 26 characters counting the line break, enough to pass the length check.
    memo->setPlainText(QStringLiteral("Ahoj, čtěte!\nDvacet znaků."));
    host.confirmButton()->click();
    EXPECT_EQ(lastTitle(), "Chyba");
    EXPECT_EQ(lastText(), "Adresu nelze použít.");
    ASSERT_TRUE(host.isVisible()) << "a refused message keeps the page open";
    EXPECT_EQ(sender->text(), QStringLiteral("jan@seznam.cz"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Ahoj, čtěte!\nDvacet znaků."));
    // A refused send still stores the text (with \r\n breaks) and the recipient, and the recipient
    // keeps its ShortText kind.
    EXPECT_EQ(text(keys::TextDoporuceni), "Ahoj, \xE8t\xECte!\r\nDvacet znak\xF9.");
    EXPECT_EQ(text(keys::EmailZnameho), "eva@centrum.cz");
    EXPECT_EQ(objects.setup.item(objects.setup.indexOf(keys::EmailZnameho)).kind,
              TNSetup::ShortText);

    // The second answer reports success, so this confirm closes the page and onPage can return.
    service.answer(kRecommend,
                   "[ReturnCode:1:][ReturnText:Doporu\xE8"
                   "en\xED odesl\xE1no.:]");
    host.confirmButton()->click();
  });
  // The success message is read after the window has closed.
  EXPECT_EQ(lastTitle(), "Dokončeno");
  EXPECT_EQ(lastText(), "Doporučení odesláno.");
  const auto sent = service.requestsTo(kRecommend);
  ASSERT_EQ(sent.size(), 2U);
  // sent[1] is the accepted send. Accents are dropped, spaces become '+', the line break becomes
  // %0D%0A, and even '.' is percent-encoded as %2E.
  EXPECT_EQ(sent[1].query,
            "idinst=-1&email=jan%40seznam%2Ecz&email_prijemce=eva%40centrum%2Ecz"
            "&zprava=Ahoj%2C+ctete%21%0D%0ADvacet+znaku%2E");
  // The sender address is stored as well once the send has gone through.
  EXPECT_EQ(text(keys::EmailDoporucujiciho), "jan@seznam.cz");
}

// The page's requests run while the window goes on; "Zrušit" ends one with nothing shown and
// nothing stored, and an answer that comes late is told as any other.
TEST_F(OnlinePagesTest, SlowRequestsOfThePagesCanBeCancelled) {
  using velmora::test::HeldAnswer;
  using velmora::test::WhenRequestShows;
  // Both handlers hold their answers until released; held() counts the requests that reached
  // maker.
  HeldAnswer answer;
  maker.on(kTestPath, answer.handler("[ProxyTest:1:]"));
  maker.on(kRecommend, answer.handler("[ReturnCode:1:][ReturnText:Odesl\xE1no.:]"));
  useService(maker.baseAddress());
  // A system proxy is set so that automatic detection would have something to fill in if it were
  // not cancelled.
  systemProxy.setting = {true, "127.0.0.1:3128"};
  objects.setup.setText(keys::EmailDoporucujiciho, "jan@seznam.cz", TNSetup::Text);
  objects.setup.setText(keys::EmailZnameho, "eva@centrum.cz", TNSetup::ShortText);

  for (const char* button : {"btnAutoProxy", "btnNastaveniProxy"}) {
    SCOPED_TRACE(button);
    const int held = answer.held();
    onPage("Proxy", [&](DialogHost& host) {
      // The guard acts on the request window as soon as it shows, cancelling the request while
      // maker still holds the answer.
      const WhenRequestShows cancel(WhenRequestShows::Act::Cancel);
      click(child<QPushButton>(host, button));
      EXPECT_TRUE(cancel.acted());
      EXPECT_GE(cancel.ticksWhileShown(), 3) << "the window's timers ran meanwhile";
      // The request did reach maker; the cancel ended only the page's wait.
      EXPECT_EQ(answer.held(), held + 1);
      EXPECT_TRUE(messages.shown().empty());
      EXPECT_FALSE(child<QCheckBox>(host, "checkPouzivatProxy")->isChecked());
      EXPECT_TRUE(child<QLineEdit>(host, "editProxyHost")->text().isEmpty());
      host.closeButton()->click();
    });
    // A cancelled detection leaves no temporary host behind in the settings.
    EXPECT_EQ(objects.setup.indexOf(keys::Docasne_Proxy_Host), -1) << "nothing found is kept";
  }

  onPage("DoporucitProgram", [&](DialogHost& host) {
    // The text is exactly 20 characters, the minimum, so the page's checks pass and the send
    // starts.
    child<QPlainTextEdit>(host, "memo13Text")->setPlainText(QStringLiteral("Ahoj, čtěte! Dvacet."));
    {
      const WhenRequestShows cancel(WhenRequestShows::Act::Cancel);
      host.confirmButton()->click();
      EXPECT_TRUE(cancel.acted());
    }
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_TRUE(host.isVisible()) << "a cancelled send keeps the page open";

    // This guard releases the held answer once the request window shows; the success answer then
    // closes the page.
    const WhenRequestShows release(WhenRequestShows::Act::Release, &answer);
    host.confirmButton()->click();
    EXPECT_TRUE(release.acted());
  });
  EXPECT_EQ(lastTitle(), "Dokončeno");
  EXPECT_EQ(lastText(), "Odesláno.");
  // Two requests: the cancelled send also reached maker, and the released one completed.
  EXPECT_EQ(maker.requestsTo(kRecommend).size(), 2U);
}

}  // namespace
}  // namespace velmora::ui
