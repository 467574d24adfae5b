#pragma once

#include "core/catalogue/lookuplist.h"

namespace velmora {

using TNMediaJednaKategorie = TNLookupEntry;

// Catalogue-wide categories; records keep their ids in `Kategorie`. The built-in names are sorted.
class TNMediaKategorie final : public TNLookupList {
 public:
  TNMediaKategorie();

  [[nodiscard]] bool copyFrom(const TNMediaKategorie& other) { return copyFromList(other); }
};

}  // namespace velmora
