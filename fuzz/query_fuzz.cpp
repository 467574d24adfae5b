// The service's request decoder on arbitrary bytes: a query is either refused or every value
// it gives is text of the program's code page.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "endpoints/query.h"
#include "protocol/cp1250.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  velmora::service::QueryProblem problem = velmora::service::QueryProblem::None;
  const auto query = velmora::service::Query::decode(raw, &problem);
  if (!query) {
    if (problem == velmora::service::QueryProblem::None) {
      __builtin_trap();
    }
    return 0;
  }
  for (const char* key : {"idinst", "Nazev", "zprava", "soubor", "a", ""}) {
    if (const auto value = query->text(key)) {
      if (value->size() > size) {
        __builtin_trap();
      }
      for (const char c : *value) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (!velmora::cp1250::isDefined(byte) ||
            (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n')) {
          __builtin_trap();
        }
      }
    }
    bool valid = true;
    (void)query->number(key, &valid);
  }
  return 0;
}
