#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandResult.h"
#include "cli/Transcript.h"

namespace otpix::cli {

// Text mode: the message list and boxes with their prefixes, then the command's result, with
// control characters shown as visible escapes.
void PrintText(const Transcript& transcript, const CommandResult& result, std::ostream& out);

// --json: one object with the result and the messages.
[[nodiscard]] std::string FormatJson(const std::string& command, const Transcript& transcript,
                                     const CommandResult& result);

// Every line of a text with the prefix and a space; an empty line is the prefix alone.
void PrintPrefixed(std::ostream& out, std::string_view prefix, std::string_view text);

// One tool's part of a command run on several tools.
struct ToolReport {
  std::string serial;
  const Transcript& transcript;
  const CommandResult& result;
};

// --json for several tools: one object with the exit status, how long the run took (elapsedMs),
// a tools array of the usual objects, each with the tool's serial first, and the serials of the
// tools that failed.
[[nodiscard]] std::string FormatToolsJson(const std::string& command,
                                          const std::vector<ToolReport>& tools, int exitStatus,
                                          long long elapsedMs,
                                          const std::vector<std::string>& failed);

}  // namespace otpix::cli
