#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace velmora {

class BinaryReader;
class BinaryWriter;
class TextArena;

// A byte string: code page 1250 text, or binary data such as a cover thumbnail. The content is
// always followed by two zero bytes, so c_str() is a terminated text.
//
// A catalogue holds millions of texts, most of them short or empty, so a string is one pointer:
// nothing for an empty string, otherwise a block holding the length, the content and the two
// zero bytes. The block is the string's own, or lies in the TextArena the catalogue file was
// read into; a string that changes takes a block of its own first, and a copy always gets one.
// A string moved from is empty.
class TNString {
 public:
  TNString() = default;
  TNString(std::string_view bytes);  // NOLINT(google-explicit-constructor): texts read naturally
  TNString(const char* text);        // NOLINT(google-explicit-constructor)
  TNString(const TNString& other);
  TNString(TNString&& other) noexcept : block_(other.block_) { other.block_ = 0; }
  TNString& operator=(const TNString& other);
  TNString& operator=(TNString&& other) noexcept;
  ~TNString() { release(); }

  // New content length; the first bytes are kept, new bytes are zero. False for a negative
  // length or when memory runs out (the string is then unchanged).
  [[nodiscard]] bool resize(std::int32_t newLength);
  // Copies a terminated text; a null text leaves the string unchanged and returns false.
  bool assign(const char* text);
  bool assign(std::string_view bytes);
  void assign(const TNString& other);
  // Frees the content: length 0.
  void clear() { release(); }

  // Finds needle from start. Returns the match's start (or the position just after it when
  // returnEnd is set), 0 when not found; found, when given, tells which. Without caseSensitive
  // only the ASCII letters are folded; accented letters must match exactly.
  std::int32_t find(std::string_view needle, std::int32_t start, bool returnEnd, bool caseSensitive,
                    bool* found = nullptr) const;
  // Replaces each Czech accented letter by its plain ASCII letter, in place.
  void stripDiacritics();

  // Reads a text: its length from a prefix of prefixBits (8, 16, 24 or 32) bits or the given
  // fixed length, then the bytes, complemented when asked. Fails (and fails the reader) when the
  // length is more than the rest of the source holds. A source with a text arena keeps the text
  // there.
  [[nodiscard]] bool read(BinaryReader& in, bool prefixed, int prefixBits, bool complement,
                          std::int32_t fixedLength = 0);
  // Writes the text with an optional length prefix, the bytes complemented when asked. With a
  // prefix, a lengthLimit between 1 and the length cuts the text unless forceFull is set. A
  // length that its prefix cannot express is refused: nothing is written and the writer fails.
  [[nodiscard]] bool write(BinaryWriter& out, bool prefixed, int prefixBits, bool forceFull,
                           bool complement, std::int32_t lengthLimit = 0) const;

  // The usual form of the files: prefixed and complemented.
  [[nodiscard]] bool readText(BinaryReader& in, int prefixBits) {
    return read(in, true, prefixBits, true);
  }
  [[nodiscard]] bool writeText(BinaryWriter& out, int prefixBits) const {
    return write(out, true, prefixBits, false, true);
  }

  // The longest length a prefix of that many bits can express (0 for an unknown width).
  static constexpr std::uint32_t maxLengthFor(int prefixBits) {
    switch (prefixBits) {
      case 8:
        return 0xFFu;
      case 16:
        return 0xFFFFu;
      case 24:
        return 0xFFFFFFu;
      case 32:
        return static_cast<std::uint32_t>(INT32_MAX - 2);
      default:
        return 0;
    }
  }

  [[nodiscard]] std::int32_t length() const {
    if (block_ == 0) {
      return 0;
    }
    const char* block = address();
    const auto shortLength = static_cast<std::uint8_t>(block[0]);
    if (shortLength != kLongLength) {
      return shortLength;
    }
    std::uint32_t stored = 0;
    std::memcpy(&stored, block + 1, sizeof stored);
    return static_cast<std::int32_t>(stored);
  }
  [[nodiscard]] bool empty() const { return block_ == 0; }
  [[nodiscard]] const char* c_str() const { return block_ == 0 ? "" : address() + header(); }
  // The content bytes for writing in place (after resize); null for an empty string. The string
  // takes a block of its own first.
  [[nodiscard]] char* data();
  [[nodiscard]] std::string_view view() const {
    return block_ == 0 ? std::string_view()
                       : std::string_view(address() + header(), static_cast<std::size_t>(length()));
  }
  [[nodiscard]] std::string str() const { return std::string(view()); }
  // The byte at i, or 0 at and beyond the end (the terminators).
  [[nodiscard]] std::uint8_t at(std::int32_t i) const {
    return i >= 0 && i < length() ? static_cast<std::uint8_t>(c_str()[i]) : 0;
  }
  // Whether the content lies in a text arena rather than in a block of the string's own.
  [[nodiscard]] bool inArena() const { return (block_ & kInArena) != 0; }

  friend bool operator==(const TNString& a, const TNString& b) { return a.view() == b.view(); }

 private:
  // A block: the length, the content, two zero bytes. Most texts are short: a length below 255
  // takes one byte; 255 there says that four bytes of length follow.
  static constexpr std::uint8_t kLongLength = 0xFF;
  static constexpr std::size_t kTerminators = 2;
  [[nodiscard]] static std::size_t headerFor(std::size_t length) {
    return length < kLongLength ? 1 : 5;
  }
  [[nodiscard]] std::size_t header() const {
    return static_cast<std::uint8_t>(address()[0]) != kLongLength ? 1 : 5;
  }
  // Writes the length at the block's start; returns where the content goes.
  static char* putLength(char* block, std::size_t length);
  // Blocks start on even addresses, so the lowest bit tells an arena block.
  static constexpr std::uintptr_t kInArena = 1;

  [[nodiscard]] char* address() const {
    return reinterpret_cast<char*>(block_ & ~kInArena);  // NOLINT(performance-no-int-to-ptr)
  }
  // A block of the string's own holding length bytes, the first `keep` of them copied from
  // source and the rest zero; nullptr when memory runs out.
  static char* newBlock(std::size_t length, const char* source, std::size_t keep);
  void adopt(char* block, bool inArena);
  void release();

  std::uintptr_t block_ = 0;
};

}  // namespace velmora
