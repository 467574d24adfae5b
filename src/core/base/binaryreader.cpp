/*
 * The slow paths of the reader, taken when a field crosses or lies outside the current window,
 * plus repositioning and the two sources. A MemoryReader's window runs from the asked offset to
 * the end of its span, so its fill never fails. A FileReader refills a 64 KiB buffer by seeking
 * and reading. Every failure sets the sticky flag and zero-fills the destination, so format
 * readers see zeros rather than stale bytes.
 */
#include "core/base/binaryreader.h"

#include <sys/stat.h>
#include <algorithm>

namespace velmora {
namespace {

constexpr std::size_t kFileWindow = 1 << 16;

}  // namespace

bool BinaryReader::canHold(std::uint64_t count, std::uint64_t minBytesEach) const {
  if (minBytesEach == 0) {
    return true;
  }
  // Dividing instead of multiplying count by minBytesEach cannot overflow. For example, 10 items
  // of 4 bytes with 39 bytes left gives 39 / 4 = 9, so the answer is false.
  return count <= remaining() / minBytesEach;
}

bool BinaryReader::readSlow(void* dst, std::size_t n) {
  if (n == 0) {
    return !failed_;
  }
  auto* out = static_cast<std::uint8_t*>(dst);
  // Checking the whole length against the size first means a read past the end copies nothing
  // partial: all of dst is zeroed.
  if (failed_ || n > remaining()) {
    std::memset(out, 0, n);
    failed_ = true;
    return false;
  }
  std::size_t done = 0;
  while (done < n) {
    // This loops because one file window may hold fewer than n bytes. Each refill starts at the
    // current position.
    if (cur_ == end_ && !fill(position())) {
      std::memset(out + done, 0, n - done);
      failed_ = true;
      return false;
    }
    const std::size_t take = std::min(n - done, static_cast<std::size_t>(end_ - cur_));
    std::memcpy(out + done, cur_, take);
    cur_ += take;
    done += take;
  }
  return true;
}

std::uint32_t BinaryReader::readUnsignedSlow(int n) {
  if (n < 1 || n > 4) {
    failed_ = true;
    return 0;
  }
  std::uint8_t bytes[4] = {};
  read(bytes, static_cast<std::size_t>(n));
  std::uint32_t value = 0;
  // Bytes are combined from the last one down, so 01 02 with n = 2 gives 0x0201, which is 513.
  for (int i = n - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

bool BinaryReader::skipSlow(std::uint64_t n) {
  if (failed_ || n > remaining()) {
    failed_ = true;
    return false;
  }
  if (n <= static_cast<std::uint64_t>(end_ - cur_)) {
    cur_ += n;
    return true;
  }
  const std::uint64_t target = position() + n;
  // fill only takes offsets below the size, so landing exactly on the end sets an empty window
  // there instead.
  if (target == size_) {
    setWindow(nullptr, nullptr, target);
    return true;
  }
  if (!fill(target)) {
    failed_ = true;
    return false;
  }
  return true;
}

bool BinaryReader::rewind() {
  if (size_ == 0) {
    setWindow(nullptr, nullptr, 0);
    return !failed_;
  }
  if (!fill(0)) {
    failed_ = true;
    return false;
  }
  return !failed_;
}

bool BinaryReader::seek(std::uint64_t to) {
  if (failed_ || to > size_) {
    failed_ = true;
    return false;
  }
  // A target inside the current window, its end included, only moves the cursor.
  if (to >= windowOffset_ &&
      to - windowOffset_ <= static_cast<std::uint64_t>(end_ - windowBegin_)) {
    cur_ = windowBegin_ + (to - windowOffset_);
    return true;
  }
  if (to == size_) {
    setWindow(nullptr, nullptr, to);
    return true;
  }
  if (!fill(to)) {
    failed_ = true;
    return false;
  }
  return true;
}

MemoryReader::MemoryReader(std::span<const std::uint8_t> bytes)
    : BinaryReader(bytes.size()), bytes_(bytes) {
  setWindow(bytes_.data(), bytes_.data() + bytes_.size(), 0);
}

bool MemoryReader::fill(std::uint64_t offset) {
  const auto at = static_cast<std::size_t>(offset);
  setWindow(bytes_.data() + at, bytes_.data() + bytes_.size(), offset);
  return true;
}

std::unique_ptr<FileReader> FileReader::open(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return nullptr;
  }
  struct stat info {};
  // Only a regular file's st_size is trusted as the reader's size.
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return std::unique_ptr<FileReader>(
      new FileReader(file, static_cast<std::uint64_t>(info.st_size)));
}

FileReader::FileReader(std::FILE* file, std::uint64_t size)
    : BinaryReader(size), file_(file), buffer_(kFileWindow) {}

FileReader::~FileReader() {
  std::fclose(file_);
}

bool FileReader::fill(std::uint64_t offset) {
  if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
    return false;
  }
  const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (got == 0) {
    return false;  // the file shrank under us
  }
  setWindow(buffer_.data(), buffer_.data() + got, offset);
  return true;
}

}  // namespace velmora
