#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/tempdir.h"

// UI tests run real widgets on the offscreen platform with their own home and XDG folders.
int main(int argc, char** argv) {
  velmora::test::isolateUserFolders();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
