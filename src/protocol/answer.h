#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The answer syntax of the web service: bracketed items [name:value:] in any text. The program
// reads them; the service writes them, escaping what would end a value early.
namespace velmora::online {

// One item of an answer.
struct AnswerItem {
  std::string name;
  std::string text;         // the value with its escapes removed
  std::int32_t number = 0;  // the value when it is digits only (empty gives 0), otherwise 0
};

// Reads every [name:value:] item of an answer in order; text outside items is ignored, an item
// whose closing ":]" is missing is dropped with everything after it.
std::vector<AnswerItem> parseAnswer(std::string_view answer);

// The value with a backslash before every "\", ":" and "]", so that any bytes come back as they
// were, whatever the reader takes for the end of an item.
std::string escapeValue(std::string_view value);

// Appends [name:value:] with the value escaped. Names are the protocol's own words: no colon.
void appendItem(std::string& answer, std::string_view name, std::string_view value);
// Appends a number; only a number of 0 or more reads back as a number.
void appendItem(std::string& answer, std::string_view name, std::int64_t number);

}  // namespace velmora::online
