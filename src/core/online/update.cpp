/*
 * Keeps the progress of an automatic update and stores it in a binary file with a magic header and
 * format version. takeLists builds the file records from the service's name and folder lists. read
 * and write handle the same fields in the same order, with length-prefixed texts. load and save
 * tie this to update.dat in the program folder, and save goes through an atomic writer.
 */
#include "core/online/update.h"

#include <new>
#include <system_error>

#include "core/base/atomicfile.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/fileheader.h"

namespace velmora {
namespace {

// The fixed bytes of one file record: two flags, two length prefixes, size and held.
constexpr std::uint64_t kFileRecordBytes = 1 + 1 + 2 + 2 + 4 + 4;

}  // namespace

// Example: "a;b;;c" gives "a", "b" and "", and "c" is dropped for lack of a closing ";". A list
// without any ";" gives no entries.
std::vector<std::string> TNUpdate::splitList(std::string_view list) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  for (std::size_t end = list.find(';'); end != std::string_view::npos;
       end = list.find(';', start)) {
    entries.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

bool TNUpdate::takeLists(std::int32_t version, std::string_view base, std::string_view names,
                         std::string_view folders) {
  // The raw lists are kept as received even when the split below fails and files ends up empty.
  files.clear();
  newVersion = version;
  baseAddress.assign(base);
  fileList.assign(names);
  folderList.assign(folders);
  try {
    const std::vector<std::string> nameEntries = splitList(names);
    const std::vector<std::string> folderEntries = splitList(folders);
    for (std::size_t i = 0; i < nameEntries.size(); ++i) {
      // Example: names "a;b;" with folders "x;" give a in "x" and b with an empty folder, which
      // targetComponents treats as the program folder.
      const std::string_view folder =
          i < folderEntries.size() ? folderEntries[i] : std::string_view();
      if (nameEntries[i].size() > kMostEntryBytes || folder.size() > kMostEntryBytes) {
        files.clear();
        return false;
      }
      auto file = std::make_unique<TNSouborAktualizace>();
      file->name.assign(nameEntries[i]);
      file->targetFolder.assign(folder);
      files.push_back(std::move(file));
    }
  } catch (const std::bad_alloc&) {
    files.clear();
    return false;
  }
  return true;
}

// Fields are read in exactly the order write emits them; a change to either must be mirrored in
// the other.
ReadStatus TNUpdate::read(BinaryReader& in) {
  if (readFileHeader(in, kMagic) != kFormatVersion) {
    return ReadStatus::WrongFormat;
  }
  // Read aside: only a whole file replaces the state.
  TNUpdate read;
  read.newVersion = in.i32();
  read.started = in.flag();
  read.complete = in.flag();
  if (!read.baseAddress.readText(in, 32) || !read.fileList.readText(in, 32) ||
      !read.folderList.readText(in, 32)) {
    return ReadStatus::Damaged;
  }
  const std::int32_t count = in.i32();
  // count is checked through canHold with the fixed record size before reserve uses it.
  if (!in.ok() || count < 0 || !in.canHold(static_cast<std::uint64_t>(count), kFileRecordBytes)) {
    return ReadStatus::Damaged;
  }
  try {
    read.files.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      auto file = std::make_unique<TNSouborAktualizace>();
      file->downloaded = in.flag();
      file->installed = in.flag();
      if (!file->name.readText(in, 16) || !file->targetFolder.readText(in, 16)) {
        return ReadStatus::Damaged;
      }
      file->size = in.i32();
      file->held = in.i32();
      read.files.push_back(std::move(file));
    }
  } catch (const std::bad_alloc&) {
    return ReadStatus::Damaged;
  }
  // Bytes left after the last record count as damage, so only an exact file is accepted.
  if (!in.ok() || in.remaining() != 0) {
    return ReadStatus::Damaged;
  }
  *this = std::move(read);
  return ReadStatus::Ok;
}

bool TNUpdate::write(BinaryWriter& out) const {
  writeFileHeader(out, kMagic, kFormatVersion);
  out.i32(newVersion);
  out.flag(started);
  out.flag(complete);
  if (!baseAddress.writeText(out, 32) || !fileList.writeText(out, 32) ||
      !folderList.writeText(out, 32)) {
    return false;
  }
  out.i32(static_cast<std::int32_t>(files.size()));
  for (const auto& file : files) {
    out.flag(file->downloaded);
    out.flag(file->installed);
    if (!file->name.writeText(out, 16) || !file->targetFolder.writeText(out, 16)) {
      return false;
    }
    out.i32(file->size);
    out.i32(file->held);
  }
  // The writer's status covers the number and flag writes, whose results are not checked one by
  // one.
  return out.ok();
}

ReadStatus TNUpdate::load(const std::filesystem::path& programFolder) {
  std::error_code error;
  const std::filesystem::path path = programFolder / kFileName;
  // Only a regular file is the state; a link or a folder in its place is not read.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) {
    // An error from symlink_status also gives a non-regular status and so CannotOpen.
    return ReadStatus::CannotOpen;
  }
  auto in = FileReader::open(path);
  if (!in) {
    return ReadStatus::CannotOpen;
  }
  return read(*in);
}

bool TNUpdate::save(const std::filesystem::path& programFolder, std::string* error) const {
  return saveAs(programFolder / kFileName, error);
}

bool TNUpdate::saveAs(const std::filesystem::path& path, std::string* error) const {
  AtomicFileWriter out(path, 0644);
  if (!out.isOpen()) {
    if (error != nullptr) {
      *error = out.error();
    }
    return false;
  }
  // write fails only on an over-long text, and then commit is never reached.
  if (!write(out)) {
    if (error != nullptr) {
      *error = "a text of the update is too long for its file";
    }
    return false;
  }
  if (!out.commit()) {
    if (error != nullptr) {
      *error = out.error();
    }
    return false;
  }
  return true;
}

bool TNUpdate::removeFile(const std::filesystem::path& programFolder) {
  std::error_code error;
  std::filesystem::remove(programFolder / kFileName, error);
  // A missing file leaves error clear, so it counts as removed.
  return !error;
}

}  // namespace velmora
