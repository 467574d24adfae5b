#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "support/testprogram.h"
#include "ui/mainwindow/mainwindow.h"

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

namespace testing_support {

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

  std::unique_ptr<Program> program;
};

}  // namespace testing_support
}  // namespace velmora::ui
