#pragma once

#include <memory>
#include <span>

#include "core/catalogue/mediaitem.h"

namespace velmora {

// The catalogue's records in stored order, as the catalogue keeps them.
using RecordSpan = std::span<const std::unique_ptr<TNMediaItem>>;

}  // namespace velmora
