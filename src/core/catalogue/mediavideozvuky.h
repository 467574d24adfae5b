#pragma once

#include "core/catalogue/lookuplist.h"

namespace velmora {

using TNMediaVideoZvuk = TNLookupEntry;

// Sound tracks of films; video records keep their ids in `Zvuky`.
class TNMediaVideoZvuky final : public TNLookupList {
 public:
  TNMediaVideoZvuky();

  [[nodiscard]] bool copyFrom(const TNMediaVideoZvuky& other) { return copyFromList(other); }
};

}  // namespace velmora
