#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace velmora {

// A little-endian reader over a source of known size. Reading past the end fails the reader for
// good and yields zero bytes from then on, so format readers can check once per section instead
// of after every field and never act on bytes that were not in the file.
class BinaryReader {
 public:
  BinaryReader(const BinaryReader&) = delete;
  BinaryReader& operator=(const BinaryReader&) = delete;
  virtual ~BinaryReader() = default;

  [[nodiscard]] bool ok() const { return !failed_; }
  [[nodiscard]] bool failed() const { return failed_; }
  // Marks the source as damaged; used by format readers for values that cannot be right.
  void fail() { failed_ = true; }

  [[nodiscard]] std::uint64_t size() const { return size_; }
  [[nodiscard]] std::uint64_t position() const { return position_; }
  [[nodiscard]] std::uint64_t remaining() const { return size_ - position_; }

  // True when count items of at least minBytesEach bytes can still be in the source. Readers ask
  // this before they allocate for a count taken from the file.
  [[nodiscard]] bool canHold(std::uint64_t count, std::uint64_t minBytesEach) const;

  // Reads n bytes into dst; past the end, fills dst with zeros, fails and returns false.
  bool read(void* dst, std::size_t n);
  bool skip(std::uint64_t n);
  // Back to the first byte; a failure stays recorded.
  bool rewind();

  // Reads an n-byte (1 to 4) little-endian unsigned number.
  std::uint32_t readUnsigned(int n);
  std::uint8_t u8() { return static_cast<std::uint8_t>(readUnsigned(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(readUnsigned(2)); }
  std::uint32_t u32() { return readUnsigned(4); }
  // A 4-byte two's complement value (-1 is FF FF FF FF).
  std::int32_t i32() { return static_cast<std::int32_t>(readUnsigned(4)); }
  // A flag byte: any non-zero byte is true.
  bool flag() { return u8() != 0; }

 protected:
  explicit BinaryReader(std::uint64_t size) : size_(size) {}
  // Copies exactly n bytes from the current position of the source; false when it cannot.
  virtual bool readRaw(void* dst, std::size_t n) = 0;
  virtual bool seekRaw(std::uint64_t offset) = 0;

 private:
  std::uint64_t size_;
  std::uint64_t position_ = 0;
  bool failed_ = false;
};

// Reads from bytes held in memory; the bytes must outlive the reader.
class MemoryReader final : public BinaryReader {
 public:
  explicit MemoryReader(std::span<const std::uint8_t> bytes);

 protected:
  bool readRaw(void* dst, std::size_t n) override;
  bool seekRaw(std::uint64_t offset) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

// Reads a file through a buffer; the size is taken when the file is opened.
class FileReader final : public BinaryReader {
 public:
  // Opens the file; nothing when it cannot be opened for reading.
  static std::unique_ptr<FileReader> open(const std::filesystem::path& path);
  ~FileReader() override;

 protected:
  bool readRaw(void* dst, std::size_t n) override;
  bool seekRaw(std::uint64_t offset) override;

 private:
  FileReader(std::FILE* file, std::uint64_t size);
  std::FILE* file_;
};

}  // namespace velmora
