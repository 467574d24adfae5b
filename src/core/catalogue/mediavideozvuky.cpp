/*
 * Builds the sound-track lookup list from eighteen fixed names, three per language (DTS, 5.1 and
 * 2ch).
 */
#include "core/catalogue/mediavideozvuky.h"

#include <array>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

// In the order they are added, which numbers them.
constexpr std::array<std::string_view, 18> kNames = {
    "DTS česky",       "5.1 česky",       "2ch česky",     "DTS anglicky",  "5.1 anglicky",
    "2ch anglicky",    "DTS slovensky",   "5.1 slovensky", "2ch slovensky", "DTS francouzsky",
    "5.1 francouzsky", "2ch francouzsky", "DTS německy",   "5.1 německy",   "2ch německy",
    "DTS polsky",      "5.1 polsky",      "2ch polsky",
};

// The table is converted on the first call only, and every TNMediaVideoZvuky built later gets the
// same vector.
const std::vector<TNString>& defaults() {
  static const std::vector<TNString> names = lookupDefaults(kNames);
  return names;
}

}  // namespace

// Passing sortDefaults false keeps the grouping by language in table order.
TNMediaVideoZvuky::TNMediaVideoZvuky() : TNLookupList(defaults(), /*sortDefaults=*/false) {}

}  // namespace velmora
