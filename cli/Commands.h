#pragma once

#include <iosfwd>
#include <string>

#include "cli/Arguments.h"
#include "cli/CommandResult.h"
#include "cli/TerminalUi.h"
#include "cli/Transcript.h"
#include "session/Headless.h"
#include "session/ToolSession.h"

namespace otpix::base {
class AppendOnlyFile;
}

namespace otpix::cli {

struct RunContext {
  const Invocation& invocation;
  Transcript& transcript;
  TerminalUi& ui;
  std::ostream& err;                    // the trace and notes to the user
  base::AppendOnlyFile* log = nullptr;  // program: the traceability log (--log FILE)
};

// chips, options, save and export: no tool is involved.
[[nodiscard]] CommandResult RunOfflineCommand(RunContext& context);
// tools, devid, select, read, program and match: on the simulated or the real tools.
[[nodiscard]] CommandResult RunToolCommand(RunContext& context);

// updates: the check, and downloads with --download or --all.
[[nodiscard]] CommandResult RunUpdatesCommand(RunContext& context);

// The session options of a tool command on the tool with this serial number (empty: every
// tool); trace receives every report with --trace.
[[nodiscard]] session::SessionOptions SessionOptionsOf(const Invocation& invocation,
                                                       const std::string& serial,
                                                       std::ostream* trace);
// A tool command on the tools of options, with the services of headless: the tool listing, or
// the device selection and the command's own workflow. program with a log adds the run's line.
[[nodiscard]] CommandResult RunOnTools(RunContext& context, const session::SessionOptions& options,
                                       session::Headless& headless, const std::string& deviceName);

// The result of a problem with the command line or an input: exit status 2.
[[nodiscard]] CommandResult BadInput(std::string error);
// The device name the selection works with for the command's CHIP; an empty result names the
// problem in bad.
[[nodiscard]] std::string ResolveChip(const Invocation& invocation, CommandResult& bad);

}  // namespace otpix::cli
