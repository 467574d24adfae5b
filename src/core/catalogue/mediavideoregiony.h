#pragma once

#include "core/catalogue/lookuplist.h"

namespace velmora {

using TNMediaVideoRegion = TNLookupEntry;

// Video regions; video records keep their ids in `Regiony`.
class TNMediaVideoRegiony final : public TNLookupList {
 public:
  TNMediaVideoRegiony();

  [[nodiscard]] bool copyFrom(const TNMediaVideoRegiony& other) { return copyFromList(other); }
};

}  // namespace velmora
