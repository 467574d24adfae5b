#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include "support/tempdir.h"

// Platform tests run on the offscreen platform with their own home and XDG folders.
int main(int argc, char** argv) {
  velmora::test::isolateUserFolders();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
