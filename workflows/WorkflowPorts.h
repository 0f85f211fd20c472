#pragma once

#include <string>
#include <vector>

namespace otpix::workflows {

// Starts an outside program with an argument list (never through a shell); fire and forget.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // False when the program could not be started.
  [[nodiscard]] virtual bool StartProgram(const std::string& executable,
                                          const std::vector<std::string>& arguments) = 0;
};

}  // namespace otpix::workflows
