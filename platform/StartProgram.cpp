/*
 * Starts a program with posix_spawn and gives its process ID to a move-only StartedProgram, which
 * reaps it either in Wait() or, when dropped, on a detached thread blocking in waitpid.
 */
#include "platform/StartProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace otpix::platform {
namespace {

constexpr pid_t kNoProcess = -1;

std::optional<int> WaitForExit(pid_t pid) {
  int status = 0;
  pid_t result = 0;
  do {
    result = waitpid(pid, &status, 0);
  } while (result < 0 && errno == EINTR);
  if (result != pid || !WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace

StartedProgram::~StartedProgram() {
  if (pid_ == kNoProcess) return;
  std::thread([pid = pid_] { static_cast<void>(WaitForExit(pid)); }).detach();
}

StartedProgram::StartedProgram(StartedProgram&& other) noexcept
    : pid_(std::exchange(other.pid_, kNoProcess)) {}

std::optional<int> StartedProgram::Wait() {
  if (pid_ == kNoProcess) return std::nullopt;
  // Clearing pid_ first makes a second Wait() and the destructor do nothing.
  return WaitForExit(std::exchange(pid_, kNoProcess));
}

std::optional<StartedProgram> StartProgram(const std::filesystem::path& path,
                                           const std::vector<std::string>& args,
                                           std::string* error) {
  std::string program = path.string();
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(program.data());
  // posix_spawn takes non-const char*, so the arguments are copied into strings whose buffers argv
  // can point to; argv ends with nullptr.
  std::vector<std::string> argCopies = args;
  for (auto& arg : argCopies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = kNoProcess;
  // The child gets this process's environment; posix_spawn returns the error number itself instead
  // of setting errno, hence strerror(failure).
  const int failure = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failure != 0) {
    if (error != nullptr) *error = "Cannot start " + program + ": " + std::strerror(failure);
    return std::nullopt;
  }
  return StartedProgram(pid);
}

}  // namespace otpix::platform
