#include "core/catalogue/mediavideotitulky.h"

#include <array>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

// In the order they are added, which numbers them.
constexpr std::array<std::string_view, 8> kNames = {
    "české", "anglické", "slovenské", "bulharské", "francouzské", "německé", "polské", "italské",
};

const std::vector<TNString>& defaults() {
  static const std::vector<TNString> names = lookupDefaults(kNames);
  return names;
}

}  // namespace

TNMediaVideoTitulky::TNMediaVideoTitulky() : TNLookupList(defaults(), /*sortDefaults=*/true) {}

}  // namespace velmora
