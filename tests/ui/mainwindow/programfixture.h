#pragma once

#include <gtest/gtest.h>

#include "core/app/appobjects.h"
#include "core/app/appshell.h"
#include "core/app/cataloguedocument.h"
#include "core/app/secretbox.h"
#include "support/fixedclock.h"
#include "support/memoryregistry.h"
#include "support/recordingdesktop.h"
#include "support/scriptedfiledialogs.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "ui/common/services.h"

namespace velmora::ui::test {

// The program's objects and recording seams for testing one part of the main window on its
// own. The program folder is the test's own, where the build puts the shipped files.
class ProgramFixture : public testing::Test {
 protected:
  [[nodiscard]] Services services() {
    return Services{objects, shell, messages, clock, desktop, fileDialogs, document};
  }

  velmora::test::TempDir dir;
  velmora::test::MemoryRegistry registry;
  velmora::test::ScriptedMessages messages;
  velmora::test::FixedClock clock{{2024, 5, 17, 9, 0, 0, 0}};
  velmora::test::RecordingDesktop desktop;
  velmora::test::ScriptedFileDialogs fileDialogs;
  SodiumSecretBox secrets{dir / "config" / "key"};
  AppObjects objects{AppPaths{velmora::test::executableFolder(), dir / "data", dir / "config"}};
  AppShell shell{objects, registry, secrets};
  CatalogueDocument document{objects, messages, clock, fileDialogs};
};

}  // namespace velmora::ui::test
