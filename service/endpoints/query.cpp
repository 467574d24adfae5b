/*
 * Turns a raw query string into a map of decoded key/value pairs, and refuses the whole query at
 * the first bad pair. decode splits on '&', checks the raw bytes, URL-decodes the key and the
 * value, then checks the decoded bytes against the code page. text and number read the finished
 * map.
 */
#include "endpoints/query.h"

#include <charconv>

#include "protocol/cp1250.h"
#include "protocol/urlencoding.h"

namespace velmora::service {
namespace {

// What an encoder may leave unencoded in a query: visible ASCII.
bool rawByteAllowed(char c) {
  // Space, control bytes and every byte from 0x7F up fail whether char is signed or not, so such
  // bytes must arrive as %XX.
  return c > 0x20 && c < 0x7F;
}

// Text of the program: the code page's characters, line breaks and tabs; no other control.
bool isText(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F ||
        !cp1250::isDefined(byte)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Query> Query::decode(std::string_view raw, QueryProblem* problem) {
  const auto fail = [&](QueryProblem why) -> std::optional<Query> {
    if (problem != nullptr) {
      *problem = why;
    }
    return std::nullopt;
  };
  Query query;
  // Counts only non-empty pairs, so "a=1&&b" is two pairs, and the 129th non-empty pair refuses
  // the query.
  std::size_t pairs = 0;
  while (!raw.empty()) {
    const std::size_t end = raw.find('&');
    const std::string_view pair = raw.substr(0, end);
    raw.remove_prefix(end == std::string_view::npos ? raw.size() : end + 1);
    if (pair.empty()) {
      continue;
    }
    if (++pairs > kMostPairs) {
      return fail(QueryProblem::Malformed);
    }
    for (const char c : pair) {
      if (!rawByteAllowed(c)) {
        return fail(QueryProblem::Malformed);
      }
    }
    // A pair without '=' gives the whole pair as the key and an empty value, so "b" becomes b="".
    const std::size_t equals = pair.find('=');
    const std::optional<std::string> key = online::urlDecode(pair.substr(0, equals));
    const std::optional<std::string> value = online::urlDecode(
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
    if (!key || !value) {
      return fail(QueryProblem::Malformed);
    }
    // Checked after decoding, so %0B passes the raw test but fails here as NotText.
    if (!isText(*key) || !isText(*value)) {
      return fail(QueryProblem::NotText);
    }
    query.values_.emplace(*key, *value);  // a repeated key keeps its first value
  }
  if (problem != nullptr) {
    *problem = QueryProblem::None;
  }
  return query;
}

std::optional<std::string_view> Query::text(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    return std::nullopt;
  }
  return std::string_view(found->second);
}

std::optional<std::int64_t> Query::number(std::string_view key, bool* valid) const {
  *valid = true;
  const std::optional<std::string_view> value = text(key);
  if (!value) {
    return std::nullopt;
  }
  std::int64_t number = 0;
  const char* begin = value->data();
  const char* end = begin + value->size();
  const auto [stop, error] = std::from_chars(begin, end, number);
  // Empty values, values over 19 characters and trailing characters are refused: for "12x"
  // from_chars stops at 'x', so stop != end and valid is false.
  if (value->empty() || value->size() > 19 || error != std::errc() || stop != end) {
    *valid = false;
    return std::nullopt;
  }
  return number;
}

}  // namespace velmora::service
