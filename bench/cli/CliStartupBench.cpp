// Wall time from start to exit of otpix-cli commands: for an offline command it is dominated
// by process start. Run the release build and read the median.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs otpix-cli with the arguments, its output thrown away; false when it did not exit with 0.
bool RunCli(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), OTPIX_CLI_PATH);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const bool started =
      posix_spawn(&pid, OTPIX_CLI_PATH, &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void Run(benchmark::State& state, const std::vector<std::string>& arguments) {
  for (auto _ : state) {
    if (!RunCli(arguments)) {
      state.SkipWithError("otpix-cli failed");
      return;
    }
  }
}

}  // namespace

// Goal: under 50 ms (median).
BENCHMARK_CAPTURE(Run, OptionsKsc536, std::vector<std::string>{"options", "KSC536"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A whole program run on the simulator, whose waits take no real time.
BENCHMARK_CAPTURE(Run, ProgramKsc420OnSimulator,
                  std::vector<std::string>{"--simulate", "UT540:KSC420D", "program", "KSC420",
                                           "--fuse", "01001"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
