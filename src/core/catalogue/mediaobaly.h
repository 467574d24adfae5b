#pragma once

#include "core/catalogue/mediaobal.h"
#include "core/catalogue/sublist.h"

namespace velmora {

// The covers and photographs of a record. Removing a cover here leaves its picture file alone;
// deleting the file is the covers folder's business.
using TNMediaObaly = SubList<TNMediaObal>;

}  // namespace velmora
