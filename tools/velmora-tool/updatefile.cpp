// The update state file (update.dat): dump, resave and check; and the maker's side of the
// automatic update: a signing key and the signed list of an update's files.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/base/atomicfile.h"
#include "core/base/binaryreader.h"
#include "core/online/update.h"
#include "core/online/updatepaths.h"
#include "filekind.h"
#include "jsonwriter.h"
#include "protocol/cp1250.h"
#include "protocol/updatemanifest.h"

namespace velmora::tool {
namespace {

namespace fs = std::filesystem;

// The flags print as 0 or 1, and the entries of update.files are reached through pointers and
// written in stored order.
void writeUpdate(JsonWriter& json, const TNUpdate& update) {
  json.beginObject().key("file").value("update");
  // The version shown is the constant TNUpdate::kFormatVersion, not a number taken from the file.
  json.key("version").value(unsigned{TNUpdate::kFormatVersion});
  json.key("newVersion").value(update.newVersion);
  json.key("started").value(int{update.started});
  json.key("complete").value(int{update.complete});
  json.key("baseAddress").text1250(update.baseAddress.view());
  json.key("fileList").text1250(update.fileList.view());
  json.key("folderList").text1250(update.folderList.view());
  json.key("files").beginArray();
  for (const auto& file : update.files) {
    json.beginObject();
    json.key("downloaded").value(int{file->downloaded});
    json.key("installed").value(int{file->installed});
    json.key("name").text1250(file->name.view());
    json.key("targetFolder").text1250(file->targetFolder.view());
    json.key("size").value(file->size);
    json.key("held").value(file->held);
    json.endObject();
  }
  json.endArray().endObject();
}

class UpdateFileKind final : public FileKind {
 public:
  [[nodiscard]] std::string_view magic() const override { return TNUpdate::kMagic; }

  ExitCode dump(BinaryReader& in, JsonWriter& json, const Options&) override {
    TNUpdate update;
    // update.dat is read without a secret box. JSON is written only on Ok, and any other status is
    // still mapped to its exit code.
    const ReadStatus status = update.read(in);
    if (status == ReadStatus::Ok) {
      writeUpdate(json, update);
    }
    return exitCodeOf(status);
  }

  ExitCode check(BinaryReader& in, const Options&) override {
    TNUpdate update;
    return exitCodeOf(update.read(in));
  }

  ExitCode resave(BinaryReader& in, const fs::path& target, const Options&) override {
    TNUpdate update;
    const ReadStatus status = update.read(in);
    if (status != ReadStatus::Ok) {
      return exitCodeOf(status);
    }
    std::string error;
    const bool written = update.saveAs(target, &error);
    return writeResult(written, error);
  }
};

// Every failure of keygen and sign-update is reported this way and exits with code 1.
ExitCode failed(const std::string& text) {
  std::fprintf(stderr, "velmora-tool: %s\n", text.c_str());
  return kUsageOrIo;
}

// A name of the folder in the service's bytes; nothing when code page 1250 cannot hold it.
std::optional<std::string> serviceName(const std::string& name) {
  // unmappable counts the characters that have no code page 1250 form, and even one of them
  // rejects the whole name.
  const cp1250::Encoded encoded = cp1250::fromUtf8(name);
  if (encoded.unmappable != 0) {
    return std::nullopt;
  }
  return encoded.bytes;
}

}  // namespace

std::unique_ptr<FileKind> makeUpdateFileKind() {
  return std::make_unique<UpdateFileKind>();
}

ExitCode makeSigningKey(const fs::path& secretKeyFile) {
  // Only the secret key goes to the file, as hex and a newline; the public key is printed in hex
  // on standard output at the end.
  online::UpdatePublicKey publicKey{};
  online::UpdateSecretKey secretKey{};
  online::makeUpdateKeys(publicKey, secretKey);
  // Never over an existing key: a lost key cannot sign for the programs out there.
  const int fd = ::open(secretKeyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return failed("cannot create " + secretKeyFile.string() + " (it must not exist yet)");
  }
  const std::string text = online::toHex(secretKey.data(), secretKey.size()) + "\n";
  // A short write counts as a failure. The descriptor is closed either way, and the file is
  // removed when closing or writing failed, so no partial key is left behind.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (::close(fd) != 0 || !written) {
    ::unlink(secretKeyFile.c_str());
    return failed("cannot write " + secretKeyFile.string());
  }
  std::printf("%s\n", online::toHex(publicKey.data(), publicKey.size()).c_str());
  return kOk;
}

ExitCode signUpdateFolder(const fs::path& folder, std::int32_t version,
                          const fs::path& secretKeyFile) {
  // Only the first whitespace-separated word of the key file is read, which is the form keygen
  // writes. fromHex then decides whether it fills the key.
  std::ifstream keyFile(secretKeyFile);
  std::string keyHex;
  online::UpdateSecretKey secretKey{};
  if (!(keyFile >> keyHex) || !online::fromHex(keyHex, secretKey.data(), secretKey.size())) {
    return failed("cannot read the secret key from " + secretKeyFile.string());
  }
  online::UpdateManifest manifest;
  manifest.version = version;
  std::string fileList;
  std::string folderList;
  std::error_code error;
  std::vector<fs::path> files;
  // Iteration stops at the first error, which is reported after the loop. A symbolic link or a
  // special file anywhere below the folder stops the signing.
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const fs::path relative = entry->path().lexically_relative(folder);
    if (entry->is_symlink() || (!entry->is_regular_file() && !entry->is_directory())) {
      return failed(relative.string() + " is no plain file or folder");
    }
    // Folders are walked but not listed, and an existing manifest at the top is left out of its
    // own list.
    if (entry->is_regular_file() && relative != online::kManifestName) {
      files.push_back(relative);
    }
  }
  if (error) {
    return failed("cannot read the folder " + folder.string());
  }
  // The same lists whatever order the folder lists its files in.
  std::sort(files.begin(), files.end());
  for (const fs::path& relative : files) {
    std::vector<std::string> components;
    std::string target;
    // Each parent folder becomes a component for opening the file and one part of a
    // backslash-joined target, so bin/lib/x.dll gives target bin\lib. Folder names must also be
    // free of blanks.
    for (const fs::path& part : relative.parent_path()) {
      components.push_back(part.string());
      const std::optional<std::string> name = serviceName(part.string());
      if (!name || name->find(' ') != std::string::npos || !online::isPlainName(*name)) {
        return failed("the folder name " + part.string() + " cannot be sent (a blank?)");
      }
      target += (target.empty() ? "" : "\\") + *name;
    }
    const std::optional<std::string> name = serviceName(relative.filename().string());
    if (!name || !online::isPlainName(*name)) {
      return failed("the file name " + relative.string() + " cannot be sent");
    }
    // The digest is taken through a handle opened component by component below folder. It gives
    // the SHA-256 in hex and the size that the manifest entry stores.
    const online::FolderHandle handle = online::openFolderBelow(folder, components, false);
    const auto digest = online::digestOf(handle, relative.filename().string());
    if (!digest) {
      return failed("cannot read " + relative.string());
    }
    // A file at the top of the folder gets target "?". The lists follow the sorted manifest order,
    // so a.exe and bin/b.dll give "a.exe;b.dll;" and "?;bin;".
    const std::string place = target.empty() ? "?" : target;
    manifest.files.push_back({digest->sha256Hex, digest->size, place, *name});
    fileList += *name + ";";
    folderList += place + ";";
  }
  // When manifestBody gives nothing, nothing is written into the folder.
  const std::optional<std::string> body = online::manifestBody(manifest);
  if (!body) {
    return failed("the list of files cannot be written");
  }
  const std::string text = online::signManifest(*body, secretKey);
  std::string why;
  // The signed text is written as a whole through writeFileAtomically with mode 0644, so it is
  // readable by all users.
  if (!writeFileAtomically(folder / online::kManifestName, text.data(), text.size(), &why, 0644)) {
    return failed(why);
  }
  // What the service answers to aktualizace.php for this folder.
  fileList += std::string(online::kManifestName) + ";";
  folderList += "?;";
  // Both lists are kept as code page 1250 bytes for the service and are converted to UTF-8 only
  // for printing.
  std::printf("SeznamSouboru: %s\nSeznamSlozek: %s\n", cp1250::toUtf8(fileList).c_str(),
              cp1250::toUtf8(folderList).c_str());
  return kOk;
}

}  // namespace velmora::tool
