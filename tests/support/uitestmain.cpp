#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/tempdir.h"
#include "ui/common/czechlanguage.h"

// UI tests run real widgets on the offscreen platform with their own home and XDG folders. The
// environment's language is not Czech (a common default), and the program's own start-up then
// makes it speak Czech all the same, as it does for the user.
int main(int argc, char** argv) {
  velmora::test::isolateUserFolders();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("LANG", "C.UTF-8", 1);
  setenv("LANGUAGE", "en", 1);
  QApplication app(argc, argv);
  velmora::ui::useCzechLanguage(app);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
