#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>

#include "support/tempdir.h"

namespace velmora {
namespace {

// Two real processes of the program: the second start must end at once without touching a file.
TEST(SingleInstanceTest, SecondStartActivatesTheFirstAndExitsWithoutOpeningFiles) {
  test::TempDir dir;
  const auto runtime = dir / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

  auto environment = [&](const char* data) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((dir / data).string()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"),
               QString::fromStdString((dir / "config").string()));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmora.instance.info=true"));
    return env;
  };

  QProcess first;
  first.setProcessEnvironment(environment("data-first"));
  first.setProcessChannelMode(QProcess::SeparateChannels);
  first.start(QStringLiteral(VELMORA_EXECUTABLE), {});
  ASSERT_TRUE(first.waitForStarted());
  QElapsedTimer waited;
  waited.start();
  while (!std::filesystem::exists(runtime / "velmora-1.socket") && waited.elapsed() < 20000) {
    QTest::qWait(50);
  }
  ASSERT_TRUE(std::filesystem::exists(runtime / "velmora-1.socket")) << "the first start listens";

  QProcess second;
  second.setProcessEnvironment(environment("data-second"));
  second.start(QStringLiteral(VELMORA_EXECUTABLE), {});
  ASSERT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "data-second"))
      << "the second start must not create or open the data folder";

  QByteArray firstLog;
  waited.restart();
  while (!firstLog.contains("activation requested") && waited.elapsed() < 10000) {
    first.waitForReadyRead(200);
    firstLog += first.readAllStandardError();
  }
  EXPECT_TRUE(firstLog.contains("activation requested")) << firstLog.toStdString();
  EXPECT_EQ(first.state(), QProcess::Running) << "the first instance goes on";
  first.kill();
  first.waitForFinished();
}

}  // namespace
}  // namespace velmora
