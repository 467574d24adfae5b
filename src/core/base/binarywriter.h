#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora {

// A little-endian writer. The first failed write fails the writer for good; callers check ok()
// once at the end instead of after every field.
class BinaryWriter {
 public:
  BinaryWriter(const BinaryWriter&) = delete;
  BinaryWriter& operator=(const BinaryWriter&) = delete;
  virtual ~BinaryWriter() = default;

  [[nodiscard]] bool ok() const { return !failed_; }
  // Marks the output as unusable; used by format writers that refuse a value.
  void fail() { failed_ = true; }

  bool write(const void* src, std::size_t n);
  // write() with every byte complemented (255 - b), the form the files keep their texts in.
  bool writeComplemented(const void* src, std::size_t n);
  // Writes the low n bytes (1 to 4) of value, least significant first.
  bool writeUnsigned(std::uint32_t value, int n);
  bool u8(std::uint8_t v) { return writeUnsigned(v, 1); }
  bool u16(std::uint16_t v) { return writeUnsigned(v, 2); }
  bool u32(std::uint32_t v) { return writeUnsigned(v, 4); }
  bool i32(std::int32_t v) { return writeUnsigned(static_cast<std::uint32_t>(v), 4); }
  bool flag(bool v) { return u8(v ? 1 : 0); }

 protected:
  BinaryWriter() = default;
  virtual bool writeRaw(const void* src, std::size_t n) = 0;

 private:
  bool failed_ = false;
};

// Collects the bytes in memory.
class MemoryWriter final : public BinaryWriter {
 public:
  MemoryWriter() = default;
  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 protected:
  bool writeRaw(const void* src, std::size_t n) override;

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace velmora
