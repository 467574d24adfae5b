/*
 * Checks a release folder and loads it. It reads the signed list and verifies it with the given
 * key. It then maps each listed file to a place on disk with placeOf, requires every part of that
 * place to be a plain name, and reads the file to compare its size and SHA-256. A walk of the
 * whole folder then rejects any regular file the list does not name. Names and folders in the list
 * are code page 1250 and are stored as UTF-8. The signed list itself is appended last under folder
 * "?", and the first failed check returns nothing with why set.
 */
#include "admin/releasefolder.h"

#include <sodium.h>

#include <fstream>
#include <iterator>
#include <set>

#include "protocol/cp1250.h"

namespace velmora::service {
namespace {

namespace fs = std::filesystem;

// An update file larger than this is no file of the program.
constexpr std::uintmax_t kMostFileBytes = 1ULL << 30U;

// Only a regular file is read, judged by symlink_status so a link is not followed, and only up to
// most bytes. If either filesystem call fails, symlink_status reports no regular file or file_size
// returns its all-ones error value, so the error is refused without a separate check.
std::optional<std::string> slurp(const fs::path& file, std::uintmax_t most) {
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(file, error)) || fs::file_size(file, error) > most) {
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // Reaching end of file clears good but sets eof, which is the normal end; any other stop is a
  // read failure.
  if (!in.good() && !in.eof()) {
    return std::nullopt;
  }
  return bytes;
}

// Hex text of the 32-byte digest, in the form online::toHex writes and the signed list is compared
// against.
std::string sha256Hex(const std::string& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return online::toHex(digest, sizeof digest);
}

// The file's place below the folder: the list's folder ("?" or "a\b") and name are the
// program's code page 1250; the folder on disk has them in UTF-8.
fs::path placeOf(const online::ManifestFile& file) {
  // Folder "a\b" with name "x.dll" gives a/b/x.dll, each part converted to UTF-8; folder "?" means
  // the folder's root, so it gives just x.dll.
  fs::path place;
  if (file.targetFolder != "?") {
    std::string_view rest = file.targetFolder;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\\');
      place /= cp1250::toUtf8(rest.substr(0, end));
      // When no backslash is left, find gives npos and the whole rest is consumed, which ends the
      // loop.
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
  }
  return place / cp1250::toUtf8(file.name);
}

// A part passes only if it is non-empty, is not "." or "..", and has no slash, so each part of a
// place names an entry directly below the previous one.
bool plainComponent(const fs::path& part) {
  const std::string text = part.string();
  return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos;
}

}  // namespace

std::optional<ReleaseFolder> readReleaseFolder(const fs::path& folder,
                                               const online::UpdatePublicKey& key,
                                               std::string& why) {
  // The list is read first under its own size bound; without it there is nothing to check the
  // other files against.
  const std::optional<std::string> text =
      slurp(folder / online::kManifestName, online::kMostManifestBytes);
  if (!text) {
    why = "no signed list " + std::string(online::kManifestName) + " in " + folder.string();
    return std::nullopt;
  }
  online::ManifestProblem problem = online::ManifestProblem::None;
  const std::optional<online::UpdateManifest> manifest =
      online::verifyManifest(*text, key, &problem);
  if (!manifest) {
    // Turns the verifier's problem into the maker's reason; any problem other than a bad or
    // missing signature reads as an unreadable list.
    why = problem == online::ManifestProblem::BadSignature
              ? "the list's signature does not match the update key"
          : problem == online::ManifestProblem::Unsigned ? "the list is not signed"
                                                         : "the signed list cannot be read";
    return std::nullopt;
  }
  // A release needs a positive version, the same form idOf accepts when withdrawing one.
  if (manifest->version <= 0) {
    why = "the list names no version";
    return std::nullopt;
  }
  ReleaseFolder result;
  result.release.version = manifest->version;
  // names catches the same name in two folders, since files are fetched by name alone; listed
  // keeps the places for the folder walk below.
  std::set<std::string> names;
  std::set<fs::path> listed;
  for (const online::ManifestFile& file : manifest->files) {
    const fs::path place = placeOf(file);
    for (const fs::path& part : place) {
      if (!plainComponent(part)) {
        why = "the list names a file outside the folder: " + place.string();
        return std::nullopt;
      }
    }
    // A listed file named like the signed list would clash with the entry appended at the end, so
    // it is refused as a duplicate too.
    if (!names.insert(file.name).second || file.name == online::kManifestName) {
      why = "two files share the name " + cp1250::toUtf8(file.name);
      return std::nullopt;
    }
    const std::optional<std::string> bytes = slurp(folder / place, kMostFileBytes);
    if (!bytes) {
      why = "cannot read " + place.string();
      return std::nullopt;
    }
    // The file on disk must match both the listed size and the listed hash; either mismatch fails
    // the whole release.
    if (static_cast<long long>(bytes->size()) != file.size || sha256Hex(*bytes) != file.sha256Hex) {
      why = place.string() + " does not match the signed list";
      return std::nullopt;
    }
    listed.insert(place);
    // fileList and folderList join the UTF-8 names and folders, each followed by ';', in list
    // order: "a.exe;x.dll;" with "?;a\b;".
    result.release.files.push_back(
        {cp1250::toUtf8(file.name), cp1250::toUtf8(file.targetFolder), file.size, file.sha256Hex});
    result.contents.push_back(*bytes);
    result.release.fileList += result.release.files.back().name + ";";
    result.release.folderList += result.release.files.back().folder + ";";
  }
  std::error_code error;
  // The walk reports errors through error, which ends the loop; the failure is reported after it.
  // Any regular file whose path relative to the folder is neither the signed list nor a listed
  // place fails the release.
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const fs::path relative = entry->path().lexically_relative(folder);
    if (entry->is_regular_file() && relative != online::kManifestName &&
        !listed.contains(relative)) {
      why = relative.string() + " is in the folder but not in the signed list";
      return std::nullopt;
    }
  }
  if (error) {
    why = "cannot read the folder " + folder.string();
    return std::nullopt;
  }
  // Appended after the walk, so the signed list is last in files, contents, fileList and
  // folderList alike, with its own size and hash.
  result.release.files.push_back({std::string(online::kManifestName), "?",
                                  static_cast<std::int64_t>(text->size()), sha256Hex(*text)});
  result.contents.push_back(*text);
  result.release.fileList += std::string(online::kManifestName) + ";";
  result.release.folderList += "?;";
  return result;
}

}  // namespace velmora::service
