/*
 * Constructs the long-lived objects; contacts and catalogue take common's collation, so common is
 * built first.
 */
#include "core/app/appobjects.h"

#include "core/app/productinfo.h"

namespace velmora {

AppObjects::AppObjects(const AppPaths& paths)
    : folders(paths, product::folderName()),
      common(paths.programFolder),
      contacts(common.collation()),
      catalogue(common.collation()) {}

}  // namespace velmora
