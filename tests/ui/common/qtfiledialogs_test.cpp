#include "ui/common/qtfiledialogs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMimeDatabase>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace velmora::ui {
namespace {

// Asks the program's file dialog and runs look on it once it shows; then cancels it.
void askAndLook(const FileDialogRequest& request, const std::function<void(QFileDialog&)>& look) {
  bool looked = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (looked || dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    looked = true;
    look(*dialog);
    dialog->reject();
  });
  poll.start();
  QtFileDialogs dialogs;
  EXPECT_FALSE(dialogs.ask(request).has_value());
  EXPECT_TRUE(looked);
}

// The types the dialog lists for the files of a folder, once it has them for the names given.
std::map<std::string, QString> listedTypes(QFileDialog& dialog, const std::string& folder,
                                           const std::vector<std::string>& names) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  EXPECT_NE(model, nullptr);
  std::map<std::string, QString> types;
  if (model == nullptr) {
    return types;
  }
  const QModelIndex parent = model->index(QString::fromStdString(folder));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        types.clear();
        for (int row = 0; row < model->rowCount(parent); ++row) {
          const QString type = model->index(row, 2, parent).data().toString();
          if (!type.isEmpty()) {
            types[model->index(row, 0, parent).data().toString().toStdString()] = type;
          }
        }
        return std::all_of(names.begin(), names.end(),
                           [&](const std::string& name) { return types.count(name) == 1; });
      },
      10000));
  return types;
}

// The dialog lists a folder without reading the files in it: a FIFO (whose reader would wait for
// ever, like a file of /proc) is never opened, and a file's type comes from its name, not from
// its first bytes. Its texts are Czech, whatever the environment's language.
TEST(QtFileDialogsTest, AFolderIsListedAtOnceWithoutReadingItsFiles) {
  test::TempDir dir;
  const std::string fifo = (dir / "roura.dtb").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    std::ofstream picture(dir / "poznamky.txt", std::ios::binary);
    picture << "\x89PNG\r\n\x1a\n";  // a picture's first bytes in a text file
  }
  QFile notes(QString::fromStdString((dir / "poznamky.txt").string()));
  ASSERT_TRUE(notes.open(QIODevice::ReadWrite));
  ASSERT_TRUE(notes.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(10, 30)),
                                QFileDevice::FileModificationTime));
  notes.close();
  std::filesystem::create_directory(dir / "sbirky");

  FileDialogRequest request;
  request.title = "Otevřít databázi...";
  request.filter = "Všechny soubory|*.*";
  request.initialFolder = dir.path().string();
  askAndLook(request, [&](QFileDialog& dialog) {
    // The dialog shows no FIFO (it lists no system files), but looks at it all the same.
    std::map<std::string, QString> types =
        listedTypes(dialog, dir.path().string(), {"sbirky", "poznamky.txt"});
    EXPECT_EQ(types["sbirky"], QStringLiteral("Složka"));
    EXPECT_EQ(types["poznamky.txt"], QMimeDatabase().mimeTypeForName("text/plain").comment());
    // Its date and size in Czech too, though the environment is not.
    const QAbstractProxyModel* shown = dialog.proxyModel();
    ASSERT_NE(shown, nullptr);
    const QModelIndex folder = shown->mapFromSource(
        dialog.findChild<QFileSystemModel*>()->index(QString::fromStdString(dir.path().string())));
    bool found = false;
    for (int row = 0; row < shown->rowCount(folder); ++row) {
      if (shown->index(row, 0, folder).data().toString() == QStringLiteral("poznamky.txt")) {
        found = true;
        EXPECT_EQ(shown->index(row, 1, folder).data().toString(), QStringLiteral("8 bajty"));
        EXPECT_EQ(shown->index(row, 3, folder).data().toString(), QStringLiteral("17.12.26 10:30"));
      }
    }
    EXPECT_TRUE(found);
    // A writer opens without waiting only while a reader holds the FIFO open.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_EQ(writer, -1) << "the dialog opened the FIFO";
    if (writer >= 0) {
      ::close(writer);
    }
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
              QStringLiteral("Hledat v:"));
  });
}

}  // namespace
}  // namespace velmora::ui
