// Ctrl-C, SIGTERM and SIGHUP during a program run: the workflow ends first, then the run ends as
// usual and says it was interrupted.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/cli/posix/RunningCli.h"

namespace otpix::cli::testing {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// Holds the traceability log's lock as another program writing its line does: the run waits for
// it right after its workflow, so a signal sent before the lock is let go comes during the run.
class HeldLog {
 public:
  explicit HeldLog(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {
    if (fd_ < 0 || flock(fd_, LOCK_EX) != 0) ADD_FAILURE() << "the log cannot be locked";
  }
  ~HeldLog() { Release(); }
  HeldLog(const HeldLog&) = delete;
  HeldLog& operator=(const HeldLog&) = delete;
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// A program run on a UT530, whose light shows the result, traced on standard error.
class InterruptedProgram {
 public:
  InterruptedProgram()
      : log_(folder_.File("line.jsonl")),
        held_(log_),
        cli_({"--simulate", "UT530#A1:KSC420S,id=030B", "--sim-state", folder_.File("bench.json"),
              "--trace", "--log", log_, "program", "KSC420S", "--fuse", "01001"}) {}

  // Waits until the burn has begun, then sends the signal and waits until it is reported.
  void SignalDuringTheBurn(int signal) {
    ASSERT_TRUE(cli_.WaitForError(kBurn)) << "no burn";
    cli_.Signal(signal);
    ASSERT_TRUE(cli_.WaitForError("otpix-cli: interrupted"));
  }

  // The first burn request in the trace: "> 00 <message> 0E ...".
  static constexpr const char* kBurn = "\n> 00 [0-9A-F]{2} 0E ";

  TempFolder folder_;
  std::string log_;
  HeldLog held_;
  RunningCli cli_;
};

struct SignalCase {
  const char* name;
  int signal;
  int status;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

class CliInterrupt : public ::testing::TestWithParam<SignalCase> {};

TEST_P(CliInterrupt, TheBurnEndsThenTheToolIsSwitchedOffAndTheRunLogged) {
  InterruptedProgram run;
  run.SignalDuringTheBurn(GetParam().signal);
  run.held_.Release();
  const CliOutcome outcome = run.cli_.Finish();

  EXPECT_EQ(outcome.status, GetParam().status) << outcome.err;
  EXPECT_THAT(outcome.err, HasSubstr("waiting for Program Chip on tool A1 to end"));
  EXPECT_THAT(outcome.out, HasSubstr("I Programming Successful\n"));
  const std::string log = ReadFile(run.log_);
  EXPECT_THAT(log, HasSubstr("\"serial\":\"A1\""));
  EXPECT_THAT(log, HasSubstr("\"icDataAfter\":\"00001\",\"result\":\"done\""));
  // After the workflow (which ends with the light green) and the log line (which reads the tool's
  // firmware), the light and then the chip's supply are switched off, as the last exchanges. The
  // trace leaves out trailing zero bytes: "C1 01" sets the light to 0, off.
  std::string trace = outcome.err;
  const std::size_t note = trace.find("otpix-cli: interrupted");
  trace.erase(note, trace.find('\n', note) + 1 - note);
  EXPECT_THAT(trace, ContainsRegex("C1 01 01\n< [0-9A-F ]+\n(> [0-9A-F ]+\n< [0-9A-F ]+\n)*"
                                   "> 00 [0-9A-F]{2} C1 01\n< [0-9A-F ]+\n"
                                   "> 00 [0-9A-F]{2} 03 00\n< [0-9A-F ]+\n$"));
  // The state file is in place, and nothing half-written lies beside it.
  EXPECT_THAT(ReadFile(run.folder_.File("bench.json")), HasSubstr("\"tool\": \"A1\""));
  for (const auto& entry : std::filesystem::directory_iterator(run.folder_.Path())) {
    EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".tmp")));
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, CliInterrupt,
                         ::testing::Values(SignalCase{"Int", SIGINT, 130},
                                           SignalCase{"Term", SIGTERM, 143},
                                           SignalCase{"Hup", SIGHUP, 129}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliInterrupt, ASecondSignalEndsTheProgramAtOnce) {
  InterruptedProgram run;
  run.SignalDuringTheBurn(SIGINT);
  // The log is still held: the run could not end by itself.
  run.cli_.Signal(SIGINT);
  const CliOutcome outcome = run.cli_.Finish();
  EXPECT_EQ(outcome.signal, SIGINT);
}

}  // namespace
}  // namespace otpix::cli::testing
