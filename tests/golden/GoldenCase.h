#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace otpix::golden {

// The cases recorded in one file of traces/, in the order cases.txt lists them.
struct TraceFile {
  std::string name;  // the path under traces/ without ".trace", e.g. "UT540/KSC536"
  std::vector<std::vector<std::string>> cases;  // otpix-cli's arguments of each case
};

// The arguments of a command line written with a shell's single and double quotes.
[[nodiscard]] std::vector<std::string> SplitArguments(std::string_view line);

// The files of a case list: one case a line, the file's name, blanks, then the arguments;
// blank lines and lines starting with '#' are skipped.
[[nodiscard]] std::vector<TraceFile> ParseCaseList(std::string_view text);

// Runs one case as otpix-cli would with --trace on a fresh simulated bench, and returns its
// record: the arguments, then every line of standard error (the reports exchanged and the
// notes) with the clock's waits between them as "~ MS" lines, then standard output, then the
// exit status and how much simulated time the run took.
[[nodiscard]] std::string RecordCase(const std::vector<std::string>& arguments);

// What otpix-cli itself prints for the arguments: standard error, then standard output, then the
// exit status, in the layout of a record without its waits and time.
[[nodiscard]] std::string RunCommandLine(const std::vector<std::string>& arguments);

// A record without its clock lines and its time: what RunCommandLine gives for the same case.
[[nodiscard]] std::string WithoutClock(std::string_view record);

}  // namespace otpix::golden
