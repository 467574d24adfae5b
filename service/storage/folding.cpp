#include "storage/folding.h"

#include <array>

#include "protocol/cp1250.h"

namespace velmora::service {
namespace {

// The plain lower-case letter of each byte of code page 1250, or 0 for a word break.
constexpr std::array<char, 256> makeFolding() {
  std::array<char, 256> table{};
  for (int b = '0'; b <= '9'; ++b) {
    table[static_cast<std::size_t>(b)] = static_cast<char>(b);
  }
  for (int b = 'a'; b <= 'z'; ++b) {
    table[static_cast<std::size_t>(b)] = static_cast<char>(b);
    table[static_cast<std::size_t>(b - 32)] = static_cast<char>(b);
  }
  // Š Ś Ť Ž Ź and š ś ť ž ź
  constexpr std::pair<unsigned char, char> kHigh[] = {
      {0x8A, 's'}, {0x8C, 's'}, {0x8D, 't'}, {0x8E, 'z'}, {0x8F, 'z'}, {0x9A, 's'}, {0x9C, 's'},
      {0x9D, 't'}, {0x9E, 'z'}, {0x9F, 'z'}, {0xA3, 'l'}, {0xA5, 'a'}, {0xAA, 's'}, {0xAF, 'z'},
      {0xB3, 'l'}, {0xB9, 'a'}, {0xBA, 's'}, {0xBC, 'l'}, {0xBE, 'l'}, {0xBF, 'z'},
  };
  for (const auto& [byte, letter] : kHigh) {
    table[byte] = letter;
  }
  // Ŕ Á Â Ă Ä Ĺ Ć Ç Č É Ę Ë Ě Í Î Ď Đ Ń Ň Ó Ô Ő Ö × Ř Ů Ú Ű Ü Ý Ţ ß, the small ones 0x20 above.
  constexpr char kLetters[] = "raaaalccceeeeiiddnnoooo\0ruuuuyts";
  for (std::size_t i = 0; i + 1 < sizeof kLetters; ++i) {
    table[0xC0 + i] = kLetters[i];
    if (i != 0x1F) {
      table[0xE0 + i] = kLetters[i];
    }
  }
  return table;
}

constexpr std::array<char, 256> kFolding = makeFolding();

}  // namespace

std::vector<std::string> foldedWords(std::string_view utf8) {
  const std::string bytes = cp1250::fromUtf8(utf8, ' ').bytes;
  std::vector<std::string> words;
  std::string word;
  const auto finish = [&] {
    if (!word.empty() && words.size() < kMostWords) {
      words.push_back(word.substr(0, kLongestWord));
    }
    word.clear();
  };
  for (const char c : bytes) {
    const char folded = kFolding[static_cast<unsigned char>(c)];
    if (folded == 0) {
      finish();
    } else {
      word += folded;
    }
  }
  finish();
  return words;
}

std::string foldedText(std::string_view utf8) {
  std::string text;
  for (const std::string& word : foldedWords(utf8)) {
    if (!text.empty()) {
      text += ' ';
    }
    text += word;
  }
  return text;
}

std::string titleKey(std::string_view nazev, std::string_view puvodniNazev,
                     std::string_view interpret) {
  return foldedText(nazev) + "|" + foldedText(puvodniNazev) + "|" + foldedText(interpret);
}

}  // namespace velmora::service
