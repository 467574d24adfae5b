#pragma once

#include "core/catalogue/lookuplist.h"

namespace velmora {

using TNMediaVideoJednyTitulky = TNLookupEntry;

// Subtitle languages; video records keep their ids in `Titulky`. The built-in names are sorted.
class TNMediaVideoTitulky final : public TNLookupList {
 public:
  TNMediaVideoTitulky();

  [[nodiscard]] bool copyFrom(const TNMediaVideoTitulky& other) { return copyFromList(other); }
};

}  // namespace velmora
