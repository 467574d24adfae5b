#include "core/base/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace velmora {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

std::string temporaryName(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  std::string name = ".";
  name.append(target.filename().string())
      .append(".tmp-")
      .append(std::to_string(getpid()))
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

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, unsigned mode)
    : target_(std::move(target)) {
  const auto folder = target_.parent_path();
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
    // Replacing a file must not change who may read it.
    (void)::fchmod(fd_, existing.st_mode & 07777);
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
  if (fd_ < 0 || !ok()) {
    discard();
    return false;
  }
  bool done = flushBuffer();
  if (done && ::fsync(fd_) != 0) {
    noteError("cannot sync", errno);
    done = false;
  }
  if (::close(fd_) != 0 && done) {
    noteError("cannot close", errno);
    done = false;
  }
  fd_ = -1;
  if (done && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    noteError("cannot replace", errno);
    done = false;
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
  AtomicFileWriter out(path);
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

}  // namespace velmora
