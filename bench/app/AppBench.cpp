// The window's speed goals. Run the release build under a display (or Xvfb) and read the
// medians:
// - StartToFirstPaint: process start to the first painted main window on the simulator
//   (goal: median under 300 ms);
// - LongestEventLoopBlock: the longest time the event loop does not run while the window
//   programs a simulated chip in real time (goal: under 50 ms).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/MessageListView.h"
#include "app/SelectionWindow.h"
#include "app/WindowProgram.h"

extern char** environ;

namespace {

// Time until the probe says it painted; negative when it failed.
double FirstPaintMilliseconds() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  char* argv[] = {const_cast<char*>(OTPIX_FIRST_PAINT_PROBE), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool started =
      posix_spawn(&pid, OTPIX_FIRST_PAINT_PROBE, &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  char line[16] = {};
  const bool painted = started && read(pipeEnds[0], line, sizeof line) > 0;
  const auto end = std::chrono::steady_clock::now();
  close(pipeEnds[0]);
  int status = 0;
  if (started) waitpid(pid, &status, 0);
  if (!painted) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void StartToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    const double milliseconds = FirstPaintMilliseconds();
    if (milliseconds < 0) {
      state.SkipWithError("the window did not paint");
      return;
    }
    state.SetIterationTime(milliseconds / 1000.0);
  }
}

void LongestEventLoopBlock(benchmark::State& state) {
  for (auto _ : state) {
    otpix::app::EventLoopClock clock;
    otpix::app::QtDialogs dialogs;
    otpix::app::WindowArguments arguments;
    arguments.simulate = "UT540:KSC420D";
    auto program = otpix::app::WindowProgram::Open(arguments, clock, dialogs);
    if (!program) {
      state.SkipWithError(program.Reason().c_str());
      return;
    }
    otpix::app::MainWindow& window = (*program)->Window();
    window.show();
    QCoreApplication::processEvents();
    window.Selection().findChild<QPushButton*>("KSC420Button")->click();

    // A 1 ms timer: the longest gap between its runs is the longest block of the event loop.
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    clock.SleepFor(std::chrono::milliseconds(400));  // the click guard of the selection clears
    sinceTick.start();
    tick.start(1);
    window.findChild<QPushButton*>("ProgramButton")->click();
    longest = std::max(longest, sinceTick.elapsed());
    tick.stop();
    const auto& lines = window.Messages().Log().Lines();
    if (std::none_of(lines.begin(), lines.end(),
                     [](const auto& line) { return line.text == " Programming Successful"; })) {
      state.SkipWithError("the program run did not succeed");
      return;
    }
    state.SetIterationTime(static_cast<double>(longest) / 1000.0);
    window.close();
  }
}

}  // namespace

BENCHMARK(StartToFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

BENCHMARK(LongestEventLoopBlock)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
