/*
 * Runs one command line. The arguments are parsed, then checked in a fixed order: a parse error,
 * --version, --help, the input files, the traceability log, and then a choice between running on
 * several tools or one command. Report writes the result as JSON or text to standard output, puts
 * the error on standard error and returns the exit status.
 */
#include "cli/Cli.h"

#include <iostream>

#include "base/AppendOnlyFile.h"
#include "cli/Commands.h"
#include "cli/EachTool.h"
#include "cli/HelpText.h"
#include "cli/InputFiles.h"
#include "cli/Interrupt.h"
#include "cli/ResultPrinter.h"
#include "editor/PlatformInfo.h"

namespace otpix::cli {
namespace {

int Report(const Invocation& invocation, const Transcript& transcript, const CommandResult& result,
           Streams streams) {
  if (invocation.json) {
    // With no command (general help), the JSON carries an empty command name.
    const std::string command = invocation.command ? std::string(invocation.command->name) : "";
    streams.out << FormatJson(command, transcript, result);
  } else {
    PrintText(transcript, result, streams.out);
  }
  if (!result.error.empty()) streams.err << "otpix-cli: " << result.error << '\n';
  return result.exitStatus;
}

}  // namespace

int Run(const std::vector<std::string>& arguments, Streams streams) {
  const ParsedArguments parsed = ParseArguments(arguments);
  const Invocation& invocation = parsed.invocation;
  Transcript transcript;
  // A parse error goes through Report too, so --json still gets JSON, and the usage hint follows.
  if (!parsed.error.empty()) {
    const int status = Report(invocation, transcript, BadInput(parsed.error), streams);
    streams.err << "Try 'otpix-cli --help'.\n";
    return status;
  }
  // --version is checked before --help, so it wins when both are given.
  if (invocation.version) {
    streams.out << "otpix-cli " << editor::ProgramVersionText() << '\n';
    return kExitDone;
  }
  if (invocation.help) {
    streams.out << (invocation.command ? CommandHelp(*invocation.command) : GeneralHelp());
    return kExitDone;
  }

  // Input files are checked before the log is opened or any tool is touched.
  if (const std::string problem = CheckFiles(invocation); !problem.empty()) {
    return Report(invocation, transcript, BadInput(problem), streams);
  }

  // The traceability log is opened before any tool is touched: a log that cannot be written
  // stops the run before any burn.
  std::unique_ptr<base::AppendOnlyFile> log;
  if (invocation.log) {
    auto opened = base::AppendOnlyFile::Open(*invocation.log);
    if (!opened) {
      return Report(invocation, transcript,
                    BadInput("--log: the traceability log cannot be written (" + opened.Reason() +
                             "); nothing was programmed"),
                    streams);
    }
    log = std::move(opened).Value();
  }
  // Runs on several tools return RunEachTool's own status and are not reported here. The log is
  // passed on but stays owned here.
  if (OnSeveralTools(invocation)) return RunEachTool(invocation, log.get(), streams);

  TerminalUi ui(transcript,
                Answering{invocation.answers, streams.interactive, &streams.in, &streams.err});
  RunContext context{invocation, transcript, ui, streams.err, log.get()};
  const Command command = invocation.command->command;
  // Updates goes first. Commands that touch the chip, and the tool listing, open a tool session;
  // all others run offline.
  CommandResult result = command == Command::Updates ? RunUpdatesCommand(context)
                         : invocation.command->touchesChip || command == Command::Tools
                             ? RunToolCommand(context)
                             : RunOfflineCommand(context);
  result.exitStatus = InterruptWatch::ExitStatus(result.exitStatus);
  const int status = Report(invocation, transcript, result, streams);
  // Printed after the report, so the note follows any error line.
  if (ui.QuestionRefused()) {
    streams.err << "otpix-cli: " << kNobodyToAskNote << '\n';
  }
  return status;
}

}  // namespace otpix::cli
