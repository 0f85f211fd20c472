#pragma once

#include <iosfwd>
#include <string>

#include "cli/CommandResult.h"
#include "cli/Transcript.h"

namespace otpix::cli {

// Text mode: the message list and boxes with their prefixes, then the command's result.
void PrintText(const Transcript& transcript, const CommandResult& result, std::ostream& out);

// --json: one object with the result and the messages.
[[nodiscard]] std::string FormatJson(const std::string& command, const Transcript& transcript,
                                     const CommandResult& result);

}  // namespace otpix::cli
