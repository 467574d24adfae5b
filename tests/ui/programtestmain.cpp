#include <gtest/gtest.h>

#include <cstdlib>

#include "support/tempdir.h"

// Tests of the whole program: each test runs the program's own start-up, which makes its own
// application object, on the offscreen platform with its own home and XDG folders.
int main(int argc, char** argv) {
  velmora::test::isolateUserFolders();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
