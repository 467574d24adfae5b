#pragma once

#include <gtest/gtest.h>

#include "ui/support/testservices.h"

namespace velmora::ui::test {

// The program's objects and recording seams for testing one part of the main window on its
// own. The program folder is the test's own, where the build puts the shipped files.
class ProgramFixture : public testing::Test, protected velmora::test::TestSeams {
 protected:
  ProgramFixture() { clock.set({2024, 5, 17, 9, 0, 0, 0}); }
  [[nodiscard]] Services services() { return velmora::test::servicesOf(*this, program); }

  velmora::test::TestProgramObjects program{*this};
  AppObjects& objects = program.objects;
  AppShell& shell = program.shell;
};

}  // namespace velmora::ui::test
