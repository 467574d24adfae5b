#pragma once

#include <cstdint>

namespace velmora {
class Clock;
class TNMediaList;
class TNMediaPujcky;
}  // namespace velmora

// Synthetic catalogues for benchmarks and for trying the program at full size.
namespace velmora::generator {

struct GeneratorOptions {
  std::int32_t records = 0;
  // Give every record a JPEG thumbnail (a few hundred different pictures are shared out).
  bool covers = false;
  // The same seed and count give the same records.
  std::uint32_t seed = 1;
};

// Makes list a new catalogue and fills it with records of the three kinds in turn: Czech titles
// and names, media with tracks, cast and crew, chapters, categories, keywords, prices and
// ratings; a few records are on the wish list or in the bin, and some are lent, with their loans
// in the register (which is emptied first). False for a negative count or when memory runs out.
[[nodiscard]] bool generateCatalogue(const GeneratorOptions& options, const Clock& clock,
                                     TNMediaList& list, TNMediaPujcky& loans);

}  // namespace velmora::generator
