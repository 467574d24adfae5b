#pragma once

#include "core/catalogue/lookuplist.h"

namespace velmora {

using TNMediaKeyWord = TNLookupEntry;

// Catalogue-wide keywords; records keep their ids in `Keywords`. There are no built-in keywords.
class TNMediaKeyWords final : public TNLookupList {
 public:
  TNMediaKeyWords();

  [[nodiscard]] bool copyFrom(const TNMediaKeyWords& other) { return copyFromList(other); }
};

}  // namespace velmora
