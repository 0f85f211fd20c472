#include "cli/EachTool.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

#include "base/SharedSimulatedTime.h"
#include "base/Status.h"
#include "cli/ExitStatus.h"
#include "cli/Interrupt.h"
#include "cli/ResultPrinter.h"
#include "session/Headless.h"
#include "session/ToolSession.h"

namespace otpix::cli {
namespace {

// One tool's part of the run: what a run on that tool alone would print.
struct ToolRun {
  std::string serial;
  Transcript transcript;
  std::ostringstream notes;  // standard error's part: trace, lock refusals, notes
  CommandResult result;
};

CommandResult Failure(std::string error) {
  CommandResult result;
  result.exitStatus = kExitFailed;
  result.error = std::move(error);
  return result;
}

// The tools to run on: those named by --tool, else every tool the backend lists. A tool that
// cannot be told apart from the others by its serial number is run on by none, and fails.
base::Result<std::vector<std::unique_ptr<ToolRun>>> ChooseTools(const Invocation& invocation) {
  std::vector<std::string> serials = invocation.tools;
  if (serials.empty()) {
    const session::SessionOptions options = SessionOptionsOf(invocation, {}, nullptr);
    session::Headless lister(session::BackendRegistry::Builtin().TimeOf(options.backend));
    base::Result<std::vector<std::string>> listed =
        session::ToolSession::ListSerials(options, lister.Injected());
    if (!listed) return listed.Error();
    serials = std::move(listed).Value();
  }
  std::vector<std::unique_ptr<ToolRun>> runs;
  for (const std::string& serial : serials) {
    auto run = std::make_unique<ToolRun>();
    run->serial = serial;
    if (serial.empty()) {
      run->serial = "?";
      run->result = Failure("a tool without a serial number cannot be told apart from the others");
    } else if (std::ranges::count(serials, serial) > 1) {
      run->result = Failure("more than one tool reports the serial number " + serial);
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

// The command on one tool, on the thread that calls it; what it says stays in run.
void RunOnOneTool(const Invocation& invocation, const std::string& deviceName,
                  std::unique_ptr<session::Headless> headless, base::AppendOnlyFile* log,
                  ToolRun& run) noexcept {
  try {
    TerminalUi ui(run.transcript, Answering{invocation.answers, false, nullptr, nullptr});
    RunContext context{invocation, run.transcript, ui, run.notes, log};
    run.result = RunOnTools(context, SessionOptionsOf(invocation, run.serial, &run.notes),
                            *headless, deviceName);
    if (ui.QuestionRefused()) run.notes << "otpix-cli: " << kNobodyToAskNote << '\n';
  } catch (const std::exception& error) {
    // A fault of the program itself ends this tool's run only.
    run.result = Failure(std::string("internal error: ") + error.what());
  }
}

// Every tool at once, each on its own thread with its own services. Simulated tools share one
// simulated time, so that the run takes as long in simulated time as its slowest tool. Returns
// how long the run took: in simulated time on the simulator.
std::chrono::milliseconds RunAtOnce(const Invocation& invocation, const std::string& deviceName,
                                    base::AppendOnlyFile* log,
                                    std::vector<std::unique_ptr<ToolRun>>& runs) {
  const session::TimeKind time =
      session::BackendRegistry::Builtin().TimeOf(SessionOptionsOf(invocation, {}, nullptr).backend);
  base::SharedSimulatedTime shared;
  const auto started = std::chrono::steady_clock::now();
  // Every tool's services first: each simulated tool joins the shared time before any waits.
  std::vector<std::unique_ptr<session::Headless>> services;
  for (const auto& run : runs) {
    if (!run->result.error.empty()) {
      services.push_back(nullptr);
    } else if (time == session::TimeKind::Simulated) {
      services.push_back(std::make_unique<session::Headless>(shared.Join()));
    } else {
      services.push_back(std::make_unique<session::Headless>(time));
    }
  }
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    if (!services[k]) continue;
    try {
      threads.emplace_back(RunOnOneTool, std::cref(invocation), std::cref(deviceName),
                           std::move(services[k]), log, std::ref(*runs[k]));
    } catch (const std::system_error& error) {
      services[k].reset();  // leaves the shared time, so the others go on
      runs[k]->result = Failure(std::string("no thread for this tool: ") + error.what());
    }
  }
  for (std::thread& thread : threads) thread.join();
  if (time == session::TimeKind::Simulated) return shared.Elapsed();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               started);
}

// Each line of text with the tool's serial in front.
void PrintForTool(std::ostream& out, const std::string& serial, const std::string& text) {
  if (text.empty()) return;
  PrintPrefixed(out, serial + ":", text.back() == '\n' ? text.substr(0, text.size() - 1) : text);
}

int CombinedExitStatus(const std::vector<std::unique_ptr<ToolRun>>& runs) {
  if (runs.empty()) return kExitFailed;
  const auto all = [&](int status) {
    return std::ranges::all_of(runs,
                               [&](const auto& run) { return run->result.exitStatus == status; });
  };
  if (all(kExitDone)) return kExitDone;
  if (all(kExitBadInput)) return kExitBadInput;  // the command line suits none of the tools
  return kExitFailed;
}

}  // namespace

int RunEachTool(const Invocation& invocation, base::AppendOnlyFile* log, Streams streams) {
  CommandResult resolved;
  const std::string deviceName = ResolveChip(invocation, resolved);
  // Nothing ran: the usual report of a command line that cannot be carried out.
  const auto nothingRan = [&](const CommandResult& bad) {
    if (invocation.json) streams.out << FormatJson("program", Transcript(), bad);
    streams.err << "otpix-cli: " << bad.error << '\n';
    return bad.exitStatus;
  };
  if (deviceName.empty()) return nothingRan(resolved);
  base::Result<std::vector<std::unique_ptr<ToolRun>>> chosen = ChooseTools(invocation);
  if (!chosen) return nothingRan(BadInput(chosen.Reason()));
  std::vector<std::unique_ptr<ToolRun>>& runs = chosen.Value();
  const std::chrono::milliseconds elapsed = RunAtOnce(invocation, deviceName, log, runs);

  const int status = InterruptWatch::ExitStatus(CombinedExitStatus(runs));
  std::vector<std::string> failed;
  for (const auto& run : runs) {
    if (!run->result.Ok()) failed.push_back(run->serial);
  }
  if (invocation.json) {
    std::vector<ToolReport> reports;
    for (const auto& run : runs) reports.push_back({run->serial, run->transcript, run->result});
    streams.out << FormatToolsJson("program", reports, status, elapsed.count(), failed);
  }
  for (const auto& run : runs) {
    if (!invocation.json) {
      std::ostringstream block;
      PrintText(run->transcript, run->result, block);
      PrintForTool(streams.out, run->serial, block.str());
    }
    std::string notes = run->notes.str();
    if (!run->result.error.empty()) notes += "otpix-cli: " + run->result.error + "\n";
    PrintForTool(streams.err, run->serial, notes);
  }
  std::string summary = std::to_string(runs.size() - failed.size()) + " of " +
                        std::to_string(runs.size()) + " tools succeeded";
  for (std::size_t k = 0; k < failed.size(); ++k)
    summary += (k == 0 ? "; failed: " : ", ") + failed[k];
  if (runs.empty()) summary = "no configuration tool is connected";
  if (!invocation.json) streams.out << "summary: " << summary << '\n';
  if (status != kExitDone) streams.err << "otpix-cli: " << summary << '\n';
  return status;
}

}  // namespace otpix::cli
