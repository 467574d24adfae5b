// Screenshots for the README and the AppStream metadata: the program itself, started as a user
// starts it with a generated catalogue on its command line, on the offscreen platform, in a
// temporary home of its own. It saves the main window and the record editor as PNG files.
//
//   velmora-screenshots OUTPUT_FOLDER        (scripts/screenshots runs it into docs/screenshots)

#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/app/installfiles.h"
#include "core/base/clock.h"
#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"
#include "generator/cataloguegenerator.h"
#include "program.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/cataloguecommands.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/recordeditcommands.h"

namespace {

// The record the editor shows: a film, with its cover.
constexpr int kEditedRecord = 1;

bool save(QWidget& widget, const QString& file) {
  const bool saved = widget.grab().save(file, "PNG");
  std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "saved" : "cannot save",
               qPrintable(file));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora-screenshots OUTPUT_FOLDER\n");
    return 1;
  }
  const std::filesystem::path output = std::filesystem::absolute(argv[1]);
  std::filesystem::create_directories(output);

  // A home of its own: the user's settings and catalogues are neither read nor changed.
  char pattern[] = "/tmp/velmora-screenshots-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    return 1;
  }
  const std::filesystem::path home = pattern;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                           "XDG_RUNTIME_DIR"}) {
    std::filesystem::create_directories(home / name);
    setenv(name, (home / name).c_str(), 1);
  }
  std::filesystem::permissions(home / "XDG_RUNTIME_DIR", std::filesystem::perms::owner_all);
  setenv("HOME", home.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The pictures show the program offline; nothing goes to the maker's service.
  setenv("VELMORA_SERVICE_URL", "http://127.0.0.1:9/", 1);

  // A catalogue of a few dozen records with covers, as `velmora-tool generate 60 --covers` makes.
  const std::string catalogue = (home / "Moje sbírka.dtb").string();
  {
    const velmora::SystemClock clock;
    const velmora::TNCommon common(velmora::installfiles::programFolder(
        std::filesystem::read_symlink("/proc/self/exe").parent_path()));
    velmora::TNMediaList list(common.collation());
    velmora::TNMediaPujcky loans;
    if (!velmora::generator::generateCatalogue({60, true, 1}, clock, list, loans) ||
        !list.save(catalogue, loans, clock)) {
      std::fprintf(stderr, "cannot write the catalogue %s\n", catalogue.c_str());
      return 1;
    }
  }

  std::string programName = "velmora";
  std::string file = catalogue;
  char* arguments[] = {programName.data(), file.data(), nullptr};
  bool saved = false;
  velmora::runProgram(2, arguments, [&](velmora::ui::MainWindow& window) {
    window.resize(1100, 700);
    QTimer::singleShot(300, &window, [&] {
      saved = save(
          window,
          QDir(QString::fromStdString(output.string())).filePath(QStringLiteral("mainwindow.png")));
      // The editor is a modal dialog: it is taken once it shows, then closed.
      auto* poll = new QTimer(&window);
      QObject::connect(poll, &QTimer::timeout, &window, [&, poll] {
        velmora::ui::DialogHost* host = window.dialogs().window(0);
        if (host == nullptr || !host->isVisible()) {
          return;
        }
        poll->stop();
        QApplication::processEvents();
        saved = save(*host, QDir(QString::fromStdString(output.string()))
                                .filePath(QStringLiteral("recordeditor.png"))) &&
                saved;
        host->reject();
      });
      poll->start(100);
      window.cataloguePage().commands().recordEdits().editRecord(kEditedRecord);
      QCoreApplication::exit(0);
    });
  });
  std::filesystem::remove_all(home);
  return saved ? 0 : 1;
}
