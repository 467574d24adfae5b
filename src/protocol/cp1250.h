#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Code page 1250 is the only encoding of the program's stored texts; Unicode (UTF-8) is what the
// user interface and exports speak. Every conversion between the two goes through here.
namespace velmora::cp1250 {

// The Unicode code point of a byte. Bytes the code page leaves undefined map to the C1 control
// with the same number, so that every byte survives a round trip.
char32_t toUnicode(std::uint8_t byte);

// Whether the code page gives the byte a character: 0x81, 0x83, 0x88, 0x90 and 0x98 are holes.
bool isDefined(std::uint8_t byte);

// The byte for a code point, or nothing when the code page cannot hold it.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

std::string toUtf8(std::string_view bytes);

struct Encoded {
  std::string bytes;
  // Characters the code page cannot hold (and malformed UTF-8 sequences); each was replaced by
  // the replacement byte so the caller can tell the user what changed.
  std::size_t unmappable = 0;
};

Encoded fromUtf8(std::string_view utf8, char replacement = '?');

}  // namespace velmora::cp1250
