#pragma once

#include <string>

#include "cli/Arguments.h"

namespace otpix::cli {

// otpix-cli --help: every command, the selection, the global options, the output and the exit
// statuses.
[[nodiscard]] std::string GeneralHelp();
// otpix-cli COMMAND --help.
[[nodiscard]] std::string CommandHelp(const CommandInfo& command);

}  // namespace otpix::cli
