/*
 * Isolates HOME and the XDG folders before any test runs.
 */
#include <gtest/gtest.h>

#include "support/tempdir.h"

int main(int argc, char** argv) {
  velmora::test::isolateUserFolders();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
