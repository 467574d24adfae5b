#pragma once

#include "core/catalogue/mediaknihakapitola.h"
#include "core/catalogue/sublist.h"

namespace velmora {

// The chapters of a book.
using TNMediaKnihaKapitoly = SubList<TNMediaKnihaKapitola>;

}  // namespace velmora
