/*
 * Keeps a byte string as one tagged pointer word to a block made of a length header, the content
 * and two zero bytes, and builds, copies, searches and serializes such blocks. putLength and
 * newBlock lay out a fresh owned block, adopt swaps it in after freeing the old one, and release
 * frees only owned blocks, never arena ones. Each change builds the new block before the old one
 * is released, so a string can be assigned from or resized over its own content. read may place a
 * block in the reader's text arena, and data() copies such a block into an owned one before
 * handing out writable bytes.
 */
#include "core/base/tnstring.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/textarena.h"

namespace velmora {
namespace {

// Only the ASCII capitals A to Z are folded; bytes above 127, accented capitals among them, pass
// unchanged, so a case-insensitive find treats those as distinct.
constexpr char foldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Code page 1250 bytes of the Czech accented letters and their plain letters.
constexpr std::array<std::pair<std::uint8_t, char>, 30> kDiacritics = {{
    {0xE1, 'a'}, {0xE8, 'c'}, {0xEF, 'd'}, {0xE9, 'e'}, {0xEC, 'e'}, {0xED, 'i'},
    {0xF2, 'n'}, {0xF3, 'o'}, {0xF8, 'r'}, {0x9A, 's'}, {0x9D, 't'}, {0xFA, 'u'},
    {0xF9, 'u'}, {0xFD, 'y'}, {0x9E, 'z'}, {0xC1, 'A'}, {0xC8, 'C'}, {0xCF, 'D'},
    {0xC9, 'E'}, {0xCC, 'E'}, {0xCD, 'I'}, {0xD2, 'N'}, {0xD3, 'O'}, {0xD8, 'R'},
    {0x8A, 'S'}, {0x8D, 'T'}, {0xDA, 'U'}, {0xD9, 'U'}, {0xDD, 'Y'}, {0x8E, 'Z'},
}};

// Built at compile time: every byte maps to itself except the bytes listed in kDiacritics, which
// map to their plain letters; stripDiacritics indexes it by the unsigned byte.
constexpr std::array<char, 256> makePlainTable() {
  std::array<char, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = static_cast<char>(i);
  }
  for (const auto& [accented, plain] : kDiacritics) {
    table[accented] = plain;
  }
  return table;
}

constexpr std::array<char, 256> kPlain = makePlainTable();

}  // namespace

// A length below 255 takes one byte, so the content starts at block+1; 255 or more stores the
// marker 255 and then four length bytes in native order, so the content starts at block+5. Exactly
// 255 already needs the long form.
char* TNString::putLength(char* block, std::size_t length) {
  if (length < kLongLength) {
    block[0] = static_cast<char>(length);
    return block + 1;
  }
  block[0] = static_cast<char>(kLongLength);
  const auto stored = static_cast<std::uint32_t>(length);
  std::memcpy(block + 1, &stored, sizeof stored);
  return block + 1 + sizeof stored;
}

// For length 5 and keep 3, bytes 3 and 4 and both terminators are zeroed. source is only read, so
// it may point into the string's current block.
char* TNString::newBlock(std::size_t length, const char* source, std::size_t keep) {
  auto* block = static_cast<char*>(std::malloc(headerFor(length) + length + kTerminators));
  if (block == nullptr) {
    return nullptr;
  }
  char* content = putLength(block, length);
  if (keep > 0) {
    std::memcpy(content, source, keep);
  }
  std::memset(content + keep, 0, length - keep + kTerminators);
  return block;
}

void TNString::adopt(char* block, bool inArena) {
  release();
  block_ = reinterpret_cast<std::uintptr_t>(block) | (inArena ? kInArena : 0);
}

// Arena blocks belong to the arena, so only an owned block is freed; either way the string is
// empty afterwards.
void TNString::release() {
  if (block_ != 0 && !inArena()) {
    std::free(address());
  }
  block_ = 0;
}

TNString::TNString(std::string_view bytes) {
  assign(bytes);
}

TNString::TNString(const char* text) {
  assign(text);
}

TNString::TNString(const TNString& other) {
  assign(other.view());
}

TNString& TNString::operator=(const TNString& other) {
  assign(other);
  return *this;
}

TNString& TNString::operator=(TNString&& other) noexcept {
  if (this != &other) {
    release();
    block_ = other.block_;
    other.block_ = 0;
  }
  return *this;
}

bool TNString::resize(std::int32_t newLength) {
  if (newLength < 0) {
    return false;
  }
  if (newLength == 0) {
    release();
    return true;
  }
  if (static_cast<std::uint32_t>(newLength) > maxLengthFor(32)) {
    return false;
  }
  // min(new, old) bytes are copied before adopt frees the old block: growing from 3 to 6 keeps 3
  // bytes and zeroes 3, and shrinking from 6 to 3 keeps 3.
  const auto keep = static_cast<std::size_t>(std::min(newLength, length()));
  char* block = newBlock(static_cast<std::size_t>(newLength), c_str(), keep);
  if (block == nullptr) {
    return false;
  }
  adopt(block, false);
  return true;
}

bool TNString::assign(const char* text) {
  if (text == nullptr) {
    return false;
  }
  return assign(std::string_view(text));
}

bool TNString::assign(std::string_view bytes) {
  if (bytes.size() > maxLengthFor(32)) {
    return false;
  }
  if (bytes.empty()) {
    release();
    return true;
  }
  char* block = newBlock(bytes.size(), bytes.data(), bytes.size());
  if (block == nullptr) {
    return false;
  }
  adopt(block, false);
  return true;
}

void TNString::assign(const TNString& other) {
  if (this != &other) {
    (void)assign(other.view());
  }
}

char* TNString::data() {
  if (block_ == 0) {
    return nullptr;
  }
  if (inArena()) {
    // Arena texts are shared by nobody else but never written in place.
    char* own =
        newBlock(static_cast<std::size_t>(length()), c_str(), static_cast<std::size_t>(length()));
    if (own == nullptr) {
      return nullptr;
    }
    adopt(own, false);
  }
  return address() + header();
}

std::int32_t TNString::find(std::string_view needle, std::int32_t start, bool returnEnd,
                            bool caseSensitive, bool* found) const {
  if (found != nullptr) {
    *found = false;
  }
  const auto len = static_cast<std::size_t>(length());
  // A match must fit in the bytes from start on: for length 10 and start 8, a three-byte needle is
  // rejected because only 2 bytes remain. A miss and an empty needle both give 0, so only found
  // separates a miss from a match at position 0.
  if (needle.empty() || start < 0 || static_cast<std::size_t>(start) > len ||
      needle.size() > len - static_cast<std::size_t>(start)) {
    return 0;
  }
  const auto hay = view().substr(static_cast<std::size_t>(start));
  std::size_t at = std::string_view::npos;
  if (caseSensitive) {
    at = hay.find(needle);
  } else {
    const auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(),
                                [](char a, char b) { return foldAscii(a) == foldAscii(b); });
    if (it != hay.end()) {
      at = static_cast<std::size_t>(it - hay.begin());
    }
  }
  if (at == std::string_view::npos) {
    return 0;
  }
  if (found != nullptr) {
    *found = true;
  }
  // at counts from start, so start is added back: start 4 and a match 2 bytes further give 6, or 9
  // with returnEnd and a three-byte needle.
  const auto position = static_cast<std::size_t>(start) + at + (returnEnd ? needle.size() : 0);
  return static_cast<std::int32_t>(position);
}

void TNString::stripDiacritics() {
  char* content = data();
  for (std::int32_t i = 0; i < length(); ++i) {
    content[i] = kPlain[static_cast<std::uint8_t>(content[i])];
  }
}

bool TNString::read(BinaryReader& in, bool prefixed, int prefixBits, bool complement,
                    std::int32_t fixedLength) {
  std::uint32_t count = 0;
  if (prefixed) {
    if (maxLengthFor(prefixBits) == 0) {
      in.fail();
      return false;
    }
    count = in.readUnsigned(prefixBits / 8);
  } else {
    if (fixedLength < 0) {
      in.fail();
      return false;
    }
    count = static_cast<std::uint32_t>(fixedLength);
  }
  // The length is checked against the bytes left before anything is allocated, so a damaged length
  // cannot ask for a huge block.
  if (!in.ok() || count > in.remaining() || count > maxLengthFor(32)) {
    in.fail();
    return false;
  }
  if (count == 0 || in.checkingOnly()) {
    release();
    return in.skip(count);
  }
  const std::size_t length = count;
  const std::size_t blockSize = headerFor(length) + length + kTerminators;
  TextArena* arena = in.textArena();
  char* block =
      arena != nullptr ? arena->allocate(blockSize) : static_cast<char*>(std::malloc(blockSize));
  if (block == nullptr) {
    in.fail();
    return false;
  }
  char* content = putLength(block, length);
  const bool complete =
      complement ? in.readComplemented(content, length) : in.read(content, length);
  content[length] = '\0';
  content[length + 1] = '\0';
  // The block is adopted before the outcome is checked, so on a short read release frees an owned
  // block, leaves an arena block to its arena, and the string ends up empty.
  adopt(block, arena != nullptr);
  if (!complete) {
    release();
    return false;
  }
  return true;
}

bool TNString::write(BinaryWriter& out, bool prefixed, int prefixBits, bool forceFull,
                     bool complement, std::int32_t lengthLimit) const {
  auto count = static_cast<std::uint32_t>(length());
  if (prefixed) {
    // A limit cuts the text only when there is a prefix: length 300 with limit 200 writes 200
    // bytes. Under an 8-bit prefix, length 300 without a limit is refused because 255 is the most
    // it can hold.
    if (!forceFull && lengthLimit >= 1 && static_cast<std::uint32_t>(lengthLimit) <= count) {
      count = static_cast<std::uint32_t>(lengthLimit);
    }
    if (maxLengthFor(prefixBits) == 0 || count > maxLengthFor(prefixBits)) {
      out.fail();
      return false;
    }
    out.writeUnsigned(count, prefixBits / 8);
  }
  if (count == 0) {
    return out.ok();
  }
  return complement ? out.writeComplemented(c_str(), count) : out.write(c_str(), count);
}

}  // namespace velmora
