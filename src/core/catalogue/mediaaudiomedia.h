#pragma once

#include "core/catalogue/mediaaudiomedium.h"
#include "core/catalogue/sublist.h"

namespace velmora {

// The physical media of an album.
using TNMediaAudioMedia = SubList<TNMediaAudioMedium>;

}  // namespace velmora
