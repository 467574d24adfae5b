/*
 * Maps read outcomes and save results to the tool's exit codes, and builds the list of file kinds
 * that the command-line runner tries in turn against a file's stored magic, from settings to
 * users.
 */
#include "filekind.h"

#include <cstdio>

namespace velmora::tool {

ExitCode exitCodeOf(ReadStatus status) {
  switch (status) {
    case ReadStatus::Ok:
      return kOk;
    case ReadStatus::WrongFormat:
      return kWrongFormat;
    case ReadStatus::Damaged:
      return kDamaged;
    case ReadStatus::CannotOpen:
      // CannotOpen, and any value outside the listed cases, falls out of the switch to the
      // usage-or-I/O code below.
      break;
  }
  return kUsageOrIo;
}

ExitCode writeResult(bool written, const std::string& error) {
  if (written) {
    return kOk;
  }
  std::fprintf(stderr, "velmora-tool: %s\n", error.c_str());
  return kUsageOrIo;
}

std::vector<std::unique_ptr<FileKind>> allFileKinds() {
  std::vector<std::unique_ptr<FileKind>> kinds;
  kinds.push_back(makeSettingsFileKind());
  kinds.push_back(makeCatalogueFileKind());
  kinds.push_back(makeContactsFileKind());
  kinds.push_back(makeUpdateFileKind());
  kinds.push_back(makeUsersFileKind());
  return kinds;
}

}  // namespace velmora::tool
