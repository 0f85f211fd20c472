/*
 * Builds a synthetic device definition once, then times two things: loading and parsing its main
 * block, and re-parsing sub-block [SUB1] after a full load and parse. Afterwards it prints the
 * text size and whether 2000 repeated loads and parses grow live allocations. Definition() caches
 * the generated text, so every run parses the same bytes. Any load or parse error aborts the
 * process, so a broken text never produces timings. LoadAndParse parses the main block, clears
 * FFirstRead, and only then parses [SUB2].
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "AllocationCounter.h"
#include "devicedata/DeviceDefinition.h"

namespace {

using otpix::devicedata::TDeviceDefinition;

// Zero-pads to two digits: 7 gives "07", 12 gives "12".
std::string TwoDigits(int bit) {
  std::string digits = bit < 10 ? "0" : "";
  return digits += std::to_string(bit);
}

// Appends every part to text.
template <typename... Parts>
void Append(std::string& text, const Parts&... parts) {
  (text.append(std::string_view(parts)), ...);
}

// A two-bit field from..from+1; for example, Range(4) gives "04:05".
std::string Range(int from) {
  std::string range = TwoDigits(from);
  Append(range, ":", TwoDigits(from + 1));
  return range;
}

// Writes one choice line for each two-bit pattern 00 to 11. With withJumps, the first two lines
// also name [SUB1] and [SUB2].
void AppendChoices(std::string& text, std::string_view caption, bool withJumps = false) {
  const char* patterns[] = {"00", "01", "10", "11"};
  for (int i = 0; i < 4; ++i) {
    Append(text, caption, " level ", std::to_string(i), " counts above the baseline>", patterns[i]);
    if (withJumps && i < 2) Append(text, " [SUB", std::to_string(i + 1), "]");
    text += "\r\n";
  }
}

// A 48-fuse definition of ten dependee/dependant pairs in the main block, each dependant with
// three alternatives, and two sub-blocks of four items that the first item jumps to.
std::string GenerateDefinition() {
  std::string text = "Bench Chip\r\n48\r\n\r\nPackaging\r\nSO-8=SO>Reel>Tube\r\n";
  text += "TSOT23-6=TS>Reel\r\n\r\n<[SUB0]\r\n";
  // Pair p uses bits 4p to 4p+3: the dependee at 4p:4p+1 and the dependant at 4p+2:4p+3. Ten pairs
  // fill bits 0 to 39.
  for (int pair = 0; pair < 10; ++pair) {
    const auto dependee = Range(4 * pair);
    const auto dependant = Range(4 * pair + 2);
    Append(text, "$", dependee, " {", dependant, "}\r\n\r\n", dependee, "\r\nSensitivity stage ",
           std::to_string(pair), "\r\n");
    AppendChoices(text, "Sensitivity", pair == 0);
    text += "\r\n";
    // Each value of the dependee belongs to one alternative; the two upper ones grey it out.
    for (const char* values : {"=00|", "=10", "=11"}) {
      // values[1] is '0' only for "=00|", which gets the dependee's "=01" appended. For pair 0
      // this writes "#02:03 {00:01=00|00:01=01}".
      const bool lower = values[1] == '0';
      Append(text, "#", dependant, " {", dependee, values, lower ? dependee + "=01" : "",
             "}\r\nResponse time ", std::to_string(pair), "\r\n");
      AppendChoices(text, "Response");
      if (!lower) text += "SET 1;\r\nGrayOut\r\n";
      text += "\r\n";
    }
  }
  text += "End\r\n\r\n";
  for (int block = 1; block <= 2; ++block) {
    Append(text, "<[SUB", std::to_string(block), "] {[SUB0]}\r\n");
    for (int item = 0; item < 4; ++item) {
      // Sub-block items sit in pairs at bits 40 to 47; item 3 is 46:47, the last of the 48 fuses.
      Append(text, Range(40 + 2 * item), "\r\nTiming ", std::to_string(item), "\r\n");
      AppendChoices(text, "Timing");
      text += "\r\n";
    }
    text += "End\r\n\r\n";
  }
  return text += "End;\r\n";
}

const std::string& Definition() {
  static const std::string text = GenerateDefinition();
  return text;
}

std::span<const unsigned char> Bytes(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// The benchmark's definition must load and parse: a refusal ends the run and says why.
void Require(const std::optional<otpix::devicedata::DefinitionError>& error) {
  if (!error) return;
  std::fprintf(stderr, "%s\n", error->Text().c_str());
  std::abort();
}

void Load(TDeviceDefinition& definition) {
  // When the load returns false, the reason is read from FLoadError.
  if (!definition.LoadDefinitionText("BENCH", Bytes(Definition()))) Require(definition.FLoadError);
}

void LoadAndParse(TDeviceDefinition& definition) {
  Load(definition);
  Require(definition.ParseBlock(definition.FMainHeading));
  definition.FFirstRead = false;
  Require(definition.ParseBlock("<[SUB2]"));
}

void BM_LoadAndParseDefinition(benchmark::State& state) {
  TDeviceDefinition definition;
  // Allocations are counted around the whole loop and reported as a per-iteration average. The
  // same definition object is reloaded each round.
  const auto before = otpix::bench::CurrentAllocations();
  for (auto _ : state) {
    Load(definition);
    Require(definition.ParseBlock(definition.FMainHeading));
    benchmark::DoNotOptimize(definition.List.data());
  }
  const auto after = otpix::bench::CurrentAllocations();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(after.allocations - before.allocations),
                         benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Definition().size()));
}
BENCHMARK(BM_LoadAndParseDefinition);

void BM_ParseSubBlockWithCarryOver(benchmark::State& state) {
  TDeviceDefinition definition;
  // Set-up runs outside the loop, so only the repeated [SUB1] parse is timed.
  LoadAndParse(definition);
  for (auto _ : state) {
    Require(definition.ParseBlock("<[SUB1]"));
    benchmark::DoNotOptimize(definition.List.data());
  }
}
BENCHMARK(BM_ParseSubBlockWithCarryOver);

void PrintDefinitionSize() {
  TDeviceDefinition definition;
  LoadAndParse(definition);
  // The item count printed is the size of FBackupList after the load and parse.
  std::printf("definition text: %zu bytes, %zu items after the main block parse\n",
              Definition().size(), definition.FBackupList.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Both reports run after the benchmarks. The growth report uses 10 unmeasured warm-up rounds,
  // then 2000 measured ones on one reused definition.
  PrintDefinitionSize();
  TDeviceDefinition definition;
  otpix::bench::PrintAllocationGrowth("load + parse", 10, 2000,
                                      [&definition](int) { LoadAndParse(definition); });
  return 0;
}
