/*
 * Starts a velmora-service child process with posix_spawn on a port the service picks, waits for
 * the port file it writes, and stops it with SIGTERM when asked or on destruction. runProgram runs
 * one-off commands and captures their standard output and standard error together through one
 * pipe. The constructor builds the argument list from fixed options, databaseArguments and the
 * caller's extras, and admin reuses databaseArguments so both processes work on the same data
 * folder. The destructor and the start-up timeout both go through stop, which sets pid_ to -1 so
 * that a later call returns -1 without signalling.
 */
#include "runningservice.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace velmora::test {
namespace {

// The pointers borrow from arguments, so the result is valid only while that vector lives
// unchanged; the trailing null ends the list as posix_spawn requires.
std::vector<char*> argvOf(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  return argv;
}

int exitCodeOf(int status) {
  // A process killed by a signal maps to 128 plus the signal number, as shells report it: a
  // SIGTERM (15) death gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

RunningService::Result runProgram(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  // O_CLOEXEC keeps both pipe ends out of the child; the dup2 copies on descriptors 1 and 2 do not
  // carry the flag, so only those survive the spawn.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  std::vector<char*> argv = argvOf(arguments);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  // The parent must close its write end next, or the read loop below would never see end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  RunningService::Result result;
  if (spawned != 0) {
    ::close(pipeFds[0]);
    // A failed spawn is not thrown: the result keeps exitCode -1 and empty output.
    return result;
  }
  char buffer[4096];
  // Draining the pipe before waitpid matters: a child writing more than the pipe holds would block
  // forever if the parent waited first.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exitCode = exitCodeOf(status);
  return result;
}

RunningService::RunningService(std::string engine, std::vector<std::string> extraArguments)
    : engine_(std::move(engine)) {
  // Only "sqlite" is accepted; any other engine name throws before any process is started.
  if (engine_ != "sqlite") {
    throw std::runtime_error("no such storage engine: " + engine_);
  }
  const std::filesystem::path portFile = data_ / "port";
  // Port 0 lets the service choose a free port, which it reports through the port file.
  std::vector<std::string> arguments = {VELMORA_SERVICE,
                                        "--port",
                                        "0",
                                        "--port-file",
                                        portFile.string(),
                                        "--access-log",
                                        (data_ / "access.log").string()};
  for (const std::string& argument : databaseArguments()) {
    arguments.push_back(argument);
  }
  for (std::string& argument : extraArguments) {
    arguments.push_back(std::move(argument));
  }
  std::vector<char*> argv = argvOf(arguments);
  // No file actions here, so the service writes to the test's own standard output and standard
  // error.
  if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start velmora-service");
  }
  // The service writes the port once it listens.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = slurp(portFile);
    if (!text.empty()) {
      // std::stoi throws when the file's text does not start with a number.
      port_ = std::stoi(text);
      return;
    }
    int status = 0;
    // WNOHANG checks without blocking whether the service has already died; clearing pid_ after
    // reaping it keeps stop from signalling that pid later.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("velmora-service ended at start");
    }
    std::this_thread::yield();
  }
  // A throwing constructor never runs the destructor, so the service must be stopped and reaped
  // here by hand.
  stop();
  throw std::runtime_error("velmora-service did not start listening");
}

RunningService::~RunningService() {
  stop();
}

std::vector<std::string> RunningService::databaseArguments() const {
  return {"--data", data_.path().string()};
}

std::string RunningService::baseAddress() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

RunningService::Result RunningService::admin(const std::vector<std::string>& command) const {
  std::vector<std::string> arguments = {VELMORA_SERVICE, "admin"};
  for (const std::string& argument : databaseArguments()) {
    arguments.push_back(argument);
  }
  // The admin command's own words follow the database options.
  arguments.insert(arguments.end(), command.begin(), command.end());
  return runProgram(arguments);
}

int RunningService::stop() {
  // -1 means there is no running child: it was never started, was already stopped, or ended at
  // start.
  if (pid_ <= 0) {
    return -1;
  }
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return exitCodeOf(status);
}

}  // namespace velmora::test
