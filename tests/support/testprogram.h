#pragma once

#include <memory>

#include "core/app/appobjects.h"
#include "core/app/appshell.h"
#include "core/app/cataloguedocument.h"
#include "core/app/contactsdocument.h"
#include "core/app/secretbox.h"
#include "support/fixedclock.h"
#include "support/memoryregistry.h"
#include "support/recordingdesktop.h"
#include "support/recordingsoundplayer.h"
#include "support/scriptedfiledialogs.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

namespace velmora::test {

// What the system gives the program, for a test: temporary folders, an in-memory registry, and
// message boxes, file dialogs, a desktop and a sound device that record and answer from a script.
// It outlives every program started on it, so a test can start a second one on the same files.
struct TestSeams {
  TempDir dir;
  MemoryRegistry registry;
  ScriptedMessages messages;
  FixedClock clock{{2024, 5, 20, 9, 30, 0, 0}};
  RecordingDesktop desktop;
  RecordingSoundPlayer soundPlayer;
  ScriptedFileDialogs fileDialogs;
  SodiumSecretBox secrets{dir / "config" / "key"};

  // The program folder is the test's own, where the build puts the shipped files.
  [[nodiscard]] AppPaths paths() const {
    return AppPaths{executableFolder(), dir / "data", dir / "config"};
  }
  // The data folder the program makes for these paths.
  [[nodiscard]] std::filesystem::path dataFolder() const {
    return dir / "data" / "Orvanta" / "Velmora 1";
  }
  // The folder of the account signed in at the first start: settings, contacts, catalogue.
  [[nodiscard]] std::filesystem::path userFolder() const {
    return dataFolder() / "Users" / "vlmr1_admin";
  }
};

// The program's objects on the seams, in the order the program creates them.
struct TestProgramObjects {
  explicit TestProgramObjects(TestSeams& seams)
      : objects(seams.paths()),
        shell(objects, seams.registry, seams.secrets),
        document(objects, seams.messages, seams.clock, seams.fileDialogs),
        contactsDocument(objects, seams.messages) {}

  AppObjects objects;
  AppShell shell;
  CatalogueDocument document;
  ContactsDocument contactsDocument;
};

}  // namespace velmora::test
