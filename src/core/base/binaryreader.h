#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace velmora {

class TextArena;

// A little-endian reader over a source of known size. Reading past the end fails the reader for
// good and yields zero bytes from then on, so format readers can check once per section instead
// of after every field and never act on bytes that were not in the file.
//
// The reader works on a window of the source's bytes; a catalogue reads millions of small fields,
// so a field inside the window is taken without a virtual call.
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
  [[nodiscard]] std::uint64_t position() const {
    return windowOffset_ + static_cast<std::uint64_t>(cur_ - windowBegin_);
  }
  [[nodiscard]] std::uint64_t remaining() const { return size_ - position(); }

  // True when count items of at least minBytesEach bytes can still be in the source. Readers ask
  // this before they allocate for a count taken from the file.
  [[nodiscard]] bool canHold(std::uint64_t count, std::uint64_t minBytesEach) const;

  // Reads n bytes into dst; past the end, fills dst with zeros, fails and returns false.
  bool read(void* dst, std::size_t n) {
    if (!failed_ && n <= static_cast<std::size_t>(end_ - cur_)) {
      if (n > 0) {
        std::memcpy(dst, cur_, n);
        cur_ += n;
      }
      return true;
    }
    return readSlow(dst, n);
  }
  // read() with every byte complemented (255 - b), the form the files keep their texts in.
  bool readComplemented(void* dst, std::size_t n) {
    auto* out = static_cast<std::uint8_t*>(dst);
    if (!failed_ && n <= static_cast<std::size_t>(end_ - cur_)) {
      // One pass from the window; with the window in a local the compiler knows the output
      // cannot change it and uses wide operations.
      const std::uint8_t* from = cur_;
      for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<std::uint8_t>(~from[i]);
      }
      cur_ = from + n;
      return true;
    }
    if (!readSlow(dst, n)) {
      return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
      out[i] = static_cast<std::uint8_t>(~out[i]);
    }
    return true;
  }
  bool skip(std::uint64_t n) {
    if (!failed_ && n <= static_cast<std::uint64_t>(end_ - cur_)) {
      cur_ += n;
      return true;
    }
    return skipSlow(n);
  }
  // Back to the first byte; a failure stays recorded.
  bool rewind();
  // To a position not past the end (back to bytes already read, too). False, and the reader
  // failed, when the source cannot provide it.
  bool seek(std::uint64_t position);

  // Reads an n-byte (1 to 4) little-endian unsigned number.
  std::uint32_t readUnsigned(int n) {
    if (!failed_ && n >= 1 && n <= 4 && end_ - cur_ >= n) {
      std::uint32_t value = 0;
      for (int i = n - 1; i >= 0; --i) {
        value = (value << 8) | cur_[i];
      }
      cur_ += n;
      return value;
    }
    return readUnsignedSlow(n);
  }
  std::uint8_t u8() { return static_cast<std::uint8_t>(readUnsigned(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(readUnsigned(2)); }
  std::uint32_t u32() { return readUnsigned(4); }
  // A 4-byte two's complement value (-1 is FF FF FF FF).
  std::int32_t i32() { return static_cast<std::int32_t>(readUnsigned(4)); }
  // A flag byte: any non-zero byte is true.
  bool flag() { return u8() != 0; }

  // Where the texts read from this source are kept: their own allocations (no arena), or the
  // arena of the catalogue being read, which must outlive them.
  [[nodiscard]] TextArena* textArena() const { return textArena_; }
  void setTextArena(TextArena* arena) { textArena_ = arena; }

  // While set, texts are checked and passed over, and lists are checked without being kept:
  // a reader that only needs to know where a well-formed part ends.
  [[nodiscard]] bool checkingOnly() const { return checkingOnly_; }
  void setCheckingOnly(bool only) { checkingOnly_ = only; }

 protected:
  explicit BinaryReader(std::uint64_t size) : size_(size) {}
  // Makes bytes from offset (below the size) available through setWindow; false when the source
  // cannot provide them.
  virtual bool fill(std::uint64_t offset) = 0;
  // The bytes [begin, end) of the source, starting at offset; reading continues at begin.
  void setWindow(const std::uint8_t* begin, const std::uint8_t* end, std::uint64_t offset) {
    windowBegin_ = cur_ = begin;
    end_ = end;
    windowOffset_ = offset;
  }

 private:
  bool readSlow(void* dst, std::size_t n);
  bool skipSlow(std::uint64_t n);
  std::uint32_t readUnsignedSlow(int n);

  std::uint64_t size_;
  std::uint64_t windowOffset_ = 0;
  const std::uint8_t* windowBegin_ = nullptr;
  const std::uint8_t* cur_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  TextArena* textArena_ = nullptr;
  bool checkingOnly_ = false;
  bool failed_ = false;
};

// Reads from bytes held in memory; the bytes must outlive the reader.
class MemoryReader final : public BinaryReader {
 public:
  explicit MemoryReader(std::span<const std::uint8_t> bytes);

 protected:
  bool fill(std::uint64_t offset) override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// Reads a file through a buffer; the size is taken when the file is opened.
class FileReader final : public BinaryReader {
 public:
  // Opens the file; nothing when it cannot be opened for reading.
  static std::unique_ptr<FileReader> open(const std::filesystem::path& path);
  ~FileReader() override;

 protected:
  bool fill(std::uint64_t offset) override;

 private:
  FileReader(std::FILE* file, std::uint64_t size);
  std::FILE* file_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace velmora
