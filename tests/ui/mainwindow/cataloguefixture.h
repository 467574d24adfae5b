#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/testprogram.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/support/dialogwatchdog.h"

class QAction;
class QComboBox;
class QHeaderView;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace velmora::ui {

class CatalogueList;
class CataloguePage;
class CatalogueView;
class DialogHost;
struct DialogContext;

namespace testing_support {

// How a page was opened.
struct PageOpening {
  std::string page;
  std::int32_t index;
  std::int32_t kind;
  bool operator==(const PageOpening&) const = default;
  friend void PrintTo(const PageOpening& opening, std::ostream* out) {
    *out << opening.page << "(" << opening.index << ", " << opening.kind << ")";
  }
};

// The real main window over a catalogue the test fills before the list shows it.
class CatalogueFixture : public ::testing::Test, protected test::TestSeams {
 protected:
  struct Program : test::TestProgramObjects {
    explicit Program(CatalogueFixture& t);
    MainWindow window;
  };

  CatalogueFixture();
  ~CatalogueFixture() override;

  // A new catalogue named "Sbírka" in filmy.dtb; records are added with add().
  TNMediaList& catalogue() { return program->objects.catalogue; }
  TNMediaItem& add(std::int32_t kind, const char* titleUtf8);
  // The list shows the catalogue as it stands now.
  void refresh() { program->window.refreshCatalogue(); }
  // Shows the window and waits until it is on screen.
  void showWindow();

  CataloguePage& page();
  CatalogueView& view();
  CatalogueList* list();
  QHeaderView* header();
  QTabBar* tabs();
  template <typename T>
  T* child(const char* name) {
    auto* found = program->window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QAction* action(const char* name);

  // The titles of the rows of the tab shown, top to bottom (UTF-8).
  std::vector<std::string> rows();
  // Makes a row current and selects exactly these rows.
  void select(int current, std::initializer_list<int> selected);
  // A click on a row with a mouse button.
  void clickRow(int row, Qt::MouseButton button = Qt::LeftButton);
  std::string statusText();

  // Puts a stand-in behind a page name: shown, it adds its opening to `openings`, runs `step`
  // on its context (what the real page would have done) and closes without being confirmed.
  void standIn(const char* pageName, std::function<void(const DialogContext&)> step = {});
  std::vector<PageOpening> openings;

  // Runs `step` from inside the modal loop of the topmost dialog once it is on screen.
  void whenDialogShown(std::function<void(DialogHost&)> step);

  std::unique_ptr<Program> program;

 private:
  // Closes any dialog a failed test left open, so that the test ends.
  test::DialogWatchdog watchdog_{[this] { return &program->window.dialogs(); }};
};

}  // namespace testing_support
}  // namespace velmora::ui
