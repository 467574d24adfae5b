// The parser of the web service's answers on arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/online/webdata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const velmora::online::TNWebData parsed = velmora::online::TNWebData::parse(answer);
  // Every item came out of the answer: a name and a value never add up to more than it holds.
  std::size_t total = 0;
  for (const auto& item : parsed.items()) {
    total += static_cast<std::size_t>(item.name.length() + item.text.length()) + 3;
    if (item.number < 0) {
      __builtin_trap();
    }
  }
  if (total > size) {
    __builtin_trap();
  }
  return 0;
}
