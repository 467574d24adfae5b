#include "core/base/binaryreader.h"

#include <sys/stat.h>
#include <cstring>

namespace velmora {

bool BinaryReader::canHold(std::uint64_t count, std::uint64_t minBytesEach) const {
  if (minBytesEach == 0) {
    return true;
  }
  return count <= remaining() / minBytesEach;
}

bool BinaryReader::read(void* dst, std::size_t n) {
  if (n == 0) {
    return !failed_;
  }
  if (failed_ || n > remaining() || !readRaw(dst, n)) {
    std::memset(dst, 0, n);
    failed_ = true;
    return false;
  }
  position_ += n;
  return true;
}

bool BinaryReader::skip(std::uint64_t n) {
  if (failed_ || n > remaining() || !seekRaw(position_ + n)) {
    failed_ = true;
    return false;
  }
  position_ += n;
  return true;
}

bool BinaryReader::rewind() {
  if (!seekRaw(0)) {
    failed_ = true;
    return false;
  }
  position_ = 0;
  return !failed_;
}

std::uint32_t BinaryReader::readUnsigned(int n) {
  if (n < 1 || n > 4) {
    failed_ = true;
    return 0;
  }
  std::uint8_t bytes[4] = {};
  read(bytes, static_cast<std::size_t>(n));
  std::uint32_t value = 0;
  for (int i = n - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

MemoryReader::MemoryReader(std::span<const std::uint8_t> bytes)
    : BinaryReader(bytes.size()), bytes_(bytes) {}

bool MemoryReader::readRaw(void* dst, std::size_t n) {
  std::memcpy(dst, bytes_.data() + offset_, n);
  offset_ += n;
  return true;
}

bool MemoryReader::seekRaw(std::uint64_t offset) {
  offset_ = static_cast<std::size_t>(offset);
  return true;
}

std::unique_ptr<FileReader> FileReader::open(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return nullptr;
  }
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return std::unique_ptr<FileReader>(
      new FileReader(file, static_cast<std::uint64_t>(info.st_size)));
}

FileReader::FileReader(std::FILE* file, std::uint64_t size) : BinaryReader(size), file_(file) {}

FileReader::~FileReader() {
  std::fclose(file_);
}

bool FileReader::readRaw(void* dst, std::size_t n) {
  return std::fread(dst, 1, n, file_) == n;
}

bool FileReader::seekRaw(std::uint64_t offset) {
  return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
}

}  // namespace velmora
