#include "protocol/answer.h"

#include <limits>

namespace velmora::online {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value's number: digits only, saturated rather than wrapped for absurd lengths.
std::int32_t numberOf(std::string_view digits) {
  std::int64_t value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) {
      return std::numeric_limits<std::int32_t>::max();
    }
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::vector<AnswerItem> parseAnswer(std::string_view answer) {
  std::vector<AnswerItem> items;
  if (answer.size() < 5) {
    return items;
  }
  std::size_t pos = 0;
  while (pos < answer.size()) {
    const std::size_t open = answer.find('[', pos);
    if (open == std::string_view::npos) {
      break;
    }
    const std::size_t colon = answer.find(':', open + 1);
    if (colon == std::string_view::npos) {
      // No name can end here or at any later bracket.
      break;
    }
    if (colon + 1 < answer.size() && answer[colon + 1] == ']') {
      // [A:] closes at once: an item with an empty value.
      items.push_back({std::string(answer.substr(open + 1, colon - open - 1)), {}, 0});
      pos = colon + 2;
      continue;
    }
    // The value ends at the first "]" directly after a ":" that no backslash escapes.
    std::size_t end = std::string_view::npos;
    bool escaped = false;
    bool digitsOnly = true;
    for (std::size_t i = colon + 1; i < answer.size(); ++i) {
      const char c = answer[i];
      if (escaped) {
        escaped = false;
        digitsOnly = false;
        continue;
      }
      if (c == '\\') {
        escaped = true;
        digitsOnly = false;
        continue;
      }
      if (c == ':' && i + 1 < answer.size() && answer[i + 1] == ']') {
        end = i;
        break;
      }
      if (!isDigit(c)) {
        digitsOnly = false;
      }
    }
    if (end == std::string_view::npos) {
      // The item never closes: it is dropped, and so is everything after it.
      break;
    }
    const std::string_view raw = answer.substr(colon + 1, end - colon - 1);
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size()) {
        ++i;
      }
      value.push_back(raw[i]);
    }
    items.push_back({std::string(answer.substr(open + 1, colon - open - 1)), std::move(value),
                     digitsOnly ? numberOf(raw) : 0});
    pos = end + 2;
  }
  return items;
}

std::string escapeValue(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size() + value.size() / 8);
  for (const char c : value) {
    if (c == '\\' || c == ':' || c == ']') {
      escaped.push_back('\\');
    }
    escaped.push_back(c);
  }
  return escaped;
}

void appendItem(std::string& answer, std::string_view name, std::string_view value) {
  answer += '[';
  answer += name;
  answer += ':';
  answer += escapeValue(value);
  answer += ":]";
}

void appendItem(std::string& answer, std::string_view name, std::int64_t number) {
  appendItem(answer, name, std::string_view(std::to_string(number)));
}

}  // namespace velmora::online
