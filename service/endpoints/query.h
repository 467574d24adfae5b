#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The request decoder: the query of a request as the program writes it, key=value pairs joined
// by "&", each URL-encoded code page 1250.
namespace velmora::service {

enum class QueryProblem {
  None,
  Malformed,  // a "%" without two hex digits, a byte no encoder writes, too many pairs
  NotText,    // a value holds a control character or a byte the code page leaves undefined
};

class Query {
 public:
  static constexpr std::size_t kMostPairs = 128;

  // Decodes a raw query (without "?"). The first value of a key counts (the fill sends idinst
  // twice). Nothing is returned when the query is damaged; problem says how.
  static std::optional<Query> decode(std::string_view raw, QueryProblem* problem = nullptr);

  // The value of a key, code page 1250 bytes; nothing when the key is absent.
  [[nodiscard]] std::optional<std::string_view> text(std::string_view key) const;
  // A decimal number (a "-" may lead); nothing when absent; `valid` false when present but no
  // number.
  [[nodiscard]] std::optional<std::int64_t> number(std::string_view key, bool* valid) const;
  [[nodiscard]] bool has(std::string_view key) const { return values_.contains(key); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace velmora::service
