// The desktop program's own online code against a real velmora-service process on 127.0.0.1:
// the session (login, news, uploads), the automatic fill, the update download and install, the
// recommendation and the proxy test. The storage engine is the test's parameter.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "core/base/tncommon.h"
#include "core/catalogue/cataloguelookups.h"
#include "core/catalogue/mediaitem.h"
#include "core/catalogue/medialist.h"
#include "core/online/httpreturn.h"
#include "core/online/httpsend.h"
#include "core/online/proxy.h"
#include "core/online/recommendation.h"
#include "core/online/recordfill.h"
#include "core/online/session.h"
#include "core/online/updater.h"
#include "core/online/upload.h"
#include "protocol/cp1250.h"
#include "runningservice.h"
#include "support/fixedclock.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

namespace velmora::online {
namespace {

using namespace std::chrono_literals;

// Waits for a condition with a generous deadline.
bool eventually(const std::function<bool()>& done, std::chrono::seconds timeout = 20s) {
  // Busy-waits with yield. The condition is tested before the deadline, so one that already holds
  // returns true at once.
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

// Turns UTF-8 test text into code-page bytes, the form the program's records and requests use.
std::string cp(std::string_view utf8) {
  return cp1250::fromUtf8(utf8).bytes;
}

TNString cpText(std::string_view utf8) {
  return TNString(std::string_view(cp(utf8)));
}

// The user interface of the session: the test's thread plays the user-interface thread.
class SessionUi final : public SessionEvents {
 public:
  // Keeps references to the catalogue and the settings, so both must outlive this object.
  SessionUi(TNMediaList& catalogue, TNSetup& setup) : catalogue_(catalogue), setup_(setup) {}

  // May be called from other threads, so the queue is locked.
  void post(std::function<void()> call) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(call));
  }
  // Each round swaps the queue out under the lock and runs the calls without it. A call that posts
  // again therefore does not deadlock, and its new call waits for the next round. done is checked
  // after the batch, within the 20 s of eventually.
  bool pumpUntil(const std::function<bool()>& done) {
    return eventually([&] {
      std::deque<std::function<void()>> calls;
      {
        const std::lock_guard lock(mutex_);
        calls.swap(queue_);
      }
      for (auto& call : calls) {
        call();
      }
      return done();
    });
  }

  void showLoggingIn(bool) override {}
  void showOnline(bool online) override { connected = online; }
  void startLoginRetry() override {}
  void installationIdChanged(std::int32_t id) override { installationId = id; }
  void storeHomepage(const TNString& address) override {
    setup_.setText(keys::Homepage, address.view(), TNSetup::LongText);
  }
  // newsShown latches: once complete news has arrived, later incomplete news does not clear it.
  void newsArrived(const NewsItems& news) override {
    storeNews(setup_, news);
    newsShown = newsShown || news.complete();
  }
  void startAutomaticUpdate(std::int32_t version) override { updateVersion = version; }
  void showNewVersionNotice() override {}
  void proxyDetected() override {}
  std::optional<UploadJob> nextUpload() override { return online::nextUpload(catalogue_); }
  // The upload answer is applied to the catalogue with a fixed time value, and its result is
  // discarded.
  void uploadAnswered(std::int32_t recordId, std::int32_t idZaznamu) override {
    (void)applyUploadAnswer(catalogue_, recordId, idZaznamu, 1715936400);
  }
  void remindBirthdays() override {}

  bool connected = false;
  bool newsShown = false;
  std::int32_t installationId = -1;
  std::int32_t updateVersion = 0;

 private:
  TNMediaList& catalogue_;
  TNSetup& setup_;
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

class ProgramAgainstService : public testing::TestWithParam<std::string> {
 protected:
  // Resets the catalogue on the fixed clock and takes the base address from the service already
  // started by its member initialiser.
  ProgramAgainstService() {
    EXPECT_TRUE(catalogue.reset(clock));
    base = service.baseAddress();
  }

  // A record of the catalogue, allowed to be sent.
  TNMediaItem& addRecord(std::int32_t kind, std::string_view titleUtf8,
                         std::string_view performerUtf8) {
    // Adds a record of the given kind and sets its title and performer in code-page text.
    const std::int32_t position = catalogue.addRecord(kind);
    TNMediaItem& record = catalogue.record(position);
    record.Nazev = cpText(titleUtf8);
    record.Interpret = cpText(performerUtf8);
    return record;
  }

  // A fresh installation id, or -1 when the login answer lacks IDInstalace.
  std::int32_t loginNew() {
    TNWebData answer;
    httpSend({}, base + "login.php?appid=4&appprefix=vlmr1&idinst=-1&verze=108", &answer);
    const TNWebDataItem* id = answer.item("IDInstalace");
    return id == nullptr ? -1 : id->number;
  }

  // Runs the program's fill through a sender that makes real HTTP requests. The found record is
  // discarded, shown messages go to messages, and the text summary comes back in summary.
  FillResult fill(std::int32_t installation, std::int32_t kind, std::string_view titleUtf8,
                  std::string& summary) {
    const std::string title = cp(titleUtf8);
    const FillQuery query{.kind = kind, .title = title};
    TNMediaItem found;
    const FillSender send = [](const std::string& address, TNWebData& parsed) {
      return httpSend({}, address, &parsed);
    };
    return fillRecord(query, base, installation, send, messages, found, catalogue.lookups, summary);
  }

  // Members are built in declaration order, so the service starts before the constructor reads its
  // address, and common exists before catalogue takes its collation.
  test::RunningService service{GetParam(), {"--homepage", "https://example.org/velmora/"}};
  std::string base;
  const TNCommon common{test::executableFolder()};
  test::FixedClock clock{{2024, 5, 17, 9, 0, 0, 0}};
  TNMediaList catalogue{common.collation()};
  TNSetup setup;
  test::ScriptedMessages messages;
};

TEST_P(ProgramAgainstService, TheSessionSignsInShowsTheNewsAndSendsTheRecords) {
  ASSERT_EQ(service
                .admin({"news", "publish", "--title", "Nová verze", "--text", "Co je nového",
                        "--link", "https://example.org/novinky"})
                .exitCode,
            0);
  TNMediaItem& record = addRecord(TNMediaItem::kVideo, "Vesničko má středisková", "Jiří Menzel");
  const std::int32_t recordId = record.ID;
  SessionState state;
  SessionUi ui(catalogue, setup);
  SessionSettings settings;
  settings.baseAddress = base;
  // The session hands each callback to ui.post, so callbacks run only when the test thread pumps
  // the queue.
  TOnline session(state, ui, [&ui](std::function<void()> call) { ui.post(std::move(call)); });
  session.setSettings(settings);
  session.start();
  // Waits until the session is online and complete news has been stored.
  ASSERT_TRUE(ui.pumpUntil([&] { return ui.connected && ui.newsShown; }));
  EXPECT_GT(ui.installationId, 0);
  EXPECT_EQ(setup.getText(keys::Homepage).view(), "https://example.org/velmora/");
  // The news title is stored in code-page bytes and converted back to UTF-8 to compare.
  EXPECT_EQ(cp1250::toUtf8(setup.getText(keys::Novinky_Nadpis).view()), "Nová verze");
  // Every waiting record goes out, one after another, and gets the service's identifier.
  ASSERT_TRUE(ui.pumpUntil([&] {
    const std::int32_t at = catalogue.findById(recordId);
    return catalogue.record(at).IDZaznamu > 0;
  }));
  // The session is stopped before the admin listing is read.
  session.stop();
  const auto titles = service.admin({"titles", "list"});
  EXPECT_NE(titles.output.find("Vesničko má středisková"), std::string::npos) << titles.output;
}

TEST_P(ProgramAgainstService, AFillFindsWhatAnotherInstallationSentAndItsApproval) {
  const std::int32_t sender = loginNew();
  const std::int32_t looker = loginNew();
  ASSERT_GT(sender, 0);
  TNMediaItem& record = addRecord(TNMediaItem::kKniha, "Saturnin", "Zdeněk Jirotka");
  record.Jazyk = cpText("čeština");
  TNWebData answer;
  // The sender uploads directly, without a session, and the looker, a second installation, then
  // fills against the upload.
  httpSend({}, uploadAddress(base, sender, uploadQuery(record, catalogue.lookups)), &answer);
  ASSERT_NE(answer.item("IDZaznamu"), nullptr);

  std::string summary;
  // The upper-case title still finds the unapproved submission, and the summary carries the
  // language sent with it.
  EXPECT_EQ(fill(looker, TNMediaItem::kKniha, "SATURNIN", summary), FillResult::NotApproved);
  EXPECT_NE(cp1250::toUtf8(summary).find("Jazyk: čeština"), std::string::npos);
  // An unknown title yields Nothing, one shown message, and an entry in the admin's wanted list.
  EXPECT_EQ(fill(looker, TNMediaItem::kKniha, "Hordubal", summary), FillResult::Nothing);
  ASSERT_EQ(messages.shown().size(), 1u);  // nothing found: the program says so
  EXPECT_NE(service.admin({"wanted"}).output.find("Hordubal"), std::string::npos);

  // The moderator approves the submission.
  const std::string listed = service.admin({"titles", "list"}).output;
  // The title id is the first word of the listing; "submission " is 11 characters, so the
  // submission number runs from there to the next space.
  const std::string titleId = listed.substr(0, listed.find(' '));
  const std::string shown = service.admin({"titles", "show", titleId}).output;
  const std::size_t at = shown.find("submission ") + 11;
  const std::string submission = shown.substr(at, shown.find(' ', at) - at);
  ASSERT_EQ(service.admin({"titles", "approve", submission}).exitCode, 0) << shown;
  EXPECT_EQ(fill(looker, TNMediaItem::kKniha, "saturnin", summary), FillResult::Approved);
  // Approving a submission that does not exist gives exit code 2.
  EXPECT_EQ(service.admin({"titles", "approve", "12345"}).exitCode, 2);
}

TEST_P(ProgramAgainstService, AnUpdateIsDownloadedAndInstalledIntoAnInstallation) {
  // The maker signs a folder with velmora-tool and publishes it with velmora-service admin.
  test::TempDir release;
  std::filesystem::create_directories(release / "plugins");
  // 200000 bytes with ':' and ']' at fixed offsets; the installed copy must match them byte for
  // byte.
  std::string program(200000, 'v');
  program[1000] = ':';
  program[70000] = ']';
  {
    std::ofstream(release / "velmora", std::ios::binary) << program;
    std::ofstream(release / "plugins" / "codec.so", std::ios::binary) << "codec\\:]";
  }
  const std::string secretFile =
      std::string(VELMORA_SOURCE_DIR) + "/tests/data/update-test-key.secret";
  const auto signing = test::runProgram({VELMORA_TOOL, "sign-update", release.path().string(),
                                         "--version", "109", "--key", secretFile});
  ASSERT_EQ(signing.exitCode, 0) << signing.output;
  std::string secretHex = test::slurp(secretFile);
  // Trailing newlines are cut before the hex is parsed into the fixed-size secret key.
  secretHex.erase(secretHex.find_last_not_of("\n") + 1);
  UpdateSecretKey secret{};
  ASSERT_TRUE(fromHex(secretHex, secret.data(), secret.size()));
  // The public key from this secret goes both to the service's release publishing and to the
  // updater, so both check the same key.
  const UpdatePublicKey key = publicKeyOf(secret);
  const auto published = service.admin({"release", "publish", release.path().string(),
                                        "--update-key", toHex(key.data(), key.size())});
  ASSERT_EQ(published.exitCode, 0) << published.output;

  test::TempDir installation;
  std::ofstream(installation / "velmora") << "old program";
  Updater::Settings settings;
  settings.programFolder = installation.path();
  settings.executable = installation / "velmora";
  settings.baseAddress = base;
  // A 1 ms repeat delay keeps any retries short.
  settings.repeatDelay = 1ms;
  settings.key = key;
  std::vector<UpdateEvent> events;
  std::mutex eventsMutex;
  // Events are collected under a lock because the updater may report them from another thread.
  Updater updater(settings, [&](UpdateEvent event) {
    const std::lock_guard lock(eventsMutex);
    events.push_back(std::move(event));
  });
  updater.check();
  // The check must have finished the download before install is tried.
  ASSERT_TRUE(updater.state().complete);
  test::ScriptedMessages installMessages;
  ASSERT_TRUE(updater.install(installMessages, [](bool) {}));
  EXPECT_EQ(test::slurp(installation / "velmora"), program);
  EXPECT_EQ(test::slurp(installation / "plugins" / "codec.so"), "codec\\:]");
  // After installing, the program file and the plugin match the release, and no update.dat is left
  // behind.
  EXPECT_FALSE(std::filesystem::exists(installation / "update.dat"));
}

TEST_P(ProgramAgainstService, ARecommendationIsAcceptedAndSpooled) {
  const std::int32_t installation = loginNew();
  std::string text;
  const int code =
      httpReturn({},
                 recommendationAddress(base, installation, "ja@example.org", "kamarad@example.org",
                                       cp("Ahoj, čti: Velmora je fajn program.")),
                 nullptr, &text);
  // Code 1 means the recommendation was accepted; the malformed sender "ja@" gives code 2 and the
  // service's error text.
  EXPECT_EQ(code, 1) << cp1250::toUtf8(text);
  EXPECT_EQ(httpReturn({},
                       recommendationAddress(base, installation, "ja@", "kamarad@example.org",
                                             cp("Ahoj, čti: Velmora je fajn program.")),
                       nullptr, &text),
            2);
  EXPECT_NE(cp1250::toUtf8(text).find("nesmí být na konci"), std::string::npos);
  // Spooling may finish after the answer, so the test waits for it. The error_code overloads keep
  // a missing folder from throwing.
  ASSERT_TRUE(eventually([&] {
    std::error_code error;
    return std::filesystem::exists(service.dataFolder() / "spool", error) &&
           !std::filesystem::is_empty(service.dataFolder() / "spool", error);
  }));
}

TEST_P(ProgramAgainstService, TheProxyTestPageAnswersAndTheServiceStopsCleanly) {
  // The proxy test page answers while the service runs, and the connection test fails once the
  // service has stopped.
  EXPECT_TRUE(testConnection(ProxyTest(proxyTestAddress(base)), ProxySettings{}));
  EXPECT_EQ(service.stop(), 0);
  EXPECT_FALSE(testConnection(ProxyTest(proxyTestAddress(base)), ProxySettings{}));
}

// The engine's name becomes the suffix of each test's name.
std::string engineName(const testing::TestParamInfo<std::string>& engine) {
  return engine.param;
}

// The engines the service stores in; each runs the whole suite.
INSTANTIATE_TEST_SUITE_P(Engines, ProgramAgainstService, testing::Values("sqlite"), engineName);

}  // namespace
}  // namespace velmora::online
