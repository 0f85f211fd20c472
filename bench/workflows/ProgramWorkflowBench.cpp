// The Program workflow against the simulator with 1 ms per report, per core group: the
// simulated duration against the workflow's own waits plus the report times, and the real time
// the software spends on top.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "tests/workflows/SimHarness.h"

namespace otpix::workflows::testing {
namespace {

// Answers every question with Yes and remembers whether the last run succeeded.
class BenchUi : public WorkflowUi {
 public:
  // Set only by the exact text "Programming Successful"; the loop clears it before each run so one
  // success cannot hide a later failure.
  bool succeeded = false;
  void AddMessage(std::string_view text, MessageKind) override {
    if (text == "Programming Successful") succeeded = true;
  }
  void DeleteLastMessage() override {}
  // Answering Yes to every Yes/No box lets the workflow go on past its confirmations; any other
  // box gets Ok.
  BoxAnswer ShowMessageBox(BoxIcon, std::string_view, BoxButtons buttons) override {
    return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
  }
  void ShowWaitWindow() override {}
  void CloseWaitWindow() override {}
  void ProcessPendingEvents() override {}
  void SetActionEnabled(UiAction, bool) override {}
  void ShowSelectionWindow() override {}
  bool SelectionWindowShowing() const override { return false; }
  void SetStatusLine(std::string_view, StatusColour) override {}
  void SetDeviceCaption(std::string_view) override {}
  void SetFuseStringBoxLength(int) override {}
  void SetupPanel(PanelLayout) override {}
  void SetIcDataCode(std::string_view) override {}
  void ShowReadValues(const std::vector<ReadValueBox>&) override {}
};

// Matches the latency:1 fault in every setup below, so each report written or read is expected to
// cost one simulated millisecond.
constexpr double kReportMs = 1.0;

void ProgramWorkflow(benchmark::State& state, const char* setup, const char* chip) {
  BenchUi ui;
  std::string error;
  SimHarness sim(setup, ui, error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The result is dropped; a failed choice shows up as an unsuccessful run, which skips the
  // benchmark.
  static_cast<void>(sim.model->ChooseDevice(chip));
  double simulatedMs = 0;
  double expectedMs = 0;
  double reports = 0;
  double softwareMs = 0;
  for (auto _ : state) {
    // Settling and the counter snapshots stay outside the timed region, so only ProgramButtonClick
    // is measured.
    state.PauseTiming();
    sim.Settle();
    ui.succeeded = false;
    const auto start = sim.clock.Elapsed();
    const auto waitedBefore = sim.workflowClock.waited;
    const int reportsBefore = sim.reportsWritten + sim.reportsRead;
    const auto realStart = std::chrono::steady_clock::now();
    state.ResumeTiming();

    static_cast<void>(sim.model->ProgramButtonClick());

    state.PauseTiming();
    // Wall-clock time of the click, kept apart from the simulated clock, which advances on its
    // own.
    softwareMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart)
            .count();
    const int runReports = sim.reportsWritten + sim.reportsRead - reportsBefore;
    simulatedMs += static_cast<double>((sim.clock.Elapsed() - start).count());
    // For example, 200 ms of workflow waits and 50 reports give 250 ms expected.
    expectedMs += static_cast<double>((sim.workflowClock.waited - waitedBefore).count()) +
                  runReports * kReportMs;
    reports += runReports;
    if (!ui.succeeded) state.SkipWithError("the chip was not programmed");
    state.ResumeTiming();
  }
  // Every counter is a per-run average over all iterations.
  const double runs = static_cast<double>(state.iterations());
  state.counters["simulated_ms"] = simulatedMs / runs;
  state.counters["waits_and_reports_ms"] = expectedMs / runs;
  state.counters["reports"] = reports / runs;
  // Time the program adds: simulated time beyond the waits and reports (spurious timeouts,
  // extra pauses) plus the real time its own code takes.
  state.counters["added_simulated_pct"] = 100.0 * (simulatedMs - expectedMs) / expectedMs;
  // For example, 5 ms of real time over 250 ms expected gives 2 %.
  state.counters["added_software_pct"] = 100.0 * softwareMs / expectedMs;
}

BENCHMARK_CAPTURE(ProgramWorkflow, KVR418_KSC520, "UT540:KSC520,fault=latency:1", "KSC520")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProgramWorkflow, KVR420_KSC420S,
                  "UT540:KSC420S,id=030B,fuses=00001000,fault=latency:1", "KSC420S")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProgramWorkflow, KVR412_KSC412, "UT540:KSC412,fault=latency:1", "KSC412")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProgramWorkflow, KVR445_KSC440, "UT540:KSC440,fault=latency:1", "KSC440")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProgramWorkflow, KVR500_KSC536, "UT540:KSC536,fuses=04000000,fault=latency:1",
                  "KSC536")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProgramWorkflow, KVR502_KSC510, "UT540:KSC510,fault=latency:1", "KSC510")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProgramWorkflow, KVR504_KSC620, "UT540:KSC620,fault=latency:1", "KSC620")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace otpix::workflows::testing

BENCHMARK_MAIN();
