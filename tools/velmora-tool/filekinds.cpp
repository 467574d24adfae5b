#include "filekind.h"

namespace velmora::tool {

std::vector<std::unique_ptr<FileKind>> allFileKinds() {
  std::vector<std::unique_ptr<FileKind>> kinds;
  kinds.push_back(makeSettingsFileKind());
  kinds.push_back(makeCatalogueFileKind());
  kinds.push_back(makeContactsFileKind());
  return kinds;
}

}  // namespace velmora::tool
