#pragma once

#include "core/catalogue/mediavideopostava.h"
#include "core/catalogue/sublist.h"

namespace velmora {

// The cast and crew of a film.
using TNMediaVideoPostavy = SubList<TNMediaVideoPostava>;

}  // namespace velmora
