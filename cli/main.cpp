#include <clocale>
#include <exception>
#include <iostream>

#include "cli/Cli.h"
#include "cli/ConsoleStart.h"
#include "cli/Interrupt.h"

int main(int argc, char** argv) {
  std::setlocale(LC_TIME, "");  // the order export's date and time in the user's formats
  const otpix::cli::ConsoleStart start = otpix::cli::StartConsole(argc, argv);
  try {
    const otpix::cli::InterruptWatch interrupts(std::cerr);
    return otpix::cli::Run(start.arguments,
                           {std::cout, std::cerr, std::cin, start.inputIsTerminal});
  } catch (const std::exception& error) {
    // A fault of the program itself: said plainly, never as a stack trace.
    std::cerr << "otpix-cli: internal error: " << error.what() << '\n';
    return 1;
  }
}
