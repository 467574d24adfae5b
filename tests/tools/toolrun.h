#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

// Runs velmora-tool (VELMORA_TOOL, the path the build gives the test) as a user would.
namespace velmora::test {

struct ToolRun {
  int exitCode = -1;
  std::string out;
};

// The tool with arguments, through the shell; its standard output and exit code.
inline ToolRun runTool(const std::string& arguments) {
  ToolRun run;
  const std::string command = std::string(VELMORA_TOOL) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    run.out.append(buffer.data(), n);
  }
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A path as one shell word.
inline std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

}  // namespace velmora::test
