#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace otpix::cli::testing {

struct CliOutcome {
  int status = -1;  // exit status; -1 when the program did not exit normally
  int signal = 0;   // the signal that ended the program, 0 when it exited
  std::string out;
  std::string err;
};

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

// Runs the built otpix-cli with these arguments and standard input (not a terminal), and
// collects everything it writes.
CliOutcome RunCli(const std::vector<std::string>& arguments, const std::string& input = "");

// A fresh folder for a test's files, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::string& path);

}  // namespace otpix::cli::testing
