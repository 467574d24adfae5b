/*
 * Runs the program's start-up in two ways. In this process, runProgram gets a callback that
 * inspects the main window and then stops the event loop. As a separate executable, the program
 * gets an isolated home and no display, and its exit code and output are checked. The in-process
 * tests check that a file named on the command line opens and that Qt's own texts come out in
 * Czech. The out-of-process tests check help, version and refused command lines, and that none of
 * them creates a file.
 */
#include "program.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/base/tncommon.h"
#include "support/fixedclock.h"
#include "support/savedcatalogue.h"
#include "support/tempdir.h"
#include "ui/mainwindow/mainwindow.h"

namespace velmora {
namespace {

// Runs the program as main() does, on these arguments; look runs once its window is shown, and
// the program then ends.
int run(std::vector<std::string> arguments, const std::function<void(ui::MainWindow&)>& look) {
  // argv[0] is the program name, as a shell would pass it. The vector is taken by value, so the
  // strings that argv points into live until runProgram returns.
  arguments.insert(arguments.begin(), "velmora");
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  // A null after the last argument, as main's argv has.
  argv.push_back(nullptr);
  return runProgram(static_cast<int>(arguments.size()), argv.data(), [&](ui::MainWindow& window) {
    // A zero-time single shot runs only once the event loop turns, which is after runProgram has
    // shown the window. The window is the timer's context.
    QTimer::singleShot(0, &window, [&] {
      look(window);
      QCoreApplication::exit(0);  // quit() would close the window, which asks first
    });
  });
}

QString statusText(const ui::MainWindow& window) {
  const auto* label = window.findChild<QLabel*>(QStringLiteral("labelStatusText"));
  // Returns <missing> so that a failed lookup shows up in the failure message.
  return label != nullptr ? label->text() : QStringLiteral("<missing>");
}

// velmora FILE, relative to the working folder, after one of the toolkit's own options.
TEST(ProgramTest, TheCommandLineFileOpensInTheWindow) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "sbirky");
  const TNCommon common(test::executableFolder());
  const test::FixedClock clock{{2024, 5, 20, 9, 30, 0, 0}};
  // A catalogue of 5 records at a fixed time; the status text must report that count.
  ASSERT_TRUE(test::saveCatalogue(dir / "sbirky" / "moje.dtb", common.collation(), clock, 5));
  const std::filesystem::path before = std::filesystem::current_path();
  // The file is passed as a relative path, so the working folder must be the temporary one.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);

  QString shown;
  // -style Fusion is a Qt option that takes a value. The program must leave both words to Qt and
  // see sbirky/moje.dtb as its one file.
  EXPECT_EQ(run({"-style", "Fusion", "sbirky/moje.dtb"},
                [&](ui::MainWindow& window) { shown = statusText(window); }),
            0);
  std::filesystem::current_path(before);  // the folder goes with the test
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Položek: 5 |"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("Soubor: moje.dtb"))) << shown.toStdString();
}

// Qt's own texts follow the program's language, whatever the desktop's.
TEST(ProgramTest, QtsOwnTextsAreCzech) {
  // An English desktop language, so Czech texts can only come from the program's own choice of
  // translations.
  setenv("LANGUAGE", "en", 1);
  setenv("LANG", "C.UTF-8", 1);
  QString cancel;
  QString save;
  QString lookIn;
  QStringList editMenu;
  run({}, [&](ui::MainWindow& window) {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    cancel = buttons.button(QDialogButtonBox::Cancel)->text();
    save = buttons.button(QDialogButtonBox::Save)->text();
    QFileDialog files(&window);
    // Only Qt's own dialog has a child named lookInLabel; a native dialog would leave lookIn
    // empty.
    files.setOption(QFileDialog::DontUseNativeDialog);
    const auto* label = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    lookIn = label != nullptr ? label->text() : QString();
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) {
        editMenu << action->text();
      }
    }
  });
  const char* missing = "Qt's Czech translations are missing: run scripts/setup";
  EXPECT_EQ(cancel.toStdString(), "Zrušit") << missing;
  EXPECT_EQ(save.toStdString(), "Uložit") << missing;
  EXPECT_EQ(lookIn.toStdString(), "Hledat v:") << missing;
  // The copy entry carries its mnemonic, then a tab and its shortcut.
  EXPECT_TRUE(editMenu.contains(QStringLiteral("&Kopírovat\tCtrl+C")))
      << editMenu.join(QStringLiteral(", ")).toStdString();
}

// The files in a folder and below it, as paths relative to it.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  // The iterator yields folders too, so an empty result means nothing at all was created beneath
  // folder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    found.push_back(std::filesystem::relative(entry.path(), folder).string());
  }
  return found;
}

struct Finished {
  // Stays -1 until the process reports its own code.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The real program in its own process, with its home in home and no display at all.
Finished start(const std::filesystem::path& home, const QStringList& arguments) {
  // Starts from an empty environment. Only PATH, HOME and the XDG folders are passed, so the
  // process gets no display variable and no platform choice.
  QProcessEnvironment env;
  env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
  env.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                           "XDG_RUNTIME_DIR"}) {
    // Each XDG folder is named after its variable inside home, so a test can look for
    // home/XDG_DATA_HOME; none of them is created here.
    env.insert(QString::fromLatin1(name), QString::fromStdString((home / name).string()));
  }
  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(home.string()));
  process.start(QStringLiteral(VELMORA_EXECUTABLE), arguments);
  // On a timeout the expectation fails, and whatever output there is still gets read.
  EXPECT_TRUE(process.waitForFinished(15000));
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

TEST(ProgramTest, HelpAndVersionAnswerWithoutADisplayAndTouchNoFile) {
  test::TempDir home;
  const Finished version = start(home.path(), {QStringLiteral("--version")});
  EXPECT_EQ(version.exitCode, 0) << version.err;
  EXPECT_EQ(version.out, "Velmora 1.08\n");
  const Finished help = start(home.path(), {QStringLiteral("-h"), QStringLiteral("x.dtb")});
  EXPECT_EQ(help.exitCode, 0) << help.err;
  // rfind at 0 returning 0 means the help starts with the usage line. The file argument after -h
  // must not be opened.
  EXPECT_EQ(help.out.rfind("Použití: velmora", 0), 0u) << help.out;
  // Not even the XDG folders may appear.
  EXPECT_TRUE(filesIn(home.path()).empty()) << testing::PrintToString(filesIn(home.path()));
}

TEST(ProgramTest, AWrongCommandLineIsRefusedBeforeAnyFileIsTouched) {
  test::TempDir home;
  const std::filesystem::path data = home / "XDG_DATA_HOME";
  // With the toolkit's own option, and without a display at all (the toolkit would abort).
  for (const QStringList& toolkit :
       {QStringList{}, QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}}) {
    // An unknown option, and two files where only one is accepted.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--nesmysl")},
          QStringList{QStringLiteral("a.dtb"), QStringLiteral("b.dtb")}}) {
      SCOPED_TRACE((toolkit + arguments).join(QLatin1Char(' ')).toStdString());
      const Finished refused = start(home.path(), toolkit + arguments);
      // Every combination, with or without the platform option, must end with 2.
      EXPECT_EQ(refused.exitCode, 2);
      // The message starts with the program name and points to --help.
      EXPECT_EQ(refused.err.rfind("velmora: ", 0), 0u) << refused.err;
      EXPECT_NE(refused.err.find("velmora --help"), std::string::npos) << refused.err;
    }
  }
  // Neither the data folder nor the instance lock may exist, so the refusal came before both.
  EXPECT_FALSE(std::filesystem::exists(data)) << "no data folder";
  EXPECT_FALSE(std::filesystem::exists(home / "XDG_RUNTIME_DIR" / "velmora-1.lock"));
}

}  // namespace
}  // namespace velmora
