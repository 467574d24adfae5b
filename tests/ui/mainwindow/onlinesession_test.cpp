/*
 * Drives the main window's online session against a local test service. The service's address goes
 * into VELMORA_SERVICE_URL before each Program builds its window. Each test scripts the service's
 * answers, shows the window, then waits on visible state: the status label, the information bar's
 * queue, the login retry timer and the online thread's pass counter. The cases are a sign-in with
 * its notice and news, an unreachable service, a service that answers wrongly with growing retry
 * waits, and a slow login that must not hold up the window or its close. Each test ends through
 * prepareClose so that the close asks nothing.
 */
#include "ui/mainwindow/onlinesession.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "protocol/cp1250.h"
#include "support/testservice.h"
#include "ui/mainwindow/informationbar.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

using namespace std::chrono_literals;
using velmora::test::TestService;

class OnlineSessionTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  struct Program : velmora::test::TestProgramObjects {
    // The window is built after the base objects it takes its services from, because base classes
    // are initialised before members.
    explicit Program(OnlineSessionTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {}
    MainWindow window;
  };

  OnlineSessionTest() {
    // Keeps the earlier value, with an unset variable kept as an empty string, so the destructor
    // can write it back.
    const char* before = std::getenv("VELMORA_SERVICE_URL");
    closedService_ = before != nullptr ? before : "";
    // The last argument 1 overwrites any existing value, so the window reaches only this test's
    // service.
    setenv("VELMORA_SERVICE_URL", service.baseAddress().c_str(), 1);
  }
  ~OnlineSessionTest() override { setenv("VELMORA_SERVICE_URL", closedService_.c_str(), 1); }

  static QString label(MainWindow& window, const char* name) {
    auto* found = window.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives a marker text, so the comparison fails with a readable value instead
    // of dereferencing null.
    return found != nullptr ? found->text() : QStringLiteral("<missing>");
  }
  // Closes without the notice and the save question of the close.
  static void prepareClose(Program& program) {
    program.objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
    program.objects.catalogue.clearModified();
  }
  static void show(Program& program) {
    program.window.showAsStored();
    // An ASSERT inside a void helper only leaves the helper, so the caller carries on after a
    // failure here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window));
  }

  // Slow answers wait for release; both outlive the service, which waits for its answers.
  std::atomic<bool> release{false};
  std::atomic<bool> replied{false};
  TestService service;

 private:
  std::string closedService_;
};

TEST_F(OnlineSessionTest, SignsInShowsTheNoticeOnceAndTheNews) {
  // The maker's test page answers directly: the detection finds that no proxy is needed.
  service.answer("/system/funkce/test-proxy.php", "[ProxyTest:1:]");
  // The checks below read the version, homepage and login items of this answer back from the setup
  // and the queue.
  service.answer("login.php", "[Login:1:][Verze:109:][Homepage:http://www.orvanta.cz/velmora/:]");
  // The news goes out as CP1250 bytes, so its accented title and text must come back unchanged in
  // the queue.
  service.answer("novinky.php",
                 cp1250::fromUtf8("[Novinky_ID:3:][Novinky_Cas:1715900000:][Novinky_Nadpis:Nová "
                                  "verze:][Novinky_Text:Co je nového:][Novinky_Odkaz:"
                                  "http://www.orvanta.cz/novinky/:]")
                     .bytes);
  Program program(*this);
  auto& window = program.window;
  EXPECT_EQ(label(window, "labelStatusOnline"), QStringLiteral("Nepřipojeno"));
  // Without the automatic update the newer version gets the notice.
  program.objects.setup.setNumber(keys::PovolitAutomatickouAktualizaci, 0, TNSetup::YesNo);
  // The question about sending the records has its own test.
  program.objects.setup.setNumber(keys::OdesilaniZaznamuZodpovezeno, 1, TNSetup::YesNo);
  show(program);

  // The label changes only once the login has succeeded; each wait is bounded at 10 s.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return label(window, "labelStatusOnline") == QStringLiteral("Připojeno"); }, 10000));
  const TNFrontaInformaci& queue = window.informationBar().queue();
  // The version notice must be queued ahead of the news, as item 0.
  ASSERT_TRUE(QTest::qWaitFor([&] { return queue.count() == 2; }, 10000));
  EXPECT_EQ(queue.item(0).kind, TNFrontaInformaci::kNewVersion);
  EXPECT_EQ(queue.item(0).text,
            "Na internetu je pro Vás zdarma k dispozici aktualizace aplikace. Stahujte ZDE.");
  EXPECT_EQ(queue.item(1).kind, TNFrontaInformaci::kNews);
  EXPECT_EQ(queue.item(1).text, "Nová verze");
  EXPECT_EQ(queue.item(1).hint, "Co je nového");
  const TNSetup& setup = program.objects.setup;
  EXPECT_EQ(setup.getText(keys::Homepage).view(), "http://www.orvanta.cz/velmora/");
  EXPECT_EQ(setup.getNumber(keys::Novinky_Cas), 1715900000);
  // ProxyTest 1 from the test page means detection is recorded as done and no proxy is used.
  EXPECT_TRUE(setup.getYesNo(keys::Proxy_AutomatickyZjisteno));
  EXPECT_FALSE(setup.getYesNo(keys::Proxy_Pouzivat));
  ASSERT_FALSE(service.requestsTo("/system/funkce/test-proxy.php").empty());
  // The proxy probe goes out with an empty user agent.
  EXPECT_EQ(service.requestsTo("/system/funkce/test-proxy.php")[0].userAgent, "");
  EXPECT_TRUE(program.objects.global.online);

  // Signed in once: no further login, so no second notice (looked at once the close has ended
  // the session, so nothing can come after).
  prepareClose(program);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(service.requestsTo("login.php").size(), 1U);
  EXPECT_EQ(queue.count(), 2);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(OnlineSessionTest, WithoutTheServiceItStaysQuiet) {
  // Overrides the constructor's address with a loopback port nothing listens on, so every
  // connection is refused.
  setenv(
      "VELMORA_SERVICE_URL",
      ("http://127.0.0.1:" + std::to_string(velmora::test::closedLoopbackPort()) + "/app/").c_str(),
      1);
  Program program(*this);
  auto& window = program.window;
  show(program);
  QTimer* retry = window.findChild<QTimer*>(QStringLiteral("timerLogin"));
  ASSERT_NE(retry, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return retry->isActive(); }, 10000))
      << "the failed login is tried again later";
  // The first retry waits 15 s, the start of the sequence the next test checks.
  EXPECT_EQ(retry->interval(), 15000);
  EXPECT_EQ(label(window, "labelStatusOnline"), QStringLiteral("Nepřipojeno"));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(window.informationBar().queue().count() == 0);
  prepareClose(program);
  EXPECT_TRUE(window.close());
}

TEST_F(OnlineSessionTest, OfflineTheLoginWaitsLongerEachTimeAndTheProxyIsAskedOncePerAttempt) {
  // A service that answers wrongly: the test page with another item, the login with a page.
  service.answer("/system/funkce/test-proxy.php", "[ProxyTest:0:]");
  service.answer("login.php", "<html><body>Service Unavailable</body></html>");
  Program program(*this);
  auto& window = program.window;
  show(program);
  QTimer* retry = window.findChild<QTimer*>(QStringLiteral("timerLogin"));
  ASSERT_NE(retry, nullptr);
  const online::TOnline& thread = window.onlineSession().thread();
  // Each wait doubles the one before until doubling would pass 300000 ms. After 240000, doubling
  // would give 480000, so the wait stays at 300000 from the sixth attempt on.
  const int waits[] = {15000, 30000, 60000, 120000, 240000, 300000, 300000};
  for (std::size_t attempt = 0; attempt < std::size(waits); ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return retry->isActive() && retry->interval() == waits[attempt]; }, 10000));
    // Until the timer fires nothing more is asked, however many passes the thread makes.
    const std::uint64_t passes = thread.passes();
    // Five more passes give the thread a chance to ask again; the counts below show it did not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.passes() >= passes + 5; }, 10000));
    // Attempt n, counting from 0, has sent exactly n+1 logins and n+1 proxy probes, one of each
    // per attempt.
    EXPECT_EQ(service.requestsTo("login.php").size(), attempt + 1);
    EXPECT_EQ(service.requestsTo("/system/funkce/test-proxy.php").size(), attempt + 1);
    EXPECT_EQ(label(window, "labelStatusOnline"), QStringLiteral("Nepřipojeno"));
    // The timer fires now rather than minutes later.
    retry->start(0);
  }
  EXPECT_TRUE(messages.shown().empty());
  prepareClose(program);
  EXPECT_TRUE(window.close());
}

TEST_F(OnlineSessionTest, WindowAnswersAndClosesWhileTheServiceIsSlow) {
  // The login handler holds its reply for up to 3000 × 10 ms = 30 s unless release is set, and
  // marks when it finally replies.
  service.on("login.php", [this](const TestService::Request&) {
    for (int wait = 0; wait < 3000 && !release.load(); ++wait) {
      std::this_thread::sleep_for(10ms);
    }
    replied.store(true);
    return TestService::Reply{200, "[Login:1:]", {}};
  });
  Program program(*this);
  auto& window = program.window;
  show(program);
  // From here the login request is in flight at the service.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo("login.php").empty(); }, 10000));

  // The window goes on handling events while the login waits.
  bool handled = false;
  // A zero-delay timer runs only if the event loop turns, so its running within 2 s shows the GUI
  // thread is not blocked by the login.
  QTimer::singleShot(0, &window, [&handled] { handled = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, 2000));
  EXPECT_EQ(label(window, "labelStatusAkce"), QString::fromUtf8("Přihlašuji se k serveru..."));

  prepareClose(program);
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(replied.load()) << "the close cut the request short instead of waiting for it";
  // Lets the handler finish, so the service's shutdown does not sit out the full 30 s.
  release.store(true);
}

}  // namespace
}  // namespace velmora::ui
