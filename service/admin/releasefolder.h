#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "protocol/updatemanifest.h"
#include "storage/storage.h"

namespace velmora::service {

// A release read from a folder that `velmora-tool sign-update` made, checked: the signed list
// verifies with the key, every listed file is there with its size and SHA-256, no other file
// lies in the folder, and no two files share a name (the program fetches them by name).
struct ReleaseFolder {
  Release release;                    // texts UTF-8, the signed list last
  std::vector<std::string> contents;  // the bytes of release.files[i]
};

// Nothing when the folder fails a check; why says which (in English, for the maker).
std::optional<ReleaseFolder> readReleaseFolder(const std::filesystem::path& folder,
                                               const online::UpdatePublicKey& key,
                                               std::string& why);

}  // namespace velmora::service
