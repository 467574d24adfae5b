/*
 * Tests the online session, TOnline, which runs on its own thread, logs in to a test service,
 * fetches news, uploads catalogue records and reports each step to a user interface. Most tests
 * give the service's endpoints fixed or scripted answers and start the session. They then pump
 * RecordingUi's queue on the test thread until a condition holds, and check the recorded
 * callbacks, the queries the service received and the shared SessionState. The session hands its
 * interface calls to the function given to TOnline, which queues them in RecordingUi, so they run
 * only when the test pumps. The fixture stops the session in its destructor, and stopAndRunPosted
 * drains what the thread posted before it ended.
 */
#include "core/online/session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "core/online/proxy.h"
#include "protocol/cp1250.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"
#include "support/testservice.h"

namespace velmora::online {
namespace {

using namespace std::chrono_literals;
using test::TestService;

// The user interface of the session in a test: the test's thread plays the user-interface
// thread, running what the session posts when it pumps.
class RecordingUi final : public SessionEvents {
 public:
  // Holds references only: the state, catalogue and setup must outlive the recorder, which is why
  // the fixture declares them before it.
  explicit RecordingUi(SessionState& state, TNMediaList& catalogue, TNSetup& setup)
      : state_(state), catalogue_(catalogue), setup_(setup) {}

  // Called from the session's thread, so the queue is guarded against the test thread swapping it
  // out at the same time.
  void post(std::function<void()> call) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(call));
  }
  // Runs the posted calls until done() holds or the time is up.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    // The deadline is fixed once, so the total wait is bounded however long each pass takes.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
      // Posted calls run before done() is asked, so a condition that a posted callback sets is
      // seen in the same pass.
      runPosted();
      if (done()) {
        return true;
      }
      // The time is checked after done(), so a condition met at the last moment still counts; a
      // timeout returns false, which the tests wrap in ASSERT_TRUE.
      if (std::chrono::steady_clock::now() > end) {
        return false;
      }
      std::this_thread::sleep_for(5ms);
    }
  }
  // Runs what was posted so far.
  void runPosted() {
    std::deque<std::function<void()>> calls;
    {
      const std::lock_guard lock(mutex_);
      // The queue is swapped out under the lock and the calls run outside it, so the session can
      // keep posting while they run; what it posts meanwhile waits for the next runPosted.
      calls.swap(queue_);
    }
    for (auto& call : calls) {
      call();
    }
  }

  // Each call is appended rather than kept as a flag, so tests compare the whole sequence, e.g.
  // {true, false} for shown and then hidden.
  void showLoggingIn(bool visible) override { loggingIn.push_back(visible); }
  void showOnline(bool connected) override { online.push_back(connected); }
  // Each retry is counted, but a new login is asked for only while retries <= retriesGranted. With
  // retriesGranted 3, retries 1 to 3 each trigger a login and the fourth is only counted.
  void startLoginRetry() override {
    ++retries;
    // No need to wait 15 seconds here; past retriesGranted the retry timer never fires.
    if (retries <= retriesGranted) {
      state_.loginRequest.store(true);
    }
  }
  void installationIdChanged(std::int32_t id) override { installationIds.push_back(id); }
  void storeHomepage(const TNString& address) override {
    // Stored as long text under keys::Homepage, where the login test reads it back.
    setup_.setText(keys::Homepage, address.view(), TNSetup::LongText);
  }
  void newsArrived(const NewsItems& news) override {
    // The news are stored whatever their state; newsShown counts only the items that complete()
    // accepts.
    storeNews(setup_, news);
    ++newsCount;
    newsShown += news.complete() ? 1 : 0;
  }
  void startAutomaticUpdate(std::int32_t) override { ++updates; }
  void showNewVersionNotice() override { ++notices; }
  void proxyDetected() override { ++detections; }
  // Delegates to the library's selection over the test catalogue, so the session uploads the
  // records the test set up.
  std::optional<UploadJob> nextUpload() override { return online::nextUpload(catalogue_); }
  void uploadAnswered(std::int32_t recordId, std::int32_t idZaznamu) override {
    (void)applyUploadAnswer(catalogue_, recordId, idZaznamu, 1715936400);
  }
  void remindBirthdays() override { ++birthdays; }

  std::vector<bool> loggingIn;
  std::vector<bool> online;
  std::vector<std::int32_t> installationIds;
  int retries = 0;
  int newsCount = 0;
  int newsShown = 0;
  int updates = 0;
  int notices = 0;
  int detections = 0;
  int birthdays = 0;
  // The default puts no limit on the retries that trigger a new login.
  int retriesGranted = std::numeric_limits<int>::max();

 private:
  SessionState& state_;
  TNMediaList& catalogue_;
  TNSetup& setup_;
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

// Member order matters: state, catalogue and setup come before ui, which refers to them, and ui
// comes before session, which posts into it.
class SessionTest : public testing::Test {
 protected:
  SessionTest() {
    // The catalogue is reset against the fixed clock, so the dates it records do not depend on
    // when the test runs.
    EXPECT_TRUE(catalogue.reset(clock));
    // Points the session at this fixture's service; tests change settings before start(), which
    // hands them over.
    settings.baseAddress = service.baseAddress();
  }
  // Stopping in the destructor body ends the thread before the members it uses (ui, state,
  // catalogue) are destroyed.
  ~SessionTest() override { session.stop(); }

  void start() {
    session.setSettings(settings);
    session.start();
  }
  // Ends the thread and runs what it posted: nothing comes after this.
  void stopAndRunPosted() {
    session.stop();
    ui.runPosted();
  }
  // Returns the query strings in the order the service received them.
  [[nodiscard]] std::vector<std::string> queries(const std::string& endpoint) const {
    std::vector<std::string> result;
    for (const auto& request : service.requestsTo(endpoint)) {
      result.push_back(request.query);
    }
    return result;
  }

  // A slow answer waits for release; they outlive the service, which waits for its answers.
  std::atomic<bool> release{false};
  std::atomic<bool> replied{false};
  TestService service;
  const TNCommon common{test::executableFolder()};
  test::FixedClock clock{{2024, 5, 17, 9, 0, 0, 0}};
  TNMediaList catalogue{common.collation()};
  TNSetup setup;
  SessionState state;
  SessionSettings settings;
  RecordingUi ui{state, catalogue, setup};
  // The session posts each interface call through this function into the recorder's queue.
  TOnline session{state, ui, [this](std::function<void()> call) { ui.post(std::move(call)); }};
};

// One successful login: the logging-in mark is shown and hidden, online is reported once,
// birthdays are asked for once and the homepage is stored. Before any identifier is known the
// queries carry idinst=-1, and with no stored news the news query sends cas=0&id=0.
TEST_F(SessionTest, LoginConnectsAndAsksForTheBirthdaysOnce) {
  service.answer("login.php", "[Login:1:][Verze:108:][Homepage:http://www.orvanta.cz/velmora/:]");
  start();
  // Waits for both callbacks, because the birthday reminder may come in a later posted call than
  // the online report.
  ASSERT_TRUE(ui.pumpUntil([&] { return !ui.online.empty() && ui.birthdays > 0; }));
  stopAndRunPosted();

  EXPECT_EQ(ui.online, std::vector<bool>{true});
  EXPECT_EQ(ui.loggingIn, (std::vector<bool>{true, false}));
  EXPECT_EQ(ui.birthdays, 1);
  EXPECT_EQ(ui.notices + ui.updates, 0) << "108 is this version";
  EXPECT_EQ(ui.retries, 0);
  EXPECT_EQ(ui.detections, 1);
  EXPECT_TRUE(state.connected.load());
  EXPECT_EQ(queries("login.php"),
            std::vector<std::string>{"appid=4&appprefix=vlmr1&idinst=-1&verze=108"});
  EXPECT_EQ(queries("novinky.php"),
            std::vector<std::string>{"appid=4&idinst=-1&verze=108&cas=0&id=0"});
  EXPECT_EQ(setup.getText(keys::Homepage).view(), "http://www.orvanta.cz/velmora/");
}

TEST_F(SessionTest, NewerVersionShowsTheNoticeOnceAcrossLogins) {
  // Login:0 fails, so the session keeps retrying, and each answer names a newer version; waiting
  // for three logins shows the notice is not repeated.
  service.answer("login.php", "[Login:0:][Verze:109:]");
  start();
  ASSERT_TRUE(ui.pumpUntil([&] { return service.requestsTo("login.php").size() >= 3; }));
  stopAndRunPosted();
  EXPECT_EQ(ui.notices, 1);
  EXPECT_EQ(ui.updates, 0);
  EXPECT_GE(ui.retries, 2);
  EXPECT_EQ(ui.online.front(), false);
  EXPECT_EQ(ui.birthdays, 0);
}

TEST_F(SessionTest, NewerVersionStartsTheUpdateWhenAllowed) {
  // With automatic updates on, the first login with a newer version starts the update; the later
  // logins fall back to the notice.
  service.answer("login.php", "[Login:0:][Verze:110:]");
  settings.automaticUpdate = true;
  start();
  ASSERT_TRUE(ui.pumpUntil([&] { return service.requestsTo("login.php").size() >= 3; }));
  stopAndRunPosted();
  EXPECT_EQ(ui.updates, 1) << "one update per run";
  EXPECT_EQ(ui.notices, 1) << "after that, the notice";
}

// The first answer has no Novinky_Odkaz and is stored but not shown; the second carries one and is
// shown. Each case gets its own service, setup, state, recorder and session, so one case's stored
// news cannot shape the next query.
TEST_F(SessionTest, NewsAreStoredAndShownOnlyWhenComplete) {
  struct Case {
    std::string answer;
    int shown;
  };
  const Case cases[] = {
      {"[Novinky_ID:12:][Novinky_Cas:1715900000:][Novinky_Nadpis:Nová verze:]"
       "[Novinky_Text:Podrobnosti:]",
       0},
      {"[Novinky_ID:13:][Novinky_Cas:1715900100:][Novinky_Nadpis:Nová verze:]"
       "[Novinky_Text:Podrobnosti:][Novinky_Odkaz:http://www.orvanta.cz/novinky/:]",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TestService news;
    news.answer("login.php", "[Login:1:]");
    // The service's answers travel as cp1250 bytes, so the stored title is compared with the
    // cp1250 form as well.
    news.answer("novinky.php", cp1250::fromUtf8(c.answer).bytes);
    TNSetup stored;
    SessionState fresh;
    RecordingUi recorder(fresh, catalogue, stored);
    TOnline online(fresh, recorder, [&](std::function<void()> call) { recorder.post(call); });
    SessionSettings own = settings;
    own.baseAddress = news.baseAddress();
    online.setSettings(own);
    online.start();
    ASSERT_TRUE(recorder.pumpUntil([&] { return recorder.newsCount > 0; }));
    online.stop();
    EXPECT_EQ(recorder.newsShown, c.shown);
    // The time from the answer is stored in both cases, whether or not the news were shown.
    EXPECT_EQ(stored.getNumber(keys::Novinky_Cas), c.shown == 0 ? 1715900000 : 1715900100);
    EXPECT_EQ(stored.getText(keys::Novinky_Nadpis).view(), cp1250::fromUtf8("Nová verze").bytes);
    EXPECT_EQ(stored.getText(keys::Novinky_Text).view(), "Podrobnosti");
    EXPECT_EQ(stored.getText(keys::Novinky_Odkaz).empty(), c.shown == 0);
  }
}

TEST_F(SessionTest, TheServicesIdentifierGoesWithTheNextRequests) {
  // The first login has no identifier yet; the one it brings must go with the later logins and
  // news queries, even though Login:0 means the login failed.
  service.answer("login.php", "[Login:0:][IDInstalace:77:]");
  service.answer("novinky.php", "[Novinky_ID:5:][Novinky_Cas:99:]");
  start();
  ASSERT_TRUE(ui.pumpUntil([&] { return service.requestsTo("novinky.php").size() >= 2; }));
  const auto logins = queries("login.php");
  ASSERT_GE(logins.size(), 2U);
  EXPECT_EQ(logins[0], "appid=4&appprefix=vlmr1&idinst=-1&verze=108");
  EXPECT_EQ(logins[1], "appid=4&appprefix=vlmr1&idinst=77&verze=108");
  const auto news = queries("novinky.php");
  EXPECT_EQ(news[0], "appid=4&idinst=77&verze=108&cas=0&id=0");
  // The second news query sends back the identifier and time the first news answer brought.
  EXPECT_EQ(news[1], "appid=4&idinst=77&verze=108&cas=99&id=5")
      << "the news the last answer brought go back";
  // The state is updated on the session's thread, while the interface learns of it through a
  // posted call, hence the extra pump below.
  EXPECT_EQ(state.installationId(), 77);
  ASSERT_TRUE(ui.pumpUntil([&] { return !ui.installationIds.empty(); }));
  EXPECT_EQ(ui.installationIds.front(), 77);
}

TEST_F(SessionTest, WithoutTheServiceItStaysOfflineAndRetries) {
  // Nothing listens on this port, so every connection fails at once.
  settings.baseAddress = "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/app/";
  int detections = 0;
  // The replacement detection counts its runs and returns 0, which the assertions expect to leave
  // proxyDetected uncalled.
  session.detectProxy = [&detections] {
    ++detections;
    return 0;
  };
  // A record waiting in the catalogue shows that nothing is uploaded while offline: its Odeslano
  // stays 1.
  ASSERT_TRUE(catalogue.addRecord(1) >= 0);
  start();
  ASSERT_TRUE(ui.pumpUntil([&] { return ui.retries >= 3; }));
  stopAndRunPosted();
  EXPECT_EQ(ui.online, std::vector<bool>(ui.online.size(), false));
  EXPECT_GE(ui.online.size(), 3U);
  EXPECT_GE(detections, 3) << "the detection runs at every login until it finds a way";
  EXPECT_EQ(ui.detections, 0);
  EXPECT_FALSE(state.uploadRequest.load());
  EXPECT_EQ(catalogue.record(0).Odeslano, 1) << "nothing was sent";
  EXPECT_EQ(ui.birthdays, 0);
}

TEST_F(SessionTest, AGarbledLoginAnswerKeepsTheIdentifierAndAnnouncesNothing) {
  // Items a broken page or proxy may carry: none is an identifier above 0 or a version number.
  const char* const answers[] = {
      "[Login:0:][IDInstalace::][Verze:abc:]",  "<html>[IDInstalace:0:][Verze:99999999999:]</html>",
      "[IDInstalace:-5:][Verze:+110:]",         "[IDInstalace:12x:][Verze:109.5:]",
      "[IDInstalace:99999999999:][Verze:108:]",
  };
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    TestService garbled;
    garbled.answer("login.php", answer);
    SessionState fresh;
    fresh.setInstallationId(41);
    RecordingUi recorder(fresh, catalogue, setup);
    // With no retries granted, the first failed login ends the activity, and the test waits just
    // for that one retry.
    recorder.retriesGranted = 0;
    TOnline online(fresh, recorder, [&](std::function<void()> call) { recorder.post(call); });
    SessionSettings own = settings;
    own.baseAddress = garbled.baseAddress();
    own.automaticUpdate = true;
    online.setSettings(own);
    online.start();
    ASSERT_TRUE(recorder.pumpUntil([&] { return recorder.retries > 0; }));
    online.stop();
    // A condition that holds at once makes this run the posted calls a single time, draining what
    // the session posted before it stopped.
    recorder.pumpUntil([] { return true; });
    EXPECT_EQ(fresh.installationId(), 41);
    EXPECT_TRUE(recorder.installationIds.empty());
    EXPECT_EQ(recorder.notices + recorder.updates, 0);
  }
}

TEST_F(SessionTest, OfflineTheTestPageIsAskedOncePerLoginAttempt) {
  // A service that answers everything wrongly: the test page not exactly, the login with a page.
  service.answer("/system/funkce/test-proxy.php", "[ProxyTest:1:]\n");
  service.answer("login.php", "<html><body>Chyba</body></html>");
  // Runs a real proxy test against the service, tied to the session's stop flag so stop() can cut
  // it short; 3 on success, else 0.
  session.detectProxy = [this] {
    ProxyTest probe(proxyTestAddress(service.baseAddress()));
    probe.stop = &session.stopFlag();
    return testConnection(probe, ProxySettings{}) ? 3 : 0;
  };
  // One first login plus three granted retries gives four logins, each of which asks for the test
  // page once.
  ui.retriesGranted = 3;
  start();
  ASSERT_TRUE(ui.pumpUntil([&] { return ui.retries == 4; }));
  // The retry timer has not fired: many passes later nothing more was asked.
  const std::uint64_t passes = session.passes();
  ASSERT_TRUE(ui.pumpUntil([&] { return session.passes() >= passes + 20; }));
  EXPECT_EQ(service.requestsTo("login.php").size(), 4U);
  EXPECT_EQ(service.requestsTo("/system/funkce/test-proxy.php").size(), 4U);
  EXPECT_EQ(ui.detections, 0);
}

// The delay starts at 15000 ms and doubles per failure: 15000 * 2^(n-1), so 5 gives 240000, while
// 6 would give 480000 and is held at 300000. A huge count must also stay at the cap.
TEST(LoginRetryTest, WaitsTwiceAsLongAfterEachFailureUpToFiveMinutes) {
  EXPECT_EQ(loginRetryDelayMs(1), 15000);
  EXPECT_EQ(loginRetryDelayMs(2), 30000);
  EXPECT_EQ(loginRetryDelayMs(3), 60000);
  EXPECT_EQ(loginRetryDelayMs(5), 240000);
  EXPECT_EQ(loginRetryDelayMs(6), 300000);
  EXPECT_EQ(loginRetryDelayMs(1000000), 300000);
}

TEST_F(SessionTest, RecordsGoOneAtATimeEachOnce) {
  // Of the five records, one has IDZaznamu -2, one may not be sent, one is deleted; only the film
  // and the album go. The first upload answer brings 0, which leaves the film at -1, and the
  // second brings 4711 for the album.
  service.answer("login.php", "[Login:1:]");
  std::atomic<int> answered{0};
  service.on("uloz-mediaitem.php", [&answered](const TestService::Request&) {
    return TestService::Reply{200, ++answered == 1 ? "[IDZaznamu:0:]" : "[IDZaznamu:4711:]", {}};
  });
  const auto add = [this](std::int32_t kind) -> TNMediaItem& {
    return catalogue.record(catalogue.addRecord(kind));
  };
  add(1).IDZaznamu = -2;
  add(1).PovolitOdeslaniNaInternet = 0;
  add(2).Smazano = 1;
  TNMediaItem& film = add(2);
  const std::string title = cp1250::fromUtf8("Pelíšky").bytes;
  film.Nazev = std::string_view(title);
  film.Interpret = "Jan Hrebejk";
  film.DatumVydani = TNDatumCas{.day = 0, .month = 0, .year = 1999};
  film.Kategorie = {
      catalogue.lookups.kategorie.idAt(catalogue.lookups.kategorie.findByName("Drama", false))};
  film.video()->Delka = 115;
  film.video()->Barevny = 1;
  TNMediaItem& album = add(1);
  // Clearing the flag here lets the later check show that applying the answer marked the catalogue
  // as modified.
  catalogue.clearModified();

  start();
  ASSERT_TRUE(ui.pumpUntil([&] { return film.Odeslano > 1; }));
  const auto first = queries("uloz-mediaitem.php");
  ASSERT_EQ(first.size(), 1U);
  // The title goes as its cp1250 bytes, percent-encoded; spaces become '+', '-' becomes %2D and
  // each category ends in an encoded ';'.
  EXPECT_EQ(first[0],
            "appid=4&appprefix=vlmr1&idinst=-1&verze=108&IDZaznamu=%2D1&Typ=2&Nazev=Pel%ED%9Aky"
            "&PuvodniNazev=&Interpret=Jan+Hrebejk&DatumVydaniDen=0&DatumVydaniMesic=0"
            "&DatumVydaniRok=1999&Jazyk=&ZemePuvodu=&Poznamka=&Popis=&Homepage="
            "&FanClubHomepage=&Kategorie=Drama%3B&Keywords=&Distributor="
            "&WwwStrankyDistributora=&Producent=&Namet=&Scenar=&Kamera=&Hudba=&Zvuk=&OSA="
            "&WwwStrankyIMDB=&Delka=115&Barevny=1");
  EXPECT_EQ(film.IDZaznamu, -1) << "0 is no identifier";
  EXPECT_TRUE(catalogue.modified);

  // The next record waits for the clock: the step has ended and the counter starts again.
  ASSERT_TRUE(ui.pumpUntil([&] { return state.pacing.value() == 1; }));
  EXPECT_EQ(service.requestsTo("uloz-mediaitem.php").size(), 1U);
  // Fourteen clock ticks let the pacing counter run out, so the step runs again and sends the next
  // record.
  for (int tick = 0; tick < 14; ++tick) {
    session.clockTick();
  }
  ASSERT_TRUE(ui.pumpUntil([&] { return album.Odeslano > 1; }));
  EXPECT_EQ(album.IDZaznamu, 4711);
  ASSERT_TRUE(ui.pumpUntil([&] { return state.pacing.value() == 1; }));

  // Nothing else waits: the records that must not go never went.
  for (int tick = 0; tick < 14; ++tick) {
    session.clockTick();
  }
  EXPECT_TRUE(ui.pumpUntil([&] { return state.pacing.value() == 1; }))
      << "the step ran and found nothing";
  EXPECT_EQ(service.requestsTo("uloz-mediaitem.php").size(), 2U);
}

TEST_F(SessionTest, StopCutsASlowRequestShort) {
  // The handler holds the login for up to 30 s (3000 waits of 10 ms) unless released, so stop()
  // returning before that shows it does not wait for the answer.
  service.on("login.php", [&](const TestService::Request&) {
    for (int wait = 0; wait < 3000 && !release.load(); ++wait) {
      std::this_thread::sleep_for(10ms);
    }
    replied.store(true);
    return TestService::Reply{200, "[Login:1:]", {}};
  });
  start();
  ASSERT_TRUE(service.waitForRequests("login.php", 1));
  session.stop();
  EXPECT_FALSE(session.running());
  EXPECT_FALSE(replied.load()) << "the close did not wait for the answer";
  // Releasing lets the handler return, so the service can shut down without waiting out the 30 s.
  release.store(true);
}

TEST_F(SessionTest, AFailedThreadIsReplacedByTheClock) {
  service.answer("login.php", "[Login:1:]");
  std::atomic<int> calls{0};
  // The first detection throws and kills the thread; the second returns 3, so the login after the
  // restart succeeds.
  session.detectProxy = [&calls]() -> int {
    if (++calls == 1) {
      throw std::runtime_error("detection failed");
    }
    return 3;
  };
  start();
  ASSERT_TRUE(ui.pumpUntil([&] { return state.restart.load(); }));
  EXPECT_FALSE(session.running());
  // A clock tick after the failure starts a new thread and clears the restart request.
  session.clockTick();
  EXPECT_FALSE(state.restart.load());
  ASSERT_TRUE(ui.pumpUntil([&] { return !ui.online.empty(); }));
  EXPECT_EQ(ui.online.front(), true);
}

}  // namespace
}  // namespace velmora::online
