#pragma once

#include <string>
#include <vector>

#include "storage/storage.h"

namespace velmora::service {

// The maker's commands against the service's database: news, releases, moderation of the
// titles, wanted titles, statistics. Plain text on the standard output; exit codes as
// velmora-tool's: 0 done, 1 usage or I/O error, 2 refused (unknown identifier, a release that
// fails its checks or exists already).
int runAdmin(Storage& storage, const std::vector<std::string>& arguments);

inline constexpr const char* kAdminUsage =
    "       velmora-service admin --data DIR news publish --title T --text T --link URL\n"
    "       velmora-service admin --data DIR news withdraw ID | news list\n"
    "       velmora-service admin --data DIR release publish FOLDER [--update-key HEX]\n"
    "       velmora-service admin --data DIR release withdraw VERSION | release list\n"
    "       velmora-service admin --data DIR titles list [--all] [--limit N]\n"
    "       velmora-service admin --data DIR titles show TITLE-ID\n"
    "       velmora-service admin --data DIR titles approve SUBMISSION-ID\n"
    "       velmora-service admin --data DIR titles merge FROM-TITLE-ID INTO-TITLE-ID\n"
    "       velmora-service admin --data DIR titles reject SUBMISSION-ID\n"
    "       velmora-service admin --data DIR wanted [--limit N]\n"
    "       velmora-service admin --data DIR stats\n";

}  // namespace velmora::service
