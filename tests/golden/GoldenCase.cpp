/*
 * Turns one otpix-cli argument list into a golden record text. RecordCase repeats a chip command
 * on a Headless session whose clock is a WaitLog, so every sleep lands in standard error as a "~
 * MS" line between the traced reports. It then folds runs of equal waits and appends the simulated
 * time to the exit line. Any other command goes through cli::Run in RunCommandLine, which gives
 * the same layout without waits or time. WithoutClock strips those lines so the two paths can be
 * compared. Both paths put --trace first and pin process variables, and ParseCaseList groups
 * consecutive lines naming the same file into one TraceFile.
 */
#include "tests/golden/GoldenCase.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "base/ManualClock.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "cli/ResultPrinter.h"
#include "tests/support/TestFiles.h"

namespace otpix::golden {
namespace {

// Simulated time that writes every wait into the run's standard error, between the reports.
class WaitLog final : public base::Clock {
 public:
  // Only a reference is kept; in RecordCase the error stream is declared before the Headless that
  // owns this clock, so it outlives it.
  explicit WaitLog(std::ostream& out) : out_(out) {}
  // Time comes from the inner ManualClock alone, so it moves only through SleepFor below.
  std::chrono::steady_clock::time_point Now() const override { return time_.Now(); }
  void SleepFor(Duration duration) override {
    // The line is written before the sleep, so it sits after the reports sent before the wait and
    // before those that follow.
    out_ << "~ " << duration.count() << '\n';
    time_.SleepFor(duration);
  }

 private:
  std::ostream& out_;
  base::ManualClock time_;
};

// kWait is written by WaitLog and recognised by FoldWaits and WithoutClock; kExit and kAfter let
// WithoutClock cut the time off an exit line.
constexpr std::string_view kWait = "~ ";
constexpr std::string_view kStdout = "--- stdout\n";
constexpr std::string_view kExit = "--- exit ";
constexpr std::string_view kAfter = " after ";

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A text ending in '\n' gives no empty last line: "a\n\nb" gives "a", "" and "b". An unended
  // last line is found as npos, and substr takes the rest.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// The same wait several times in a row is one line with its count: "~ 10 x 3".
std::string FoldWaits(std::string_view text) {
  std::string folded;
  const std::vector<std::string_view> lines = Lines(text);
  for (std::size_t k = 0; k < lines.size();) {
    std::size_t same = k + 1;
    // Only wait lines fold. Equal report lines stay separate. "~ 10", "~ 10", "~ 10", "< 00"
    // becomes "~ 10 x 3" and "< 00".
    if (lines[k].starts_with(kWait)) {
      while (same < lines.size() && lines[same] == lines[k]) ++same;
    }
    folded += lines[k];
    if (same - k > 1) folded += " x " + std::to_string(same - k);
    folded += '\n';
    // k jumps past the whole run. For any other line, same is k + 1.
    k = same;
  }
  return folded;
}

std::string Quoted(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    // Empty arguments, and those holding a shell-special character, are wrapped in single quotes
    // so the "=== " line reads as a command that SplitArguments parses back.
    const bool plain =
        !argument.empty() && argument.find_first_of(" '\"[]*?;&|<>$\\#") == std::string::npos;
    line += plain ? argument : "'" + argument + "'";
  }
  return line;
}

std::string EndedLines(std::string text) {
  // An empty text stays empty, so an empty stream adds no blank line to the record.
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

std::string Layout(const std::vector<std::string>& arguments, std::string_view err,
                   std::string_view out, int exitStatus,
                   std::optional<std::chrono::milliseconds> elapsed) {
  std::string record = "=== " + Quoted(arguments) + '\n' + EndedLines(std::string(err));
  record += std::string(kStdout) + EndedLines(std::string(out));
  record += std::string(kExit) + std::to_string(exitStatus);
  // Only RecordCase's chip path has a time; RunCommandLine passes nullopt, and the exit line then
  // ends at the status.
  if (elapsed) record += std::string(kAfter) + std::to_string(elapsed->count()) + " ms";
  return record + '\n';
}

// The runs must not depend on the machine: no machine configuration naming a firmware-update
// program (its minimum versions would judge the tools' firmware) and no user settings.
void LeaveTheMachineOut() {
  // The static initialiser runs once per process, so the variables are set on the first case only
  // and then stay set.
  static const bool pinned = [] {
    otpix::testfiles::SetProcessVariable("KELVRA_SOFTWARE_INI",
                                         "/nonexistent/otpix-golden/software.ini");
    otpix::testfiles::SetProcessVariable("XDG_DATA_HOME", "/nonexistent/otpix-golden/data");
    return true;
  }();
  static_cast<void>(pinned);
}

std::vector<std::string> Traced(const std::vector<std::string>& arguments) {
  LeaveTheMachineOut();
  // Layout is given the caller's arguments, not these, so the record's "=== " line never shows the
  // added --trace.
  std::vector<std::string> traced{"--trace"};
  traced.insert(traced.end(), arguments.begin(), arguments.end());
  return traced;
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view line) {
  std::vector<std::string> arguments;
  // The optional tells "no argument yet" from an empty one: '' opens a quote and emplaces, so it
  // yields "".
  std::optional<std::string> current;
  char quote = 0;
  for (const char c : line) {
    if (quote != 0 && c == quote) {
      quote = 0;
    } else if (quote != 0) {
      *current += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      if (!current) current.emplace();
    } else if (c == ' ' || c == '\t') {
      // current is reset, so a run of blanks produces no empty arguments.
      if (current) arguments.push_back(std::move(*current));
      current.reset();
    } else {
      if (!current) current.emplace();
      *current += c;
    }
  }
  if (current) arguments.push_back(std::move(*current));
  return arguments;
}

std::vector<TraceFile> ParseCaseList(std::string_view text) {
  std::vector<TraceFile> files;
  for (const std::string_view line : Lines(text)) {
    std::vector<std::string> words = SplitArguments(line);
    if (words.empty() || words.front().starts_with('#')) continue;
    std::string name = std::move(words.front());
    words.erase(words.begin());
    // Only consecutive lines with the same name share a TraceFile; the same name appearing later
    // starts another entry.
    if (files.empty() || files.back().name != name) files.push_back({std::move(name), {}});
    files.back().cases.push_back(std::move(words));
  }
  return files;
}

std::string RecordCase(const std::vector<std::string>& arguments) {
  const cli::ParsedArguments parsed = cli::ParseArguments(Traced(arguments));
  const cli::Invocation& invocation = parsed.invocation;
  // Only a chip command on one tool has waits to show; anything else is the command line's own.
  if (!parsed.error.empty() || invocation.help || invocation.command == nullptr ||
      !invocation.command->touchesChip || cli::OnSeveralTools(invocation) || invocation.log ||
      !cli::CheckFiles(invocation).empty()) {
    return RunCommandLine(arguments);
  }

  // What otpix-cli does for a chip command, with a clock that shows its waits.
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in;
  cli::Transcript transcript;
  cli::TerminalUi ui(transcript, cli::Answering{invocation.answers, false, &in, &err});
  cli::RunContext context{invocation, transcript, ui, err, nullptr};
  cli::CommandResult result;
  std::chrono::milliseconds elapsed{0};
  // ResolveChip may set an error in result and return an empty name; the session is then skipped
  // and elapsed stays zero.
  const std::string deviceName = cli::ResolveChip(invocation, result);
  if (!deviceName.empty()) {
    const session::SessionOptions options = cli::SessionOptionsOf(
        invocation, invocation.tools.empty() ? std::string() : invocation.tools.front(), &err);
    session::Headless headless(std::make_unique<WaitLog>(err));
    result = cli::RunOnTools(context, options, headless, deviceName);
    // Every wait of the run went through the WaitLog, so the clock's reading since its epoch is
    // taken as the run's simulated time.
    elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        headless.Clock().Now().time_since_epoch());
  }
  cli::PrintText(transcript, result, out);
  // The error and refusal notes are appended after the run, so they follow every wait line in the
  // record.
  if (!result.error.empty()) err << "otpix-cli: " << result.error << '\n';
  if (ui.QuestionRefused()) err << "otpix-cli: " << cli::kNobodyToAskNote << '\n';
  return Layout(arguments, FoldWaits(err.str()), out.str(), result.exitStatus, elapsed);
}

std::string RunCommandLine(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in;
  const int status = cli::Run(Traced(arguments), {out, err, in, false});
  return Layout(arguments, err.str(), out.str(), status, std::nullopt);
}

std::string WithoutClock(std::string_view record) {
  std::string kept;
  for (std::string_view line : Lines(record)) {
    if (line.starts_with(kWait)) continue;
    // The exit line keeps only its status; a line without " after " is kept whole, since find then
    // gives npos.
    if (line.starts_with(kExit)) line = line.substr(0, line.find(kAfter));
    kept += line;
    kept += '\n';
  }
  return kept;
}

}  // namespace otpix::golden
