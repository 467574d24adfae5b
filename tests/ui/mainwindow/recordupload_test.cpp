#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "support/testservice.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/onlinesession.h"
#include "ui/support/pageshown.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

using namespace std::chrono_literals;
using velmora::test::TestService;

constexpr const char* kUpload = "uloz-mediaitem.php";
// Generous: the machine that runs the tests may be busy.
constexpr int kDeadline = 30000;

// The records of a first start (an album, a film and a book) going to the maker's service.
class RecordUploadTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  struct Program : velmora::test::TestProgramObjects {
    explicit Program(RecordUploadTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {
      objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
    }
    // The catalogue in the account's file, so that the next read finds the records.
    void saveCatalogue() {
      ASSERT_TRUE(document.save(objects.setup.getText(keys::SouborMediaList).view(), true, true));
    }
    void show() {
      window.showAsStored();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The clock lets the next record go, and the step that follows has run: the thread took
    // the counter (to 0) and started it again from 1, from where the window's clock counts on.
    void nextStep() {
      online::UploadPacing& pacing = objects.session.pacing;
      const auto counting = [&pacing] {
        return pacing.value() >= 1 && pacing.value() < online::UploadPacing::kStart;
      };
      ASSERT_TRUE(QTest::qWaitFor([&] { return pacing.value() >= 1; }, kDeadline));
      // The thread may take the step (the counter drops to 0) while the test ticks.
      for (std::int32_t now = pacing.value(); now >= 1 && now < online::UploadPacing::kStart;
           now = pacing.value()) {
        pacing.tick();
      }
      ASSERT_TRUE(QTest::qWaitFor(counting, kDeadline)) << pacing.value();
    }
    void close() {
      objects.catalogue.clearModified();
      EXPECT_TRUE(window.close());
    }
    [[nodiscard]] QAction* consentItem() {
      return window.findChild<QAction*>(QStringLiteral("mnuPovolitOdesilaniZaznamu"));
    }
    MainWindow window;
  };

  RecordUploadTest() {
    closedService_ = std::getenv("VELMORA_SERVICE_URL");
    setenv("VELMORA_SERVICE_URL", service.baseAddress().c_str(), 1);
    service.answer("login.php", "[Login:1:]");
  }
  ~RecordUploadTest() override { setenv("VELMORA_SERVICE_URL", closedService_.c_str(), 1); }

  [[nodiscard]] std::size_t uploads() const { return service.requestsTo(kUpload).size(); }

  static constexpr std::string_view kQuestion =
      "Velmora může Vaše záznamy odesílat do internetové databáze titulů na serveru výrobce "
      "programu. Po kontrole je tam uvidí ostatní uživatelé a pomohou jim při automatickém "
      "vyplňování.\n\nZ každého záznamu, u kterého je zaškrtnuto \"Povolit odeslání\", by se "
      "odeslalo: název a původní název, osoby (interpret, režie či autor, producent, námět, "
      "scénář, kamera, hudba, překladatel, ilustrátor a další), data vydání a narození autora, "
      "jazyk a země původu, popis a poznámka, kategorie a klíčová slova, vydavatel, www stránky a "
      "další údaje o titulu.\n\nPřejete si své záznamy odesílat?\nSvé rozhodnutí můžete kdykoli "
      "změnit v menu Nastavení.";

  // A held answer waits for release; both outlive the service, which waits for its answers.
  std::atomic<bool> release{false};
  std::atomic<int> answered{0};
  TestService service;

 private:
  std::string closedService_;
};

TEST_F(RecordUploadTest, TheUserIsAskedOnceBeforeTheFirstRecordGoes) {
  service.answer(kUpload, "[IDZaznamu:601:]");
  Program program(*this);
  QAction* item = program.consentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Povolit odesílání záznamů do internetové databáze"));
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked()) << "nothing goes unless the user says so";

  program.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }, kDeadline));
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].title, "Odesílání záznamů");
  EXPECT_EQ(messages.shown()[0].text, kQuestion);
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Question);
  EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(uploads(), 0U) << "nothing went before the answer";

  // Yes (the scripted default): the records go from the next step on, and nothing is asked.
  EXPECT_TRUE(item->isChecked());
  program.nextStep();
  ASSERT_TRUE(QTest::qWaitFor([&] { return uploads() == 1; }, kDeadline));
  EXPECT_EQ(messages.shown().size(), 1U);
  EXPECT_TRUE(program.objects.setup.getYesNo(keys::PovolitOdesilaniZaznamu));
  program.close();
}

TEST_F(RecordUploadTest, AfterNoNothingGoesUntilTheItemInNastaveniIsTicked) {
  service.answer(kUpload, "[IDZaznamu:601:]");
  {
    Program program(*this);
    messages.answer(MessageAnswer::No);
    program.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }, kDeadline));
    EXPECT_FALSE(program.consentItem()->isChecked());
    for (int step = 0; step < 3; ++step) {
      program.nextStep();
    }
    EXPECT_EQ(uploads(), 0U);
    EXPECT_EQ(messages.shown().size(), 1U) << "asked once in the run";
    program.saveCatalogue();
    program.close();
  }
  messages.clear();
  {
    // The answer holds for the account in later runs too.
    Program program(*this);
    program.show();
    ASSERT_EQ(program.objects.catalogue.count(), 3);
    for (int step = 0; step < 3; ++step) {
      program.nextStep();
    }
    EXPECT_EQ(uploads(), 0U);
    EXPECT_TRUE(messages.shown().empty());

    program.consentItem()->trigger();
    EXPECT_TRUE(program.consentItem()->isChecked());
    program.nextStep();
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads() == 1; }, kDeadline));
    EXPECT_TRUE(messages.shown().empty());
    program.close();
  }
}

TEST_F(RecordUploadTest, ARecordIsNeverSentTwiceAcrossALogin) {
  // The first answer waits until the Login page is open; later ones come at once.
  service.on(kUpload, [this](const TestService::Request&) {
    const int number = ++answered;
    if (number == 1) {
      for (int wait = 0; wait < 3000 && !release.load(); ++wait) {
        std::this_thread::sleep_for(10ms);
      }
    }
    return TestService::Reply{200, "[IDZaznamu:" + std::to_string(500 + number) + ":]", {}};
  });
  Program program(*this);
  TNMediaList& catalogue = program.objects.catalogue;
  program.objects.setup.setNumber(keys::PovolitOdesilaniZaznamu, 1, TNSetup::YesNo);
  program.saveCatalogue();
  ASSERT_EQ(catalogue.count(), 3);
  const std::int32_t firstId = catalogue.record(0).ID;
  program.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return uploads() == 1; }, kDeadline));
  const std::string firstQuery = service.requestsTo(kUpload)[0].query;

  // The record is on its way when the user changes the account (to the same one).
  bool pageShown = false;
  velmora::test::whenPageShows(program.window, "Login", [&](DialogHost& host) {
    pageShown = true;
    release.store(true);
    // The answer belongs to the catalogue still open, which the login then reads anew.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return catalogue.record(catalogue.findById(firstId)).IDZaznamu == 501; }, kDeadline));
    // While the page is open no other record goes.
    program.nextStep();
    EXPECT_EQ(uploads(), 1U);
    host.findChild<QComboBox*>(QStringLiteral("combo27Uzivatel"))->setCurrentIndex(0);
    host.findChild<QLineEdit*>(QStringLiteral("edit27Heslo"))->clear();
    host.confirmButton()->click();
  });
  program.window.findChild<QAction*>(QStringLiteral("mnuLogin"))->trigger();
  ASSERT_TRUE(pageShown);

  // Read again from its file, the record still knows the service's identifier.
  ASSERT_EQ(catalogue.count(), 3);
  const std::int32_t position = catalogue.findById(firstId);
  ASSERT_GE(position, 0);
  EXPECT_EQ(catalogue.record(position).IDZaznamu, 501);
  EXPECT_GT(catalogue.record(position).Odeslano, 1);
  EXPECT_TRUE(catalogue.modified) << "the identifier is worth saving";

  // The next records go; the first one never again.
  program.nextStep();
  ASSERT_TRUE(QTest::qWaitFor([&] { return uploads() >= 2; }, kDeadline));
  program.nextStep();
  ASSERT_TRUE(QTest::qWaitFor([&] { return uploads() >= 3; }, kDeadline));
  program.nextStep();
  program.nextStep();
  const auto sent = service.requestsTo(kUpload);
  ASSERT_EQ(sent.size(), 3U);
  EXPECT_NE(sent[1].query, firstQuery);
  EXPECT_NE(sent[2].query, firstQuery);
  EXPECT_NE(sent[1].query, sent[2].query);
  EXPECT_TRUE(messages.shown().empty());
  program.close();
}

}  // namespace
}  // namespace velmora::ui
