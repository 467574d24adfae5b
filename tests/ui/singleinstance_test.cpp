#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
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
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return std::filesystem::exists(runtime / "velmora-1.socket"); }, 20000))
      << "the first start listens";

  QProcess second;
  second.setProcessEnvironment(environment("data-second"));
  second.start(QStringLiteral(VELMORA_EXECUTABLE), {});
  ASSERT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "data-second"))
      << "the second start must not create or open the data folder";

  QByteArray firstLog;
  const auto logged = [&](const char* what) {
    return QTest::qWaitFor(
        [&] {
          firstLog += first.readAllStandardError();
          return firstLog.contains(what);
        },
        10000);
  };
  EXPECT_TRUE(logged("activation requested")) << firstLog.toStdString();

  // With a file, which the running program takes: 0.
  QProcess third;
  third.setProcessEnvironment(environment("data-second"));
  third.start(QStringLiteral(VELMORA_EXECUTABLE),
              {QString::fromStdString((dir / "jiny.dtb").string())});
  ASSERT_TRUE(third.waitForFinished(15000));
  EXPECT_EQ(third.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(third.exitCode(), 0) << third.readAllStandardError().toStdString();
  EXPECT_TRUE(logged("hands over")) << firstLog.toStdString();
  EXPECT_EQ(first.state(), QProcess::Running) << "the first instance goes on";
  first.kill();
  first.waitForFinished();
}

// A running program that does not say it took the file (it hangs, or it is of an older kind):
// the second start ends with 1 and says so.
TEST(SingleInstanceTest, ASecondStartWhoseFileWasNotTakenEndsWith1) {
  test::TempDir dir;
  const QString runtime = QString::fromStdString((dir / "runtime").string());
  std::filesystem::create_directories(dir / "runtime");
  // The desktop's rule for the runtime folder, without which Qt takes another one.
  std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
  QLockFile lock(runtime + QStringLiteral("/velmora-1.lock"));
  ASSERT_TRUE(lock.tryLock(0));
  QLocalServer running;
  ASSERT_TRUE(running.listen(runtime + QStringLiteral("/velmora-1.socket")));
  QByteArray received;
  QObject::connect(&running, &QLocalServer::newConnection, [&] {
    QLocalSocket* socket = running.nextPendingConnection();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [&received, socket] {
      received += socket->readAll();
      if (received.endsWith('\n')) {
        socket->disconnectFromServer();  // read, and no answer
      }
    });
  });

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(QStringLiteral(VELMORA_EXECUTABLE),
               {QString::fromStdString((dir / "katalog.dtb").string())});
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_TRUE(received.startsWith("open ")) << received.toStdString();
  EXPECT_NE(second.readAllStandardError().indexOf("nepřevzal"), -1);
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
  // A path handed over after them arrives alone.
  ASSERT_TRUE(second.handOver("/tmp/posledni.dtb"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() >= 1; }, 5000));
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.at(0).at(0).toByteArray(), QByteArrayLiteral("/tmp/posledni.dtb"));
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

  const auto connected = [&](QLocalSocket& socket) {
    socket.connectToServer(folder + QStringLiteral("/velmora-1.socket"));
    return socket.waitForConnected(2000);
  };
  // Requests it does not understand, then one it does on the same connection: once that one is
  // served, the others were read before it, and the connection is still open.
  {
    QLocalSocket socket;
    ASSERT_TRUE(connected(socket));
    socket.write("open !!nebase64!!\nopen " + QByteArray("relativni.dtb").toBase64() +
                 "\nahoj\nactivatex\nactivate\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 1; }, 5000));
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(socket.state(), QLocalSocket::ConnectedState);
  }
  // An overlong request ends its connection, and nothing comes of it.
  for (const QByteArray& overlong :
       {QByteArray(platform::SingleInstance::kMaxRequest + 100, 'a'),
        "open " + QByteArray(platform::SingleInstance::kMaxRequest, 'Q') + "\n"}) {
    QLocalSocket socket;
    ASSERT_TRUE(connected(socket));
    socket.write(overlong);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
  }
  EXPECT_EQ(opened.count(), 0);
  EXPECT_EQ(activated.count(), 1);

  platform::SingleInstance second(folder);
  ASSERT_FALSE(second.acquire());
  ASSERT_TRUE(second.handOver("/tmp/dobry.dtb"));
  ASSERT_TRUE(second.activateRunning());
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1 && activated.count() == 2; }));
  EXPECT_EQ(opened.at(0).at(0).toByteArray(), QByteArrayLiteral("/tmp/dobry.dtb"));
}

}  // namespace
}  // namespace velmora
