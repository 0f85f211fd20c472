#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace otpix::cli::testing {

struct CliOutcome {
  int status = -1;  // exit status; -1 when the program did not exit normally
  int signal = 0;   // the signal that ended the program, 0 when it exited (always on Windows)
  std::string out;
  std::string err;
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
