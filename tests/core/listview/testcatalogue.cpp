#include "testcatalogue.h"

#include <stdexcept>

#include "protocol/cp1250.h"

namespace velmora::test {

TNString cp(std::string_view utf8) {
  return TNString(cp1250::fromUtf8(utf8).bytes);
}

TNMediaItem& TestCatalogue::add(std::int32_t kind, std::string_view titleUtf8) {
  auto record = std::make_unique<TNMediaItem>();
  record->ID = nextId++;
  if (!record->setKind(kind)) {
    throw std::runtime_error("kind refused");
  }
  record->Nazev = cp(titleUtf8);
  records.push_back(std::move(record));
  return *records.back();
}

}  // namespace velmora::test
