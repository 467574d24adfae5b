#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/tempdir.h"

namespace velmora::test {

// A real velmora-service process on 127.0.0.1 with its database in a temporary folder, started
// for a test and stopped (SIGTERM, as a maker's system would) when the test ends. The engine is
// the storage it runs on: "sqlite" (the data folder's own file).
class RunningService {
 public:
  explicit RunningService(std::string engine, std::vector<std::string> extraArguments = {});
  ~RunningService();
  RunningService(const RunningService&) = delete;
  RunningService& operator=(const RunningService&) = delete;

  [[nodiscard]] int port() const { return port_; }
  // http://127.0.0.1:<port>/ — the program's service address and the maker's server alike.
  [[nodiscard]] std::string baseAddress() const;
  [[nodiscard]] const std::filesystem::path& dataFolder() const { return data_.path(); }

  struct Result {
    int exitCode = -1;
    std::string output;  // standard output and standard error
  };
  // `velmora-service admin` on the same database.
  Result admin(const std::vector<std::string>& command) const;

  // Stops the service with SIGTERM; its exit code (0 for a clean stop).
  int stop();

 private:
  [[nodiscard]] std::vector<std::string> databaseArguments() const;

  std::string engine_;
  TempDir data_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Runs a program and collects what it writes.
RunningService::Result runProgram(const std::vector<std::string>& arguments);

}  // namespace velmora::test
