/*
 * Checks the option frame of the KSC520 and KSC540, with its Simple and Advanced modes, through
 * the built program. A parameterized test runs the options command and looks for each expected
 * text in standard output or standard error. It covers the resulting fuse strings and frame
 * values, and the refusals of unknown controls, disabled sliders, wrong modes and frames asked of
 * other chips. A second test programs a selection in one run and reads it back in another through
 * a state file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CliProcess.h"

namespace otpix::cli::testing {
namespace {

using ::testing::HasSubstr;

// The special frames of the KSC520 and KSC540 and the Simple and Advanced modes.
struct FrameCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::vector<std::string> shown;  // texts of standard output or standard error
};

class CliFrame : public ::testing::TestWithParam<FrameCase> {};

// Output and error are searched as one text, since a case's expected texts may be on either
// stream.
TEST_P(CliFrame, ReachesTheFrameAndTheModes) {
  const CliOutcome outcome = RunCli(GetParam().arguments);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.out << outcome.err;
  for (const std::string& text : GetParam().shown) {
    EXPECT_THAT(outcome.out + outcome.err, HasSubstr(text));
  }
}

// Accepted frames and modes end with status 0; refused ones end with status 2 and name the reason.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliFrame,
    ::testing::Values(
        FrameCase{"DefaultsShowTheFrame",
                  {"options", "KSC520"},
                  0,
                  {"fuse string: 000000\n", "frame Sensitivity Selection: External\n",
                   "frame Output Mode: Dir-A\n", "frame User Defined T04: Low\n",
                   "frame Touch CH [7:0]: A\n", "frame Touch CH [8]: A\n",
                   "frame Prox P [7:0]: H\n", "frame Prox P [8]: H\n"}},
        FrameCase{"FrameStepsInOrder",
                  {"options", "KSC540", "--frame", "sensitivity selection=Internal", "--frame",
                   "Touch=b", "--frame", "Prox Level Selection=Alternative", "--frame",
                   "Prox P [3:0]=E", "--frame", "Output Mode=Dir-E"},
                  0,
                  {"fuse string: 000C64\n", "frame Touch CH [3:0]: B\n", "frame Prox P [3:0]: E\n",
                   "CH(3->0) Internal PROX Sensitivity: Level 4\n"}},
        FrameCase{"SetNeedsAdvancedMode",
                  {"options", "KSC520", "--set", "Power Mode=Low Power (80 ms)"},
                  2,
                  {"the option 'Power Mode' is greyed out in Simple mode (use --frame, or --mode "
                   "advanced)"}},
        FrameCase{
            "AdvancedModeReachesEveryOption",
            {"options", "KSC520", "--mode", "advanced", "--set", "Power Mode=Low Power (80 ms)",
             "--set", "Ext/Int Sensitivity Selection=Internal"},
            0,
            {"fuse string: 001800\n"}},
        FrameCase{"UnknownControlListsTheControls",
                  {"options", "KSC520", "--frame", "Touch=B"},
                  2,
                  {"the KSC520 frame has no control 'Touch'; its controls are 'Sensitivity "
                   "Selection', 'Output Mode', 'User Defined T04', 'Prox Level Selection', "
                   "'Touch CH [7:0]', 'Touch CH [8]', 'Prox P [7:0]', 'Prox P [8]'"}},
        FrameCase{"SlidersWaitForInternal",
                  {"options", "KSC520", "--frame", "Touch CH [7:0]=B"},
                  2,
                  {"'Touch CH [7:0]' is disabled while the Sensitivity Selection is External"}},
        FrameCase{"ALetterOffTheScaleListsTheScale",
                  {"options", "KSC520", "--frame", "Sensitivity Selection=Internal", "--frame",
                   "Touch CH [8]=B"},
                  2,
                  {"'Touch CH [8]' has no value 'B'; its values are 'C', 'A'"}},
        FrameCase{"WrongMode",
                  {"options", "KSC520", "--mode", "expert"},
                  2,
                  {"--mode takes simple or advanced, not 'expert'"}},
        FrameCase{"PlainChipsHaveNoModes",
                  {"options", "KSC432", "--mode", "advanced"},
                  2,
                  {"--mode: only the KSC520 and the KSC540 have a Simple and an Advanced mode"}},
        FrameCase{"PlainChipsHaveNoFrame",
                  {"options", "KSC432", "--frame", "Touch=B"},
                  2,
                  {"only the KSC520 and the KSC540 have a special option frame"}}));

// Program in one run, read back in the next: the simulated chip keeps its fuses in the state
// file.
TEST(CliFrameProgram, FrameValuesAndAdvancedOptionsAreBurnedAndReadBack) {
  // selection holds the options given to the program run; readBack holds the texts the later read
  // must show.
  struct Case {
    std::vector<std::string> selection;
    std::vector<std::string> readBack;
  };
  // The first case goes through the frame in Simple mode, the second through Advanced mode with
  // --set.
  const Case cases[] = {
      {{"--frame", "Sensitivity Selection=Internal", "--frame", "Prox Level Selection=Alternative",
        "--frame", "Touch CH [7:0]=B", "--frame", "Prox P [8]=E", "--frame", "Output Mode=Dir-E"},
       {"ic data: 000D24\n", "Ext/Int Sensitivity Selection: Internal *\n",
        "CH(8) Internal PROX Sensitivity: Level 4 *\n", "Output Mode: Dir-E *\n"}},
      {{"--mode", "advanced", "--set", "Power Mode=Low Power (80 ms)", "--set",
        "CH(7->0) Internal TOUCH Sensitivity=C"},
       {"ic data: 001010\n", "Power Mode: Low Power (80 ms) *\n",
        "CH(7->0) Internal TOUCH Sensitivity: C *\n"}},
  };
  // Each case gets its own folder, so each starts from a blank chip.
  for (const Case& c : cases) {
    TempFolder folder;
    // Both runs name the same state file, which is how the burned fuses reach the read.
    const std::vector<std::string> bench{"--simulate", "UT520:KSC520", "--sim-state",
                                         folder.File("bench.json")};
    std::vector<std::string> program = bench;
    program.insert(program.end(), {"program", "KSC520"});
    program.insert(program.end(), c.selection.begin(), c.selection.end());
    const CliOutcome programmed = RunCli(program);
    // ASSERT ends the whole test here, since a read-back after a failed burn would prove nothing.
    ASSERT_EQ(programmed.status, 0) << programmed.out << programmed.err;
    EXPECT_THAT(programmed.out, HasSubstr("I Programming Successful\n"));

    std::vector<std::string> read = bench;
    read.insert(read.end(), {"read", "KSC520"});
    const CliOutcome readBack = RunCli(read);
    ASSERT_EQ(readBack.status, 0) << readBack.out << readBack.err;
    // The asterisks mark options whose burned value differs from the default selection the read
    // starts from.
    for (const std::string& text : c.readBack) EXPECT_THAT(readBack.out, HasSubstr(text));
  }
}

}  // namespace
}  // namespace otpix::cli::testing
