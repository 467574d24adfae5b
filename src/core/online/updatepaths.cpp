/*
 * Confines the files of an automatic update to folders below the program folder. Names from the
 * service are checked as single plain components and converted from code page 1250 to the file
 * system's bytes. Folders are opened one by one with openat relative to the previous descriptor,
 * refusing links. Each file operation works through those FolderHandle descriptors with O_NOFOLLOW
 * or AT_SYMLINK_NOFOLLOW. replaceFile copies through a temporary file and a rename, so a target is
 * swapped whole.
 */
#include "core/online/updatepaths.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "protocol/cp1250.h"

namespace velmora::online {
namespace {

std::string reason(const char* what, int err) {
  return std::string(what) + ": " + std::strerror(err);
}

void note(std::string* error, const std::string& text) {
  if (error != nullptr) {
    *error = text;
  }
}

// write may store fewer bytes than asked or be interrupted. The loop resumes after a partial write
// and retries on EINTR, failing on any other error.
bool writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Opens a regular file for reading, never through a link.
int openRegular(const FolderHandle& folder, const std::string& name) {
  // O_NOFOLLOW makes openat fail when name is a link. fstat then checks the opened file itself, so
  // a folder or device is refused too.
  const int fd = ::openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool isPlainName(std::string_view name) {
  // Example: "setup.exe" passes, while "..", "a/b", "c:x" and a name holding a tab (below 0x20)
  // fail.
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':') {
      return false;
    }
  }
  return true;
}

std::optional<std::vector<std::string>> targetComponents(std::string_view targetFolder) {
  std::vector<std::string> components;
  if (targetFolder.empty() || targetFolder == "?") {
    return components;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t end = targetFolder.find('\\', start);
    // When end is npos, end - start exceeds what is left and substr takes the rest of the string.
    std::string_view component = targetFolder.substr(start, end - start);
    // A trailing "\" closes the last component ("plugins\x\").
    if (end == std::string_view::npos && component.empty() && !components.empty()) {
      break;
    }
    // Example: "plugins\x\" gives "plugins" and "x" and stops at the empty tail. A leading
    // backslash or a doubled one fails at the empty component it makes.
    if (!isPlainName(component)) {
      return std::nullopt;
    }
    components.push_back(fileSystemName(component));
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  return components;
}

std::string fileSystemName(std::string_view name) {
  return cp1250::toUtf8(name);
}

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

// The held descriptor is closed before taking over other's. Self-assignment is skipped so a handle
// never closes its own descriptor.
FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderHandle openFolderBelow(const std::filesystem::path& root,
                             const std::vector<std::string>& components, bool create,
                             std::string* error) {
  // The program folder itself may be reached through a link (an installation under /opt);
  // nothing below it may.
  FolderHandle current(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!current.isOpen()) {
    note(error, reason("cannot open the program folder", errno));
    return {};
  }
  for (const std::string& component : components) {
    // EEXIST is accepted because the component may already exist; the openat that follows checks
    // that it is a folder and not a link.
    if (create && ::mkdirat(current.fd(), component.c_str(), 0755) != 0 && errno != EEXIST) {
      note(error, reason("cannot create a folder", errno));
      return {};
    }
    FolderHandle next(
        ::openat(current.fd(), component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.isOpen()) {
      // O_NOFOLLOW turns a link into ELOOP and O_DIRECTORY turns a non-folder into ENOTDIR; both
      // get their own message.
      note(error, errno == ELOOP || errno == ENOTDIR
                      ? std::string("a folder of the update is a link or no folder")
                      : reason("cannot open a folder", errno));
      return {};
    }
    // The move assignment closes the previous level's descriptor, so this loop holds at most two
    // open.
    current = std::move(next);
  }
  return current;
}

long long heldBytes(const FolderHandle& folder, const std::string& name) {
  struct stat info {};
  // AT_SYMLINK_NOFOLLOW describes a link itself, so a link gives -1 rather than its target's size;
  // any error but a missing file is -1 too.
  if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? 0 : -1;
  }
  return S_ISREG(info.st_mode) ? static_cast<long long>(info.st_size) : -1;
}

bool appendToFile(const FolderHandle& folder, const std::string& name, std::string_view bytes) {
  // O_APPEND puts each write at the end, after whatever bytes the file already holds.
  const int fd = ::openat(folder.fd(), name.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    return false;
  }
  struct stat info {};
  // fstat refuses a non-regular file, such as a FIFO, before anything is written to it.
  bool written =
      ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && writeAll(fd, bytes.data(), bytes.size());
  // close runs even when writing failed, and its own failure also makes the result false.
  written = ::close(fd) == 0 && written;
  return written;
}

bool moveFile(const FolderHandle& from, const std::string& name, const FolderHandle& to) {
  struct stat info {};
  // The target name must be absent (ENOENT) in to, since renameat would otherwise overwrite it.
  if (::fstatat(from.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode) || ::fstatat(to.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ||
      errno != ENOENT) {
    return false;
  }
  return ::renameat(from.fd(), name.c_str(), to.fd(), name.c_str()) == 0;
}

bool replaceFile(const FolderHandle& from, const std::string& source, const FolderHandle& to,
                 const std::string& name, std::string* error) {
  const int in = openRegular(from, source);
  if (in < 0) {
    note(error, "cannot open the downloaded file");
    return false;
  }
  struct stat sourceInfo {};
  ::fstat(in, &sourceInfo);
  // The source's permission bits are the default; an existing regular target's bits replace them
  // below.
  mode_t mode = sourceInfo.st_mode & 07777;
  struct stat targetInfo {};
  if (::fstatat(to.fd(), name.c_str(), &targetInfo, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(targetInfo.st_mode)) {
      ::close(in);
      note(error, "a folder stands where the file goes");
      return false;
    }
    if (S_ISREG(targetInfo.st_mode)) {
      mode = targetInfo.st_mode & 07777;
    }
  }
  // Example: name "tn.exe" gives ".tn.exe.update-new" beside the target. A leftover from an
  // earlier attempt is unlinked first so O_EXCL can create it.
  const std::string temporary = "." + name + ".update-new";
  ::unlinkat(to.fd(), temporary.c_str(), 0);
  const int out = ::openat(to.fd(), temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    ::close(in);
    note(error, reason("cannot create the file", errno));
    return false;
  }
  bool ok = true;
  std::array<char, 65536> buffer{};
  // Copies until read returns 0. EINTR is retried, and any other read or write error ends the loop
  // with ok false.
  while (ok) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    ok = writeAll(out, buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(in);
  // The mode is set and the data synced on the temporary before the rename, so the target name
  // only ever gets a finished file.
  ok = ok && ::fchmod(out, mode) == 0 && ::fsync(out) == 0;
  ok = ::close(out) == 0 && ok;
  // rename() replaces a link standing at the name itself, it does not write through it.
  ok = ok && ::renameat(to.fd(), temporary.c_str(), to.fd(), name.c_str()) == 0;
  // On any failure the temporary is removed, so no stray file is left beside the target.
  if (!ok) {
    note(error, reason("cannot write the file", errno));
    ::unlinkat(to.fd(), temporary.c_str(), 0);
    return false;
  }
  ::fsync(to.fd());
  return true;
}

std::optional<FileDigest> digestOf(const FolderHandle& folder, const std::string& name) {
  const int fd = openRegular(folder, name);
  if (fd < 0) {
    return std::nullopt;
  }
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::array<unsigned char, 65536> buffer{};
  // size counts the bytes actually hashed, so it matches the digest taken in the same pass.
  long long size = 0;
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    crypto_hash_sha256_update(&state, buffer.data(), static_cast<unsigned long long>(got));
    size += got;
  }
  ::close(fd);
  std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
  crypto_hash_sha256_final(&state, hash.data());
  std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
  // The hex of 32 bytes is 64 characters plus the NUL that sodium_bin2hex writes, hence the array
  // size.
  sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
  return FileDigest{std::string(hex.data()), size};
}

std::optional<std::string> readSmallFile(const FolderHandle& folder, const std::string& name,
                                         std::size_t most) {
  const int fd = openRegular(folder, name);
  if (fd < 0) {
    return std::nullopt;
  }
  std::string bytes;
  std::array<char, 65536> buffer{};
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // The limit is checked before appending, so bytes never exceeds most; a file of exactly most
    // bytes is accepted.
    if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > most) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

bool folderWritable(const std::filesystem::path& folder) {
  // AT_EACCESS uses the effective ids; X_OK is asked for because creating entries inside a folder
  // also needs search permission.
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace velmora::online
