/*
 * Parses the window program's options into WindowArguments, ending at the first error, and
 * supplies the usage text.
 */
#include "app/WindowArguments.h"

namespace otpix::app {

WindowArguments ParseWindowArguments(const std::vector<std::string>& arguments) {
  WindowArguments parsed;
  // The loop ends as soon as an error is set, so only the first problem is reported.
  for (std::size_t k = 0; k < arguments.size() && parsed.error.empty(); ++k) {
    const std::string& argument = arguments[k];
    // Takes the text after '=' or else the next argument, advancing k so that argument is not read
    // as an option; e.g. {"--simulate", "X"} yields "X" in one pass.
    const auto value = [&]() -> std::optional<std::string> {
      if (const auto equals = argument.find('='); equals != std::string::npos) {
        return argument.substr(equals + 1);
      }
      if (k + 1 < arguments.size()) return arguments[++k];
      parsed.error = argument + " needs a value";
      return std::nullopt;
    };
    // The name is the part before '=', or the whole argument when it has none.
    const std::string name = argument.substr(0, argument.find('='));
    if (name == "--simulate") {
      // A missing value leaves simulate empty and sets the error.
      parsed.simulate = value();
    } else if (name == "--sim-state") {
      if (auto file = value()) parsed.simState = *file;
    } else {
      parsed.error = "unknown option '" + argument + "'";
    }
  }
  // Checked after the loop so the two options may come in either order.
  if (parsed.error.empty() && !parsed.simState.empty() && !parsed.simulate) {
    parsed.error = "--sim-state needs --simulate";
  }
  return parsed;
}

std::string WindowHelpText() {
  return "Usage: otpix [--simulate SETUP [--sim-state FILE]]\n"
         "\n"
         "Opens the Otpix main window. Without options the configuration tools plugged into\n"
         "this machine are used.\n"
         "\n"
         "  --simulate SETUP   use simulated tools and chips instead, e.g. \"UT540:KSC420D\"\n"
         "                     (the setup string of otpix-cli; see its --help)\n"
         "  --sim-state FILE   keep the simulated chips' fuses in FILE between runs\n"
         "  --version          print the program's version and end\n"
         "  --help             print this help and end\n";
}

}  // namespace otpix::app
