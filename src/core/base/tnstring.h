#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class BinaryReader;
class BinaryWriter;

// An owned byte string: code page 1250 text, or binary data such as a cover thumbnail. A non-empty
// buffer always holds two zero bytes after the content, so c_str() is a terminated text. An empty
// string owns no buffer at all (a catalogue holds millions of empty fields), and a string moved
// from is an empty string.
class TNString {
 public:
  TNString();
  TNString(std::string_view bytes);  // NOLINT(google-explicit-constructor): texts read naturally
  TNString(const char* text);        // NOLINT(google-explicit-constructor)

  // New content length; the first bytes are kept, new bytes are zero. False for a negative
  // length or when memory runs out (the string is then unchanged).
  [[nodiscard]] bool resize(std::int32_t newLength);
  // Copies a terminated text; a null text leaves the string unchanged and returns false.
  bool assign(const char* text);
  bool assign(std::string_view bytes);
  void assign(const TNString& other);
  // Frees the buffer: length 0, tag 0, found 0.
  void clear();

  // Finds needle from start. Sets found and returns the match's start (or the position just
  // after it when returnEnd is set); 0 when not found. Without caseSensitive only the ASCII
  // letters are folded; accented letters must match exactly.
  std::int32_t find(std::string_view needle, std::int32_t start, bool returnEnd,
                    bool caseSensitive);
  // Replaces each Czech accented letter by its plain ASCII letter, in place.
  void stripDiacritics();

  // Reads a text: its length from a prefix of prefixBits (8, 16, 24 or 32) bits or the given
  // fixed length, then the bytes, complemented when asked. Fails (and fails the reader) when the
  // length is more than the rest of the source holds.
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
  static std::uint32_t maxLengthFor(int prefixBits);

  [[nodiscard]] std::int32_t length() const {
    return data_.empty() ? 0 : static_cast<std::int32_t>(data_.size()) - 2;
  }
  [[nodiscard]] bool empty() const { return length() == 0; }
  [[nodiscard]] const char* c_str() const { return data_.empty() ? "" : data_.data(); }
  // The content bytes for writing in place (after resize); null for an empty string.
  [[nodiscard]] char* data() { return data_.data(); }
  [[nodiscard]] std::string_view view() const {
    return {data_.data(), static_cast<std::size_t>(length())};
  }
  [[nodiscard]] std::string str() const { return std::string(view()); }
  // The byte at i, or 0 at and beyond the end (the terminators).
  [[nodiscard]] std::uint8_t at(std::int32_t i) const {
    return i >= 0 && i < length() ? static_cast<std::uint8_t>(data_[static_cast<std::size_t>(i)])
                                  : 0;
  }

  friend bool operator==(const TNString& a, const TNString& b) { return a.view() == b.view(); }

  std::uint32_t tag = 0;
  std::uint8_t found = 0;

 private:
  std::vector<char> data_;
};

}  // namespace velmora
