/*
 * Times three editor operations on a synthetic 30-item definition: toggling a dependee in the
 * drop-down model, decoding a fuse string, and setting the selection from typed fuse-string text.
 * Afterwards it reports whether 5000 repeats of the toggle and of the set-selection grow live
 * allocations. BenchEditor owns a loaded and parsed definition, a silent user interface, an idle
 * timer and an events object, and builds a ConfigurationEditor over them. Any failure in set-up or
 * in setting a selection aborts the process.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "devicedata/DeviceDefinition.h"
#include "editor/ConfigurationEditor.h"
#include "editor/FuseString.h"

namespace {

using namespace otpix::editor;

// Zero-pads a bit number: 5 gives "05".
std::string TwoDigits(int bit) {
  return (bit < 10 ? "0" : "") + std::to_string(bit);
}

// A 48-fuse definition of 30 one-bit items: a dependee at bit 0 whose dependant at bit 1 has an
// alternative per value, then 28 plain items.
std::string Definition() {
  std::string text = "Bench Editor Chip\r\n48\r\n\r\nPackaging\r\nSO-8=SO>Reel>Tube\r\n\r\n";
  text += "<[SUB0]\r\n$00:00 {01:01}\r\n\r\n00:00\r\nDependee\r\nOff>0\r\nOn>1\r\n\r\n";
  text += "#01:01 {00:00=0}\r\nDependant A\r\nA0>0\r\nA1>1\r\n\r\n";
  text += "#01:01 {00:00=1}\r\nDependant B\r\nB0>0\r\nB1>1\r\n\r\n";
  // Bits 2 to 29 give the 28 plain one-bit items. Set-up aborts unless List ends up with 30
  // entries.
  for (int bit = 2; bit < 30; ++bit) {
    text += TwoDigits(bit) + ":" + TwoDigits(bit) + "\r\nOption " + std::to_string(bit) +
            "\r\nDisabled>0\r\nEnabled>1\r\n\r\n";
  }
  return text + "End\r\n\r\nEnd;\r\n";
}

struct SilentUi : EditorUi {
  BoxAnswer ShowMessageBox(BoxIcon, std::string_view, BoxButtons) override { return BoxAnswer::Ok; }
  void AddInfoLine(std::string_view) override {}
};

struct IdleTimer : Timer {
  void Start(std::chrono::milliseconds, std::function<void()>) override {}
  void Stop() override {}
};

// An editor over the bench definition, shown as a KSC526 (fuse string of bits 31..0).
struct BenchEditor {
  // Members are built in declaration order, so definition, ui, timer and events exist before
  // editor takes them. Reordering the fields would hand editor unbuilt objects. The definition is
  // filled in the body afterwards.
  BenchEditor() : editor(definition, ui, timer, events) {
    const std::string text = Definition();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (!definition.LoadDefinitionText("BENCH", {bytes, text.size()})) std::abort();
    // ParseBlock returns an error value, so a non-empty result aborts. This is the opposite sense
    // from the load call above.
    if (definition.ParseBlock(definition.FMainHeading)) std::abort();
    definition.FFirstRead = false;
    editor.SelectDevice({otpix::families::Family::KSC526, true, "KSC526"}, "KSC526");
    editor.ShowDefinition();
    if (definition.List.size() != 30) std::abort();
  }
  // One drop-down change: the dependee toggles, its dependant takes the other alternative.
  void TogglePass(int round) { editor.Model().ChooseInDropDown(0, round % 2); }
  // The user types a fuse string and presses "Set Selection".
  void TypeAndSet(int round) {
    // Alternates between two strings with the round's parity, so each call sets different text
    // from the call before it.
    editor.Box().SetText(round % 2 == 0 ? "3FFFFFFF" : "15555555");
    if (!editor.Entry().SetSelection()) std::abort();
  }

  otpix::devicedata::TDeviceDefinition definition;
  SilentUi ui;
  IdleTimer timer;
  EditorEvents events;
  ConfigurationEditor editor;
};

void BM_SelectionPass30Items(benchmark::State& state) {
  BenchEditor bench;
  int round = 0;
  // The round is pre-incremented, so the first pass chooses index 1, and then the choices
  // alternate between 0 and 1.
  for (auto _ : state) bench.TogglePass(++round);
}
BENCHMARK(BM_SelectionPass30Items);

void BM_DecodeFuseString(benchmark::State& state) {
  const FamilyChoice ksc510{otpix::families::Family::KSC510, true, "KSC510"};
  // DoNotOptimize keeps the decoded result from being thrown away.
  for (auto _ : state) benchmark::DoNotOptimize(DecodeFuseString("4A1B2C3D", ksc510));
}
BENCHMARK(BM_DecodeFuseString);

void BM_SetSelectionFromTypedFuseString(benchmark::State& state) {
  BenchEditor bench;
  int round = 0;
  for (auto _ : state) bench.TypeAndSet(++round);
}
BENCHMARK(BM_SetSelectionFromTypedFuseString);

// Repeated passes and set-selection actions on one editor must not hold on to more memory.
template <typename Action>
void ReportAllocationGrowth(const char* what, Action action) {
  // The warm-up rounds run before the first count, so one-time allocations do not show as growth.
  // One BenchEditor serves every round.
  constexpr int kWarmUp = 10;
  constexpr int kRounds = 5000;
  BenchEditor bench;
  for (int i = 0; i < kWarmUp; ++i) action(bench, i);
  const auto before = otpix::bench::CurrentAllocations();
  for (int i = kWarmUp; i < kWarmUp + kRounds; ++i) action(bench, i);
  const auto after = otpix::bench::CurrentAllocations();
  std::printf("%s: live allocations before/after %d rounds: %zu / %zu (growth %lld)\n", what,
              kRounds, before.Live(), after.Live(),
              static_cast<long long>(after.Live()) - static_cast<long long>(before.Live()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Each report builds a fresh BenchEditor and runs only after the benchmarks.
  ReportAllocationGrowth("selection pass", [](BenchEditor& b, int i) { b.TogglePass(i); });
  ReportAllocationGrowth("set selection", [](BenchEditor& b, int i) { b.TypeAndSet(i); });
  return 0;
}
