#include "core/base/tnstring.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"

namespace velmora {
namespace {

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

TNString::TNString() = default;

TNString::TNString(std::string_view bytes) : TNString() {
  assign(bytes);
}

TNString::TNString(const char* text) : TNString() {
  assign(text);
}

bool TNString::resize(std::int32_t newLength) {
  if (newLength < 0) {
    return false;
  }
  try {
    if (newLength == 0) {
      std::vector<char>().swap(data_);
      return true;
    }
    const auto keep = static_cast<std::size_t>(std::min(newLength, length()));
    std::vector<char> grown(static_cast<std::size_t>(newLength) + 2, '\0');
    if (keep > 0) {
      std::memcpy(grown.data(), data_.data(), keep);
    }
    data_.swap(grown);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

bool TNString::assign(const char* text) {
  if (text == nullptr) {
    return false;
  }
  return assign(std::string_view(text));
}

bool TNString::assign(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX - 2)) {
    return false;
  }
  if (bytes.empty()) {
    std::vector<char>().swap(data_);
    return true;
  }
  try {
    std::vector<char> copy;
    copy.reserve(bytes.size() + 2);
    copy.assign(bytes.begin(), bytes.end());
    copy.push_back('\0');
    copy.push_back('\0');
    data_.swap(copy);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TNString::assign(const TNString& other) {
  if (this != &other) {
    data_ = other.data_;
  }
}

void TNString::clear() {
  std::vector<char>().swap(data_);
  tag = 0;
  found = 0;
}

std::int32_t TNString::find(std::string_view needle, std::int32_t start, bool returnEnd,
                            bool caseSensitive) {
  found = 0;
  const auto len = static_cast<std::size_t>(length());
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
  found = 1;
  const auto position = static_cast<std::size_t>(start) + at + (returnEnd ? needle.size() : 0);
  return static_cast<std::int32_t>(position);
}

void TNString::stripDiacritics() {
  for (std::int32_t i = 0; i < length(); ++i) {
    auto& c = data_[static_cast<std::size_t>(i)];
    c = kPlain[static_cast<std::uint8_t>(c)];
  }
}

std::uint32_t TNString::maxLengthFor(int prefixBits) {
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
  if (!in.ok() || count > in.remaining() || count > maxLengthFor(32)) {
    in.fail();
    return false;
  }
  if (!resize(static_cast<std::int32_t>(count))) {
    return false;
  }
  if (!in.read(data_.data(), count)) {
    return false;
  }
  if (complement) {
    for (std::uint32_t i = 0; i < count; ++i) {
      data_[i] = static_cast<char>(~data_[i]);
    }
  }
  return true;
}

bool TNString::write(BinaryWriter& out, bool prefixed, int prefixBits, bool forceFull,
                     bool complement, std::int32_t lengthLimit) const {
  auto count = static_cast<std::uint32_t>(length());
  if (prefixed) {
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
  if (!complement) {
    return out.write(data_.data(), count);
  }
  std::vector<char> flipped(data_.begin(), data_.begin() + count);
  for (auto& c : flipped) {
    c = static_cast<char>(~c);
  }
  return out.write(flipped.data(), count);
}

}  // namespace velmora
