/*
 * Checks the automatic update commands of the main window against a local test service. SetUp
 * makes a signing key pair, writes a one-file program, and describes it in a version 109 manifest
 * holding the file's SHA-256 and size. It then signs that manifest and has the service offer both
 * the file and the manifest. pointAtTest must be called before startUpdate so that the updater
 * uses the test's folder, service address and public key. The tests cover the Nastavení menu item,
 * an update downloaded and installed when the window closes, and an installation marked not
 * updatable, which gets only a notice.
 */
#include "ui/mainwindow/updatecommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <fstream>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "core/listview/frontainformaci.h"
#include "core/online/updatepaths.h"
#include "protocol/updatemanifest.h"
#include "support/testservice.h"
#include "ui/mainwindow/informationbar.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

namespace fs = std::filesystem;

class UpdateCommandsTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  struct Program : velmora::test::TestProgramObjects {
    explicit Program(UpdateCommandsTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {
      objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
      objects.catalogue.clearModified();
    }
    MainWindow window;
  };

  // The service offers version 109: one file and its signed list.
  void SetUp() override {
    online::makeUpdateKeys(key, secret);
    std::ofstream(dir / "a.exe", std::ios::binary) << kProgram;
    const online::FolderHandle folder = online::openFolderBelow(dir.path(), {}, false);
    online::UpdateManifest manifest;
    manifest.version = 109;
    // Size is cast to long long to match the manifest entry's field; the digest comes from the
    // file just written, so it matches the bytes that are served.
    manifest.files.push_back({online::digestOf(folder, "a.exe")->sha256Hex,
                              static_cast<long long>(kProgram.size()), "?", "a.exe"});
    served["a.exe"] = kProgram;
    served[std::string(online::kManifestName)] =
        online::signManifest(*online::manifestBody(manifest), secret);
    service.answer("aktualizace.php",
                   "[NovaVerze:109:][SeznamSouboru:a.exe;velmora-update.manifest;:]"
                   "[SeznamSlozek:?;?;:]");
    // The file is chosen by the start of the query, where a%2Eexe is a.exe with the dot
    // percent-encoded; every other download request gets the signed manifest. Each reply carries
    // the whole file in one Data field with its byte count in Velikost.
    service.on("download.php", [this](const velmora::test::TestService::Request& request) {
      const std::string name =
          request.query.starts_with("soubor=a%2Eexe") ? "a.exe" : "velmora-update.manifest";
      const std::string& bytes = served[name];
      return velmora::test::TestService::Reply{200,
                                               "[Velikost:" + std::to_string(bytes.size()) +
                                                   ":][Delka:1:][StazenoVse:1:][Data:" + bytes +
                                                   ":]",
                                               std::chrono::milliseconds(50)};
    });
    // The target folder must exist before installation writes a.exe into it.
    fs::create_directories(programFolder);
  }

  // The hook sets the updater's settings: a repeatDelay of 1 ms keeps retries short, and
  // updatable=false stands for a system-managed installation.
  void pointAtTest(Program& program, bool updatable = true) {
    program.window.updateCommands().setSettingsHook([this, updatable](auto& settings) {
      settings.programFolder = programFolder;
      settings.executable = programFolder / "velmora";
      settings.baseAddress = service.baseAddress();
      settings.repeatDelay = std::chrono::milliseconds(1);
      settings.key = key;
      settings.updatable = updatable;
    });
  }

  // Returns the index of the first queued information item of that kind, or -1 if none is queued.
  static int queuedOfKind(Program& program, std::int32_t kind) {
    const TNFrontaInformaci& queue = program.window.informationBar().queue();
    for (int i = 0; i < queue.count(); ++i) {
      if (queue.item(i).kind == kind) {
        return i;
      }
    }
    return -1;
  }

  const std::string kProgram = "new program";
  // Filled by makeUpdateKeys in SetUp before any use.
  online::UpdatePublicKey key{};
  online::UpdateSecretKey secret{};
  std::map<std::string, std::string> served;
  velmora::test::TestService service;
  fs::path programFolder = dir / "program";
};

TEST_F(UpdateCommandsTest, TheMenuItemSwitchesTheSettingAndSaysWhenItTakesEffect) {
  Program program(*this);
  auto* item =
      program.window.findChild<QAction*>(QStringLiteral("mnuPovolitAutomatickouAktualizaci"));
  ASSERT_NE(item, nullptr);
  const auto* menu = program.window.findChild<QMenu*>(QStringLiteral("mnuNastaveni"));
  ASSERT_NE(menu, nullptr);
  QStringList names;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) {
      names << action->objectName();
    }
  }
  // Separators are skipped, so only the items and their order are compared.
  EXPECT_EQ(names, (QStringList{"mnuLogin", "mnuProxyServer", "mnuPovolitZvuk", "mnuZobrDoporucit",
                                "mnuPovolitAutomatickouAktualizaci", "mnuPovolitOdesilaniZaznamu"}))
      << "the settings menu in its order, the update item before the consent to the uploads";
  EXPECT_EQ(item->text(), QStringLiteral("Povolit automatickou aktualizaci"));
  EXPECT_TRUE(item->isChecked()) << "on by default";

  item->trigger();
  EXPECT_FALSE(program.objects.setup.getYesNo(keys::PovolitAutomatickouAktualizaci));
  EXPECT_FALSE(item->isChecked());
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].title, "Automatická aktualizace");
  EXPECT_EQ(messages.shown()[0].text,
            "Změna v nastavení Automatické aktualizace se projeví až po restartu aplikace.\n"
            "Proto nyní doporučujeme program vypnout a znovu spustit.");
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Warning);

  // The test settings are applied after switching off, so the only thing that stops the update is
  // the setting.
  pointAtTest(program);
  program.window.updateCommands().startUpdate(109);
  EXPECT_EQ(program.window.updateCommands().updater(), nullptr) << "switched off: no update";
}

TEST_F(UpdateCommandsTest, ADownloadedUpdateIsAnnouncedAndInstalledAtClose) {
  Program program(*this);
  pointAtTest(program);
  const auto* marker = program.window.findChild<QLabel*>(QStringLiteral("labelStatusOnlineUpdate"));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->text(), QStringLiteral("*"));
  EXPECT_EQ(marker->toolTip(), QStringLiteral("Stahuji data pro automatickou aktualizaci"));

  program.window.updateCommands().startUpdate(109);
  // Started twice on purpose; the single request to aktualizace.php checked below shows that the
  // second call asks nothing more.
  program.window.updateCommands().startUpdate(109);
  bool markerSeen = false;
  // The marker is polled on each check because it is hidden again when downloading ends.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        markerSeen = markerSeen || !marker->isHidden();
        return queuedOfKind(program, TNFrontaInformaci::kUpdateDownloaded) >= 0;
      },
      20000));
  EXPECT_TRUE(markerSeen) << "shown while a chunk was fetched";
  EXPECT_TRUE(marker->isHidden());
  EXPECT_EQ(service.requestsTo("aktualizace.php").size(), 1U) << "once per run";
  const auto* text = program.window.findChild<QLabel*>(QStringLiteral("labelInfo"));
  EXPECT_EQ(text->text(), QStringLiteral("Byla stažena data pro aktualizaci aplikace. Při "
                                         "ukončení bude program aktualizován."));
  EXPECT_EQ(text->toolTip(), QStringLiteral("Kliknutím získáte více informací."));
  program.window.informationBar().activateShown();
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].text,
            "Program Velmora právě dokončil stahování souborů nové verze.\nPo ukončení programu "
            "bude provedena aktualizace souborů a příště již spustíte novou verzi.");

  const QString caption = program.window.windowTitle();
  EXPECT_TRUE(program.window.close());
  // Closing installs the downloaded file over the program folder's a.exe and leaves no update.dat
  // behind. The caption stays the same and no further message is shown.
  EXPECT_EQ(velmora::test::slurp(programFolder / "a.exe"), kProgram);
  EXPECT_FALSE(fs::exists(programFolder / "update.dat"));
  EXPECT_EQ(program.window.windowTitle(), caption);
  EXPECT_EQ(messages.shown().size(), 1U);
}

TEST_F(UpdateCommandsTest, ASystemInstallationIsToldAboutThePackageManager) {
  Program program(*this);
  pointAtTest(program, false);
  // A non-updatable installation sends no request at all and creates no Update folder; it only
  // queues the notice of kind kUpdateBySystem.
  program.window.updateCommands().startUpdate(109);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return queuedOfKind(program, TNFrontaInformaci::kUpdateBySystem) >= 0; }, 20000));
  const auto* text = program.window.findChild<QLabel*>(QStringLiteral("labelInfo"));
  EXPECT_EQ(text->text(), QStringLiteral("Na internetu je k dispozici nová verze aplikace. Tato "
                                         "instalace se aktualizuje správcem balíčků systému."));
  EXPECT_TRUE(service.requests().empty());
  EXPECT_FALSE(fs::exists(programFolder / "Update"));
}

}  // namespace
}  // namespace velmora::ui
