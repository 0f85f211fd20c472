#pragma once

#include <string>
#include <vector>

namespace otpix::cli {

// What the command line starts with, as this system's console hands it over: the arguments in
// UTF-8 without the program's name, and whether standard input is a terminal. Output is UTF-8
// from then on, on a console that has to be told so too.
struct ConsoleStart {
  std::vector<std::string> arguments;
  bool inputIsTerminal = false;
};

[[nodiscard]] ConsoleStart StartConsole(int argc, char** argv);

}  // namespace otpix::cli
