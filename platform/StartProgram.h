#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace otpix::platform {

// A program started by StartProgram. Whoever holds it may wait for its end; one that is let go
// without waiting is reaped in the background, so no zombie stays behind.
class StartedProgram {
 public:
  explicit StartedProgram(pid_t pid) : pid_(pid) {}
  ~StartedProgram();
  StartedProgram(StartedProgram&& other) noexcept;
  StartedProgram& operator=(StartedProgram&&) = delete;
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t Pid() const { return pid_; }
  // Waits until the program ends. Its exit code; nothing when it was killed by a signal or has
  // been waited for already.
  [[nodiscard]] std::optional<int> Wait();

 private:
  pid_t pid_;
};

// Starts the program at path (no search along PATH) with the given arguments, each handed over
// literally: no shell sees them. Nothing when the program could not be started; then error (when
// given) says why.
[[nodiscard]] std::optional<StartedProgram> StartProgram(const std::filesystem::path& path,
                                                         const std::vector<std::string>& args,
                                                         std::string* error = nullptr);

}  // namespace otpix::platform
