#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the files of an automatic update may go: only below the program folder, by plain names,
// never through a link.
namespace velmora::online {

// A file name from the service (code page 1250) that is one plain name: not empty, not "." or
// "..", without "/", "\", ":", NUL or control characters.
bool isPlainName(std::string_view name);

// The components of a target folder from the service ("plugins\x"), in the file system's
// bytes; an empty list for "?" or empty (the program folder itself). Nothing when a component
// is no plain name (absolute paths, "..", "/" and the like).
std::optional<std::vector<std::string>> targetComponents(std::string_view targetFolder);

// A name from the service in the file system's bytes.
std::string fileSystemName(std::string_view name);

// An open folder, closed with the object.
class FolderHandle {
 public:
  FolderHandle() = default;
  explicit FolderHandle(int fd) : fd_(fd) {}
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
  [[nodiscard]] int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Opens root and then each component inside the one before, creating a missing component when
// create is set. A component that is a link, or anything but a folder, is refused (the handle
// is then closed and error tells why).
FolderHandle openFolderBelow(const std::filesystem::path& root,
                             const std::vector<std::string>& components, bool create,
                             std::string* error = nullptr);

// The size of the regular file name in folder: 0 when it does not exist, -1 when something else
// (a link, a folder) stands there.
long long heldBytes(const FolderHandle& folder, const std::string& name);

// Appends bytes to the regular file name in folder (created when missing, never through a
// link). False when it could not be opened or written.
bool appendToFile(const FolderHandle& folder, const std::string& name, std::string_view bytes);

// Moves the regular file name in from to the same name in to, never over an existing entry.
// False when there was no such file or it could not be moved.
bool moveFile(const FolderHandle& from, const std::string& name, const FolderHandle& to);

// Copies the regular file source (in from) to name in to: the bytes go to a new temporary file
// beside the target, which is then renamed over it, so the target is either the old file or
// the whole new one; a running executable may be replaced so. An existing target keeps its
// permissions, a new one gets those of the source.
bool replaceFile(const FolderHandle& from, const std::string& source, const FolderHandle& to,
                 const std::string& name, std::string* error = nullptr);

// The SHA-256 and size of the regular file name in folder (never through a link).
struct FileDigest {
  std::string sha256Hex;
  long long size = -1;
};
std::optional<FileDigest> digestOf(const FolderHandle& folder, const std::string& name);

// The whole of the regular file name in folder when it holds at most most bytes.
std::optional<std::string> readSmallFile(const FolderHandle& folder, const std::string& name,
                                         std::size_t most);

// True when the user can write into the folder (by the effective ids).
bool folderWritable(const std::filesystem::path& folder);

}  // namespace velmora::online
