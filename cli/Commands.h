#pragma once

#include <iosfwd>
#include <string>

#include "cli/Arguments.h"
#include "cli/CommandResult.h"
#include "cli/TerminalUi.h"
#include "cli/Transcript.h"

namespace otpix::cli {

struct RunContext {
  const Invocation& invocation;
  Transcript& transcript;
  TerminalUi& ui;
  std::ostream& err;  // the trace and notes to the user
};

// chips, options, save and export: no tool is involved.
[[nodiscard]] CommandResult RunOfflineCommand(RunContext& context);
// tools, devid, select, read, program and match: on the simulated or the real tools.
[[nodiscard]] CommandResult RunToolCommand(RunContext& context);

// updates: the check, and downloads with --download or --all.
[[nodiscard]] CommandResult RunUpdatesCommand(RunContext& context);

// The result of a problem with the command line or an input: exit status 2.
[[nodiscard]] CommandResult BadInput(std::string error);
// The device name the selection works with for the command's CHIP; an empty result names the
// problem in bad.
[[nodiscard]] std::string ResolveChip(const Invocation& invocation, CommandResult& bad);

}  // namespace otpix::cli
