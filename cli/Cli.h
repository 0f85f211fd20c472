#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace otpix::cli {

struct Streams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  bool interactive;  // standard input is a terminal: questions may be asked there
};

// Runs one command line (the arguments after the program name); returns the exit status.
[[nodiscard]] int Run(const std::vector<std::string>& arguments, Streams streams);

}  // namespace otpix::cli
