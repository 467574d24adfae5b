// velmora-tool: the program's files on the command line.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/binaryreader.h"
#include "filekind.h"
#include "jsonwriter.h"

namespace {

using namespace velmora;
using namespace velmora::tool;

constexpr const char* kUsage =
    "usage: velmora-tool dump FILE [--password P]\n"
    "       velmora-tool resave IN OUT [--password P]\n"
    "       velmora-tool check FILE [--password P]\n"
    "       velmora-tool generate N OUT [--covers]\n"
    "       velmora-tool keygen SECRET-KEY-FILE\n"
    "       velmora-tool sign-update FOLDER --version N --key SECRET-KEY-FILE\n"
    "exit codes: 0 read fine, 1 usage or I/O error, 2 wrong magic or version,\n"
    "            3 damaged file, 4 password required\n";

// Every usage error exits with code 1, the same code as an I/O failure.
int usage() {
  std::fputs(kUsage, stderr);
  return kUsageOrIo;
}

// The stored magic at the start of the file, whatever it is.
std::string storedMagic(BinaryReader& in) {
  // The magic is stored as a 16-bit length followed by that many bytes, and the string is cut at
  // its first NUL. The reader is rewound before and after, so the chosen kind reads the file from
  // its start.
  in.rewind();
  const std::uint16_t length = in.u16();
  std::string magic(length, '\0');
  in.read(magic.data(), magic.size());
  magic.resize(std::strlen(magic.c_str()));
  in.rewind();
  return magic;
}

// Tells on standard error why a file of a known kind was not read.
ExitCode reported(ExitCode code, const std::string& file) {
  // Ok and any other code pass through without a message here; I/O failures while saving are
  // reported by writeResult instead.
  if (code == kDamaged) {
    std::fprintf(stderr, "velmora-tool: %s is damaged\n", file.c_str());
  } else if (code == kWrongFormat) {
    std::fprintf(stderr, "velmora-tool: %s has a version this program does not read\n",
                 file.c_str());
  } else if (code == kPasswordRequired) {
    std::fprintf(stderr, "velmora-tool: %s needs its password (--password)\n", file.c_str());
  }
  return code;
}

int run(std::string_view command, const std::vector<std::string>& files, const Options& options) {
  // main has already checked that files holds one name for dump and check and two for resave.
  auto in = FileReader::open(files[0]);
  if (!in) {
    std::fprintf(stderr, "velmora-tool: cannot open %s\n", files[0].c_str());
    return kUsageOrIo;
  }
  const std::string magic = storedMagic(*in);
  // The first kind whose magic equals the stored one handles the file. A magic that matches no
  // kind ends with exit code 2.
  for (const auto& kind : allFileKinds()) {
    if (kind->magic() != magic) {
      continue;
    }
    if (command == "check") {
      return reported(kind->check(*in, options), files[0]);
    }
    if (command == "dump") {
      JsonWriter json;
      const ExitCode code = kind->dump(*in, json, options);
      // JSON reaches standard output only when the whole dump succeeded, so a failed read prints
      // no partial text.
      if (code == kOk) {
        std::printf("%s\n", json.str().c_str());
      }
      return reported(code, files[0]);
    }
    // Only resave reaches this line, and files[1] is its target.
    return reported(kind->resave(*in, files[1], options), files[0]);
  }
  std::fprintf(stderr, "velmora-tool: %s is not a file of the program\n", files[0].c_str());
  return kWrongFormat;
}

// A count of records for generate: digits only, at most what a catalogue holds.
std::optional<std::int32_t> recordCount(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes an optional minus sign and digits. The checks then reject empty text,
  // overflow, trailing characters as in "12x", negative values and counts above
  // kMostGeneratedRecords.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 0 ||
      value > kMostGeneratedRecords) {
    return std::nullopt;
  }
  return value;
}

// An update's version number: digits only, above 0.
std::optional<std::int32_t> versionNumber(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // This is the same parse as recordCount, except that 0 is also refused, so "0" and "-3" both
  // fail.
  if (text.empty() || error != std::errc() || stop != end || value <= 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return usage();
  }
  const std::string_view command = argv[1];
  std::vector<std::string> files;
  Options options;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that takes a value needs an argument after it. A trailing "--password" with
    // nothing after it falls through to the starts_with check below and gives usage.
    if (arg == "--password" && i + 1 < argc) {
      options.password = argv[++i];
    } else if (arg == "--version" && i + 1 < argc) {
      options.version = argv[++i];
    } else if (arg == "--key" && i + 1 < argc) {
      options.key = argv[++i];
    } else if (arg == "--covers") {
      options.covers = true;
    } else if (arg.starts_with("--")) {
      return usage();
    } else {
      // Anything else, a lone "-" included, counts as a positional argument.
      files.emplace_back(arg);
    }
  }
  const bool signing = command == "sign-update";
  // dump, check, keygen and sign-update take one positional argument; resave and generate take
  // two. An unknown command gets 0 and is refused below.
  const std::size_t wanted =
      command == "dump" || command == "check" || command == "keygen" || signing ? 1
      : command == "resave" || command == "generate"                            ? 2
                                                                                : 0;
  // The call is refused unless all of these hold: the positional count is exact; --covers comes
  // only with generate; there is no password for generate, keygen or sign-update; --version and
  // --key appear with sign-update only; and sign-update has both.
  if (wanted == 0 || files.size() != wanted || (options.covers && command != "generate") ||
      (options.password && (command == "generate" || command == "keygen" || signing)) ||
      (options.version.has_value() || options.key.has_value()) != signing ||
      (signing && !(options.version && options.key))) {
    return usage();
  }
  // keygen, sign-update and generate do not read an existing file of the program, so they are
  // handled before run, which opens files[0].
  if (command == "keygen") {
    return makeSigningKey(files[0]);
  }
  if (signing) {
    const std::optional<std::int32_t> version = versionNumber(*options.version);
    if (!version) {
      std::fprintf(stderr, "velmora-tool: the version is a whole number such as 109\n");
      return kUsageOrIo;
    }
    return signUpdateFolder(files[0], *version, *options.key);
  }
  if (command == "generate") {
    const std::optional<std::int32_t> records = recordCount(files[0]);
    if (!records) {
      std::fprintf(stderr, "velmora-tool: the number of records is a whole number from 0 to %d\n",
                   kMostGeneratedRecords);
      return kUsageOrIo;
    }
    return generateCatalogueFile(*records, files[1], options);
  }
  // Only dump, check and resave are left to reach this call.
  return run(command, files, options);
}
