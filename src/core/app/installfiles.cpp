#include "core/app/installfiles.h"

#include <fstream>

namespace velmora::installfiles {

bool readPortableFlag(const std::filesystem::path& programFolder) {
  std::ifstream in(programFolder / kPortableFlagFile, std::ios::binary);
  char byte = 0;
  return in.get(byte) && byte == 1;
}

std::string readReferrerCode(const std::filesystem::path& programFolder) {
  std::ifstream in(programFolder / kReferrerFile, std::ios::binary);
  std::string code;
  char byte = 0;
  for (int i = 0; i < 14 && in.get(byte); ++i) {
    if (static_cast<unsigned char>(byte) == 0xFF) {
      break;
    }
    if (byte >= '0' && byte <= '9') {
      code.push_back(byte);
    }
  }
  return code;
}

}  // namespace velmora::installfiles
