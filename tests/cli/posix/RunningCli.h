#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/cli/CliProcess.h"

namespace otpix::cli::testing {

// The built otpix-cli running with these arguments and standard input (not a terminal); the
// test reads what it writes as it comes.
class RunningCli {
 public:
  explicit RunningCli(const std::vector<std::string>& arguments, const std::string& input = "");
  ~RunningCli();
  RunningCli(const RunningCli&) = delete;
  RunningCli& operator=(const RunningCli&) = delete;

  // Reads the program's output until its standard error holds a match of the regular
  // expression (true) or the program has closed it (false).
  bool WaitForError(const std::string& pattern);
  void Signal(int signal) const;
  // Everything the program writes until it ends, and how it ended.
  CliOutcome Finish();

 private:
  // Reads what is there, waiting for something; false once both outputs are closed.
  bool ReadSome();

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  CliOutcome outcome_;
};

}  // namespace otpix::cli::testing
