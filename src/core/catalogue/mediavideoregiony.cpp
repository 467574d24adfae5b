/*
 * Builds the video-region lookup list from a fixed table of eight names, keeping the table order
 * instead of sorting it.
 */
#include "core/catalogue/mediavideoregiony.h"

#include <array>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

// In the order they are added, which numbers them.
constexpr std::array<std::string_view, 8> kNames = {
    "0. Všechny",
    "1. USA, Kanada",
    "2. Západní Evropa, Japonsko, jižní Afrika",
    "3. Jihovýchodní Asie",
    "4. Austrálie, Jižní Amerika",
    "5. Východní Evropa, Rusko, Afrika",
    "6. Čína",
    "Bez regionů",
};

// The function-local static converts the table on the first call only, and every later list is
// built from that same vector.
const std::vector<TNString>& defaults() {
  static const std::vector<TNString> names = lookupDefaults(kNames);
  return names;
}

}  // namespace

TNMediaVideoRegiony::TNMediaVideoRegiony() : TNLookupList(defaults(), /*sortDefaults=*/false) {}

}  // namespace velmora
