#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "platform/singleinstance.h"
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

// The hand-over between two instances, in one process: any path the file system allows arrives
// byte for byte; what cannot be a path is not sent.
TEST(SingleInstanceTest, AHandedOverPathArrivesByteForByte) {
  test::TempDir dir;
  const QString folder = QString::fromStdString((dir / "runtime").string());
  platform::SingleInstance first(folder);
  ASSERT_TRUE(first.acquire());
  platform::SingleInstance second(folder);
  ASSERT_FALSE(second.acquire());
  QSignalSpy opened(&first, &platform::SingleInstance::openRequested);

  const QByteArray paths[] = {
      QByteArrayLiteral("/home/jana/Hudba a filmy/sbírka.dtb"),
      QByteArrayLiteral("/tmp/dva\nřádky.dtb"),
      QByteArrayLiteral("/tmp/\xff\xfe latin2 \xe8.dtb"),
      "/" + QByteArray(platform::SingleInstance::kMaxPath - 1, 'a'),
  };
  for (const QByteArray& path : paths) {
    opened.clear();
    ASSERT_TRUE(second.handOver(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1; }, 5000));
    EXPECT_EQ(opened.at(0).at(0).toByteArray(), path);
  }

  const QByteArray refused[] = {
      QByteArrayLiteral("relativni.dtb"),
      QByteArray(),
      QByteArray("/tmp/nul\0uvnitr.dtb", 19),
      "/" + QByteArray(platform::SingleInstance::kMaxPath, 'a'),
  };
  opened.clear();
  for (const QByteArray& path : refused) {
    EXPECT_FALSE(second.handOver(path)) << path.toStdString();
  }
  QTest::qWait(100);
  EXPECT_EQ(opened.count(), 0);
}

// Whatever else arrives on the socket is dropped, an overlong line ends its connection, and the
// running instance goes on serving.
TEST(SingleInstanceTest, RequestsThatAreNotUnderstoodAreDropped) {
  test::TempDir dir;
  const QString folder = QString::fromStdString((dir / "runtime").string());
  platform::SingleInstance first(folder);
  ASSERT_TRUE(first.acquire());
  QSignalSpy opened(&first, &platform::SingleInstance::openRequested);
  QSignalSpy activated(&first, &platform::SingleInstance::activationRequested);

  // True when the instance closed the connection after the bytes: it does so only for an
  // overlong request.
  const auto closedAfter = [&](const QByteArray& bytes, int waitMs) {
    QLocalSocket socket;
    socket.connectToServer(folder + QStringLiteral("/velmora-1.socket"));
    EXPECT_TRUE(socket.waitForConnected(2000));
    socket.write(bytes);
    return QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; },
                           waitMs);
  };
  EXPECT_FALSE(closedAfter(
      "open !!nebase64!!\nopen " + QByteArray("relativni.dtb").toBase64() + "\nahoj\nactivatex\n",
      500));
  EXPECT_TRUE(closedAfter(QByteArray(platform::SingleInstance::kMaxRequest + 100, 'a'), 5000));
  EXPECT_TRUE(
      closedAfter("open " + QByteArray(platform::SingleInstance::kMaxRequest, 'Q') + "\n", 5000));
  QTest::qWait(100);
  EXPECT_EQ(opened.count(), 0);
  EXPECT_EQ(activated.count(), 0);

  platform::SingleInstance second(folder);
  ASSERT_FALSE(second.acquire());
  ASSERT_TRUE(second.handOver("/tmp/dobry.dtb"));
  ASSERT_TRUE(second.activateRunning());
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1 && activated.count() == 1; }));
  EXPECT_EQ(opened.at(0).at(0).toByteArray(), QByteArrayLiteral("/tmp/dobry.dtb"));
}

}  // namespace
}  // namespace velmora
