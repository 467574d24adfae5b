#pragma once

#include "core/catalogue/mediavideostopa.h"
#include "core/catalogue/sublist.h"

namespace velmora {

// The tracks of one video medium.
using TNMediaVideoStopy = SubList<TNMediaVideoStopa>;

}  // namespace velmora
