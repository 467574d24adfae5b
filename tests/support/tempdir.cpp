#include "support/tempdir.h"

#include "support/testservice.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace velmora::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

void isolateUserFolders() {
  static TempDir home;  // removed when the test program ends
  const auto set = [](const char* name, const std::filesystem::path& value) {
    std::filesystem::create_directories(value);
    setenv(name, value.c_str(), 1);
  };
  set("HOME", home.path());
  set("XDG_CONFIG_HOME", home / "config");
  set("XDG_DATA_HOME", home / "data");
  set("XDG_CACHE_HOME", home / "cache");
  set("XDG_STATE_HOME", home / "state");
  set("XDG_RUNTIME_DIR", home / "runtime");
  // The desktop's rule for the runtime folder: only its owner may enter it.
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
  // The program's online session must never reach the maker's real service from a test: by
  // default it talks to a port on which nothing listens. A test may point it elsewhere afterwards.
  const std::string closed = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) +
                             "/produkty/software/velmora/app/";
  setenv("VELMORA_SERVICE_URL", closed.c_str(), 1);
  // Nor any proxy of the machine that runs the tests: the detection would find it.
  for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"}) {
    unsetenv(name);
  }
}

std::filesystem::path executableFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace velmora::test
