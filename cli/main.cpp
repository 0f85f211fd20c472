#include <unistd.h>

#include <clocale>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/Interrupt.h"

int main(int argc, char** argv) {
  std::setlocale(LC_TIME, "");  // the order export's date and time in the user's formats
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    const otpix::cli::InterruptWatch interrupts(std::cerr);
    return otpix::cli::Run(arguments, {std::cout, std::cerr, std::cin, isatty(STDIN_FILENO) == 1});
  } catch (const std::exception& error) {
    // A fault of the program itself: said plainly, never as a stack trace.
    std::cerr << "otpix-cli: internal error: " << error.what() << '\n';
    return 1;
  }
}
