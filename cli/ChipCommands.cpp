#include <optional>
#include <ostream>
#include <string_view>

#include "base/AppendOnlyFile.h"
#include "base/Status.h"
#include "cli/ChipRecord.h"
#include "cli/ChipView.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FrameInput.h"
#include "cli/Interrupt.h"
#include "cli/NamedChip.h"
#include "cli/SelectionInput.h"
#include "cli/ToolList.h"
#include "session/Headless.h"
#include "session/ToolSession.h"
#include "workflows/MainWindowModel.h"

namespace otpix::cli {
namespace {

using workflows::MainWindowModel;
using workflows::Outcome;
using workflows::UiAction;

struct CommandAction {
  UiAction action;
  std::string_view caption;
};

// The window's action behind a chip command; none for the selection alone.
std::optional<CommandAction> ActionOf(Command command) {
  switch (command) {
    case Command::DevId:
      return CommandAction{UiAction::ShowDeviceId, "Show Device ID"};
    case Command::Read:
      return CommandAction{UiAction::Read, "Read Chip"};
    case Command::Program:
      return CommandAction{UiAction::Program, "Program Chip"};
    case Command::Match:
      return CommandAction{UiAction::Match, "Match Chip Configuration"};
    default:
      return std::nullopt;
  }
}

// One chip command on the main-window model: the device selection first, then the command's own
// workflow, each started as the user would start it from the window.
class ChipRun {
 public:
  ChipRun(RunContext& context, session::ToolSession& session, session::Headless& headless)
      : context_(context),
        session_(session),
        headless_(headless),
        model_(session.Context(context.ui)) {
    context.ui.SetPendingEventsHandler([&headless] { headless.RunPending(); });
    // Tools that come and go during the run reach the arrival check, as in the window.
    session.Attach(model_);
  }

  ~ChipRun() {
    session_.Detach();
    context_.ui.SetPendingEventsHandler(nullptr);
  }
  ChipRun(const ChipRun&) = delete;
  ChipRun& operator=(const ChipRun&) = delete;

  CommandResult Run(const std::string& deviceName) {
    model_.KelvraDevList1DeviceChange();
    Settle();
    // The window offers no chip while no usable tool is there; the arrival check has said why.
    if (!context_.ui.Enabled(UiAction::ChipChoice)) return {};
    if (InterruptRequested()) return NotStarted("Select Device");
    const Outcome selected = model_.ChooseDevice(deviceName);
    ended_ = selected;
    Settle();
    CommandResult result;
    if (!selected.IsDone()) return result;
    if (const auto& mode = context_.invocation.mode) {
      if (std::string problem = ApplyPanelMode(model_.Editor(), *mode); !problem.empty()) {
        return Refuse(BadInput(std::move(problem)));
      }
    }

    const std::optional<CommandAction> action = ActionOf(context_.invocation.command->command);
    if (action && !context_.ui.Enabled(action->action)) {
      // The window shows this action greyed out for the tool and chip: it cannot be started.
      result.error = std::string(action->caption) + " is not available with this tool and chip";
      Show(result);
      return Refuse(std::move(result));
    }
    if (action && InterruptRequested()) return NotStarted(action->caption);
    Outcome outcome = Outcome::Done();
    switch (context_.invocation.command->command) {
      case Command::DevId:
        outcome = model_.ShowDevIDClick();
        if (outcome.IsDone())
          result.deviceId = model_.ChipDeviceId();  // the chip the selection read
        break;
      case Command::Select:
        break;
      case Command::Read:
        outcome = model_.ReadButtonClick();
        break;
      case Command::Program: {
        result.error = OtherChipRefusal(context_.invocation.chip, model_.SelectedChip(),
                                        model_.ChipDisplayName(), context_.invocation.answers);
        if (!result.error.empty()) {
          outcome = Outcome::Refused(result.error);
          break;
        }
        if (std::string problem = ApplySelection(model_.Editor(), context_.invocation.selection,
                                                 model_.CatalogueDeviceId(), context_.transcript,
                                                 [this] { Settle(); });
            !problem.empty()) {
          return Refuse(BadInput(std::move(problem)));
        }
        // A typed fuse string or a loaded file starts a read, which the window's user sees fail
        // before pressing Program: after a failed read nothing is burned.
        if (const auto& read = model_.FailedSelectionRead()) {
          result.error = "the chip could not be read; nothing was burned";
          outcome = Outcome{read->kind, result.error};
          break;
        }
        if (InterruptRequested()) return NotStarted("Program Chip");
        outcome = model_.ProgramButtonClick();
        break;
      }
      case Command::Match:
        outcome = model_.DuplicateChipConfiguration1Click();
        if (outcome.IsDone() && context_.invocation.save) {
          if (InterruptRequested()) return NotStarted("Save");
          Settle();
          outcome = model_.SaveConfiguration(*context_.invocation.save);
          if (outcome.IsDone()) result.configFile = *context_.invocation.save;
        }
        break;
      default:
        break;
    }
    Settle();
    ended_ = outcome;
    result.exitStatus = ExitStatusOf(outcome);
    Show(result);
    return result;
  }

  // After an interrupt the tool is left as the window leaves it when it closes.
  void SwitchToolOff() { model_.SwitchToolOff(); }

  // What the run did to the chip, for the traceability log.
  void Describe(ChipRecord& record, const CommandResult& result) const {
    record.chip = result.displayName;
    record.deviceId = result.deviceId;
    record.fuseString = result.fuseString;
    record.icDataBefore = model_.LastProgramming().before;
    record.icDataAfter = model_.LastProgramming().after;
    record.outcome = ended_;
  }

 private:
  // A run that an interrupt ends before the next workflow starts.
  CommandResult NotStarted(std::string_view workflow) {
    CommandResult result;
    result.error = "interrupted: " + std::string(workflow) + " was not started";
    ended_ = Outcome::Aborted(result.error);
    return result;
  }

  // A run that stops before the command's workflow: refused, for the log.
  CommandResult Refuse(CommandResult result) {
    ended_ = Outcome::Refused(result.error);
    return result;
  }

  // Pending timers fire and the click guard of the last workflow clears, as when the user
  // takes a moment before the next click.
  void Settle() {
    headless_.RunPending();
    headless_.Timer().FireAll();
    if (model_.ClickGuardSet()) headless_.Clock().SleepFor(workflows::ClickGuard::kRearmDelay);
  }

  void Show(CommandResult& result) {
    const Command command = context_.invocation.command->command;
    if (command == Command::DevId) return;
    // Read and Program show the chip's values beside the selection, Match makes them the same.
    const bool read = command == Command::Read || command == Command::Program;
    ShowChip(result, model_.Editor(),
             {model_.ChipDisplayName(), model_.ChipDeviceId(), model_.CatalogueDeviceId(),
              model_.UsesNearestVersion()},
             read ? context_.ui.ReadValues() : std::vector<workflows::ReadValueBox>{});
    if ((read || command == Command::Match) && !context_.ui.IcData().empty()) {
      result.icData = context_.ui.IcData();
    }
  }

  RunContext& context_;
  session::ToolSession& session_;
  session::Headless& headless_;
  MainWindowModel model_;
  Outcome ended_ = Outcome::Refused("no usable configuration tool is connected");
};

// The serial number and firmware of the tool the run used, for the log: the tool's own, also
// when no --tool named it.
void DescribeTool(session::ToolSession& session, ChipRecord& record) {
  if (std::string serial = session.CurrentSerial(); !serial.empty()) record.serial = serial;
  for (const session::ToolSummary& tool : session.Tools()) {
    if (tool.serial != record.serial) continue;
    record.firmware = tool.firmware;
    break;
  }
}

// What an interrupt waits for while the command runs on the session's tool.
std::string WorkOf(Command command, const std::string& serial) {
  const std::optional<CommandAction> action = ActionOf(command);
  const std::string work = command == Command::Tools ? "the tool listing"
                           : action                  ? std::string(action->caption)
                                                     : "Select Device";
  return serial.empty() ? work : work + " on tool " + serial;
}

// Adds the run's line to the traceability log; a line that cannot be written fails the run.
void Log(RunContext& context, ChipRecord& record, CommandResult& result) {
  const base::Status written = context.log->Append(FormatChipRecord(record));
  if (written.Ok()) return;
  result.exitStatus = kExitFailed;
  result.error =
      "the traceability log was not written (" + written.Reason() + "): this run is not recorded";
}

}  // namespace

session::SessionOptions SessionOptionsOf(const Invocation& invocation, const std::string& serial,
                                         std::ostream* trace) {
  session::SessionOptions options;
  if (invocation.simulate) {
    options.backend = "sim";
    options.backendOptions = {*invocation.simulate, invocation.simState};
  }
  options.toolSerial = serial;
  options.timeoutMs = invocation.timeoutMs;
  if (invocation.trace) options.trace = trace;
  return options;
}

CommandResult RunOnTools(RunContext& context, const session::SessionOptions& options,
                         session::Headless& headless, const std::string& deviceName) {
  const Invocation& invocation = context.invocation;
  const bool logged = context.log != nullptr && invocation.command->command == Command::Program;
  ChipRecord record;
  record.time = std::chrono::system_clock::now();
  record.serial = options.toolSerial;
  const auto started = headless.Clock().Now();
  base::Result<std::unique_ptr<session::ToolSession>> opened =
      session::ToolSession::Open(options, headless.Injected());
  if (!opened) return BadInput(opened.Reason());
  const std::unique_ptr<session::ToolSession>& session = opened.Value();
  CommandResult result;
  const std::vector<std::string> refusals = session->TakeLockRefusals();
  for (const std::string& refusal : refusals) context.err << "otpix-cli: " << refusal << '\n';
  if (session->ToolCount() == 0) {
    context.err << "otpix-cli: no configuration tool"
                << (options.toolSerial.empty() ? "" : " with serial number " + options.toolSerial)
                << " is connected\n";
  }

  const auto logRun = [&] {
    if (!logged) return;
    DescribeTool(*session, record);
    record.duration =
        std::chrono::duration_cast<std::chrono::milliseconds>(headless.Clock().Now() - started);
    Log(context, record, result);
  };
  const Activity activity(WorkOf(invocation.command->command, session->CurrentSerial()));
  if (invocation.command->command == Command::Tools) {
    result = ListTools(*session);
    logRun();
  } else if (!options.toolSerial.empty() && !refusals.empty()) {
    // The one tool asked for is another program's: nothing is tried on it.
    result.error = refusals.front();
    record.outcome = Outcome::Refused(result.error);
    logRun();
  } else {
    ChipRun run(context, *session, headless);
    result = run.Run(deviceName);
    run.Describe(record, result);
    logRun();
    // Last of all, so that an interrupt that came at any time during the run (also while the
    // log line waited for the file) switches the tool off before the program ends.
    if (InterruptRequested()) run.SwitchToolOff();
  }
  if (const base::Status saved = session->SaveState(); !saved.Ok()) {
    context.err << "otpix-cli: the simulator state was not saved: " << saved.Reason() << '\n';
    if (result.Ok()) result.exitStatus = kExitFailed;
  }
  return result;
}

CommandResult RunToolCommand(RunContext& context) {
  const Invocation& invocation = context.invocation;
  CommandResult result;
  std::string deviceName;
  if (invocation.command->takesChip) {
    deviceName = ResolveChip(invocation, result);
    if (deviceName.empty()) return result;
  }
  const session::SessionOptions options = SessionOptionsOf(
      invocation, invocation.tools.empty() ? std::string() : invocation.tools.front(),
      &context.err);
  session::Headless headless(session::BackendRegistry::Builtin().TimeOf(options.backend));
  return RunOnTools(context, options, headless, deviceName);
}

}  // namespace otpix::cli
