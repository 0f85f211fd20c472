#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace otpix::app {

// What `otpix` is started with: the same simulator options as the command line.
struct WindowArguments {
  std::optional<std::string> simulate;  // the simulator's setup string; none: the real tools
  std::filesystem::path simState;       // keeps the simulated chips' fuses; empty: none
  std::string error;                    // a command line that cannot be used, said plainly
};

// Reads the arguments after the program name. Qt's own options (-platform, -style ...) are left
// to Qt and are not passed here.
[[nodiscard]] WindowArguments ParseWindowArguments(const std::vector<std::string>& arguments);

// "Usage: otpix [--simulate SETUP [--sim-state FILE]]" and what each option does.
[[nodiscard]] std::string WindowHelpText();

}  // namespace otpix::app
