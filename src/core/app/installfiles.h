#pragma once

#include <filesystem>
#include <string>

// Small files that travel with an installation, in the program's folder.
namespace velmora::installfiles {

inline constexpr const char* kPortableFlagFile = "flashdisk.dat";
inline constexpr const char* kReferrerFile = "referent.dat";

// Portable mode is on when flashdisk.dat's first byte is 1.
bool readPortableFlag(const std::filesystem::path& programFolder);

// The program's folder, where the files shipped with it lie (znaky.dat, neni.bmp): the
// executable's own folder when they lie beside it (a build, an unpacked copy), otherwise the
// installation's folder for them relative to the executable (<prefix>/share/velmora beside
// <prefix>/bin). When neither holds them, the executable's folder.
std::filesystem::path programFolder(const std::filesystem::path& executableFolder);

// Up to 14 digits: of the first 14 bytes of referent.dat (stopping early at a byte 0xFF), the
// decimal digits in order. Empty without the file.
std::string readReferrerCode(const std::filesystem::path& programFolder);

}  // namespace velmora::installfiles
