#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/base/tnstring.h"
#include "core/catalogue/mediaitem.h"
#include "core/catalogue/recordspan.h"

namespace velmora::test {

// Code page 1250 bytes of a UTF-8 text.
TNString cp(std::string_view utf8);

// Records as the catalogue keeps them, with identifiers from 1 in the order added.
struct TestCatalogue {
  TNMediaItem& add(std::int32_t kind, std::string_view titleUtf8 = {});
  [[nodiscard]] RecordSpan span() const { return records; }
  TNMediaItem& operator[](std::size_t position) { return *records[position]; }

  std::vector<std::unique_ptr<TNMediaItem>> records;
  std::int32_t nextId = 1;
};

}  // namespace velmora::test
