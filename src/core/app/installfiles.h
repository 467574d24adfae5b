#pragma once

#include <filesystem>
#include <string>

// Small files that travel with an installation, in the program's folder.
namespace velmora::installfiles {

inline constexpr const char* kPortableFlagFile = "flashdisk.dat";
inline constexpr const char* kReferrerFile = "referent.dat";

// Portable mode is on when flashdisk.dat's first byte is 1.
bool readPortableFlag(const std::filesystem::path& programFolder);

// Up to 14 digits: of the first 14 bytes of referent.dat (stopping early at a byte 0xFF), the
// decimal digits in order. Empty without the file.
std::string readReferrerCode(const std::filesystem::path& programFolder);

}  // namespace velmora::installfiles
