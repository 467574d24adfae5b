#include "core/base/atomicfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

namespace velmora {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// ".<name>.tmp-": what every temporary sibling of a target starts with, followed by the writing
// process's id.
std::string temporaryPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".tmp-";
}

std::string temporaryName(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  std::string name = temporaryPrefix(target);
  name.append(std::to_string(getpid()))
      .append("-")
      .append(std::to_string(counter++))
      .append("-")
      .append(std::to_string(random() % 100000));
  return name;
}

bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Whether a process of that id still runs (or may: one we cannot signal is someone else's).
bool processRuns(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// O_TMPFILE files are named only once they are complete, through /proc; without /proc (or on a
// file system without them) the writer names its temporary from the start.
int openUnnamed(const std::filesystem::path& folder, unsigned mode) {
#ifdef O_TMPFILE
  static const bool procAvailable = ::access("/proc/self/fd", F_OK) == 0;
  if (procAvailable) {
    return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  }
#else
  (void)folder;
  (void)mode;
#endif
  return -1;
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& target) {
  const std::string prefix = temporaryPrefix(target);
  const auto folder =
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) {
      continue;
    }
    const char* digits = name.data() + prefix.size();
    const char* nameEnd = name.data() + name.size();
    pid_t pid = 0;
    const auto [rest, ec] = std::from_chars(digits, nameEnd, pid);
    // Only our own pattern: the writer's id and a dash. A writer still running keeps its file.
    if (ec != std::errc() || rest == nameEnd || *rest != '-' || pid <= 0 || pid == ::getpid() ||
        processRuns(pid)) {
      continue;
    }
    std::error_code ignored;
    if (it->symlink_status(ignored).type() == std::filesystem::file_type::regular) {
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, unsigned mode)
    : target_(std::move(target)) {
  const auto folder = target_.parent_path();
  // What a killed save of this file left behind goes now, before it is written again.
  removeStaleTemporaries(target_);
  fd_ = openUnnamed(folder, mode);
  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    temporary_ = folder / temporaryName(target_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ < 0 && errno != EEXIST) {
      break;
    }
  }
  if (fd_ < 0) {
    noteError("cannot create", errno);
    temporary_.clear();
    fail();
    return;
  }
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    // Replacing a file never lets more people read it than before, nor more than asked for.
    (void)::fchmod(fd_, existing.st_mode & mode & 07777);
  }
  buffer_.reserve(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

void AtomicFileWriter::noteError(const char* what, int err) {
  if (error_.empty()) {
    error_ = std::string(what) + " " + target_.string() + ": " + std::strerror(err);
  }
}

void AtomicFileWriter::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

bool AtomicFileWriter::flushBuffer() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      noteError("cannot write", errno);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool AtomicFileWriter::writeRaw(const void* src, std::size_t n) {
  if (fd_ < 0) {
    return false;
  }
  const auto* p = static_cast<const char*>(src);
  if (buffer_.size() + n > kBufferSize && !flushBuffer()) {
    return false;
  }
  if (n >= kBufferSize) {
    buffer_.assign(p, n);
    return flushBuffer();
  }
  buffer_.append(p, n);
  return true;
}

bool AtomicFileWriter::commit() {
  return finish(true);
}

bool AtomicFileWriter::commitNew() {
  return finish(false);
}

bool AtomicFileWriter::finish(bool replace) {
  if (fd_ < 0 || !ok()) {
    discard();
    return false;
  }
  bool done = flushBuffer();
  if (done && ::fsync(fd_) != 0) {
    noteError("cannot sync", errno);
    done = false;
  }
  if (done && temporary_.empty()) {
    done = nameUnnamed();
  }
  if (::close(fd_) != 0 && done) {
    noteError("cannot close", errno);
    done = false;
  }
  fd_ = -1;
  if (done && replace && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    noteError("cannot replace", errno);
    done = false;
  }
  // A link fails where the name is taken, so a file someone else made in the meantime stays.
  if (done && !replace) {
    if (::link(temporary_.c_str(), target_.c_str()) != 0) {
      alreadyExists_ = errno == EEXIST;
      noteError("cannot create", errno);
      done = false;
    } else {
      ::unlink(temporary_.c_str());
    }
  }
  if (!done) {
    fail();
    discard();
    return false;
  }
  temporary_.clear();
  // The rename is durable only once the folder itself is synced.
  syncFolder(target_.parent_path());
  return true;
}

bool AtomicFileWriter::nameUnnamed() {
  // The file gets its temporary name only now, so a save killed while it wrote leaves nothing.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary_ = target_.parent_path() / temporaryName(target_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  noteError("cannot name", errno);
  temporary_.clear();
  return false;
}

bool writeFileAtomically(const std::filesystem::path& path, const void* bytes, std::size_t size,
                         std::string* error, unsigned mode) {
  AtomicFileWriter out(path, mode);
  out.write(bytes, size);
  const bool committed = out.commit();
  if (!committed && error != nullptr) {
    *error = out.error();
  }
  return committed;
}

bool copyStreamAtomically(std::istream& source, const std::filesystem::path& path,
                          std::string* error) {
  AtomicFileWriter out(path, AtomicFileWriter::kPrivate);
  const auto failed = [&out, error](const char* why) {
    if (error != nullptr) {
      *error = out.error().empty() ? std::string(why) : out.error();
    }
    return false;
  };
  if (!out.isOpen()) {
    return failed("cannot create");
  }
  char block[kBufferSize];
  while (source) {
    source.read(block, sizeof block);
    const std::streamsize got = source.gcount();
    if (got > 0 && !out.write(block, static_cast<std::size_t>(got))) {
      return failed("cannot write");
    }
  }
  // Only the end of the source stops a good copy; a read error leaves the target alone.
  if (source.bad() || !source.eof()) {
    return failed("cannot read the source");
  }
  if (!out.commit()) {
    return failed("cannot replace");
  }
  return true;
}

bool copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& path,
                        std::string* error) {
  std::error_code ignored;
  std::ifstream in;
  if (std::filesystem::is_regular_file(source, ignored)) {
    in.open(source, std::ios::binary);
  }
  if (!in.is_open() || !in) {
    if (error != nullptr) {
      *error = "cannot open " + source.string();
    }
    return false;
  }
  return copyStreamAtomically(in, path, error);
}

bool makePrivateFolders(const std::filesystem::path& folder) {
  if (folder.empty()) {
    return false;
  }
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) {
    return true;
  }
  // The missing folders from the top down; mkdir leaves one that exists as it is.
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, error);
       at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) {
      break;
    }
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
  }
  return std::filesystem::is_directory(folder, error);
}

}  // namespace velmora
