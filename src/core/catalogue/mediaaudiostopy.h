#pragma once

#include "core/catalogue/mediaaudiostopa.h"
#include "core/catalogue/sublist.h"

namespace velmora {

// The tracks of one audio medium.
using TNMediaAudioStopy = SubList<TNMediaAudioStopa>;

}  // namespace velmora
