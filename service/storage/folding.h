#pragma once

#include <string>
#include <string_view>
#include <vector>

// How titles are compared: case and diacritics folded away ("Čtení" and "cteni" are one word),
// punctuation a word break, the words in any order.
namespace velmora::service {

// The folded words of a UTF-8 text: runs of the letters a-z and digits, in their order. At most
// kMostWords words of at most kLongestWord letters are kept.
std::vector<std::string> foldedWords(std::string_view utf8);

inline constexpr std::size_t kMostWords = 16;
inline constexpr std::size_t kLongestWord = 64;

// The folded words joined by blanks.
std::string foldedText(std::string_view utf8);

// The key of a title: its three looked-up fields folded, so that uploads of the same title
// spelled with other case or accents meet.
std::string titleKey(std::string_view nazev, std::string_view puvodniNazev,
                     std::string_view interpret);

}  // namespace velmora::service
