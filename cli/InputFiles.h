#pragma once

#include <string>

#include "cli/Arguments.h"

namespace otpix::cli {

// The files a command line names, checked before anything runs: every --config file must be a
// regular file of a configuration file's size, and the state file must not be the file a
// configuration is saved to. Returns the problem, empty when the files are usable.
[[nodiscard]] std::string CheckFiles(const Invocation& invocation);

}  // namespace otpix::cli
