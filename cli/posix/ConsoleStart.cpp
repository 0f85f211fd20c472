/*
 * Collects the arguments after the program name and whether standard input is a terminal.
 */
#include "cli/ConsoleStart.h"

#include <unistd.h>

namespace otpix::cli {

ConsoleStart StartConsole(int argc, char** argv) {
  return {std::vector<std::string>(argv + 1, argv + argc), isatty(STDIN_FILENO) == 1};
}

}  // namespace otpix::cli
