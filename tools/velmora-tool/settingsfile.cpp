// The settings file: dump and resave.

#include <cstdio>

#include "core/app/appfolders.h"
#include "core/app/productinfo.h"
#include "core/app/secretbox.h"
#include "core/app/tnsetup.h"
#include "core/app/userfolders.h"
#include "core/base/binaryreader.h"
#include "filekind.h"
#include "jsonwriter.h"

namespace velmora::tool {
namespace {

// The file's own items only, without the defaults a running program would add.
ReadStatus readItemsOnly(BinaryReader& in, TNSetup& setup, SecretBox* secrets) {
  // The clear comes before the read so that the listed items are those of the file alone. A failed
  // read returns its status for the caller to map through exitCodeOf.
  setup.clear();
  return setup.read(in, secrets);
}

class SettingsFileKind final : public FileKind {
 public:
  [[nodiscard]] std::string_view magic() const override { return TNSetup::kMagic; }

  ExitCode dump(BinaryReader& in, JsonWriter& json, const Options&) override {
    TNSetup setup;
    // Dump and check build no secret box and pass none, unlike resave.
    const ReadStatus status = readItemsOnly(in, setup, nullptr);
    if (status != ReadStatus::Ok) {
      return exitCodeOf(status);
    }
    // The version shown is the constant TNSetup::kVersion, not a number taken from this file.
    json.beginObject().key("file").value("settings").key("version").value(TNSetup::kVersion);
    json.key("items").beginArray();
    for (int i = 0; i < setup.count(); ++i) {
      const auto& item = setup.item(i);
      json.beginObject();
      json.key("kind").value(unsigned{item.kind});
      json.key("name").text1250(item.name.view());
      json.key("number").value(item.number);
      json.key("text");
      // A credential item with a non-empty text prints "(protected)" in its place. An empty one
      // still prints "", so a blank credential shows as blank.
      if (TNSetup::isCredential(item.name.view()) && !item.text.empty()) {
        json.value("(protected)");
      } else {
        json.text1250(item.text.view());
      }
      json.key("moment").value(isoMoment(item.moment));
      json.key("numbers").beginArray();
      for (const auto n : item.numbers) {
        json.value(n);
      }
      json.endArray();
      json.key("texts").beginArray();
      for (const auto& t : item.texts) {
        json.text1250(t.view());
      }
      json.endArray();
      json.endObject();
    }
    json.endArray().endObject();
    return kOk;
  }

  ExitCode check(BinaryReader& in, const Options&) override {
    TNSetup setup;
    return exitCodeOf(readItemsOnly(in, setup, nullptr));
  }

  ExitCode resave(BinaryReader& in, const std::filesystem::path& target, const Options&) override {
    // resave uses a secret box over the key file in this OS user's configuration folder both to
    // read and to save, so protected items pass through it in each direction.
    SodiumSecretBox secrets(
        AppFolders(AppPaths{{}, {}, userConfigFolder()}, product::folderName()).secretKeyFile());
    TNSetup setup;
    const ReadStatus status = readItemsOnly(in, setup, &secrets);
    if (status != ReadStatus::Ok) {
      return exitCodeOf(status);
    }
    std::string error;
    // writeResult prints the save error and returns 1 when the save failed, and 0 otherwise.
    const bool written = setup.save(target, &secrets, &error);
    return writeResult(written, error);
  }
};

}  // namespace

std::unique_ptr<FileKind> makeSettingsFileKind() {
  return std::make_unique<SettingsFileKind>();
}

}  // namespace velmora::tool
