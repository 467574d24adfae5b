#pragma once

#include "core/catalogue/mediavideomedium.h"
#include "core/catalogue/sublist.h"

namespace velmora {

// The physical media of a film.
using TNMediaVideoMedia = SubList<TNMediaVideoMedium>;

}  // namespace velmora
