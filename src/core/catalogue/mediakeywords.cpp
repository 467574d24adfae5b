/*
 * Keyword list with no built-in entries: the base starts from an empty, unsorted default list.
 */
#include "core/catalogue/mediakeywords.h"

#include <vector>

namespace velmora {
namespace {

const std::vector<TNString>& defaults() {
  static const std::vector<TNString> none;
  return none;
}

}  // namespace

TNMediaKeyWords::TNMediaKeyWords() : TNLookupList(defaults(), /*sortDefaults=*/false) {}

}  // namespace velmora
