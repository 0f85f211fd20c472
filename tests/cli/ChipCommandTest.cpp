/*
 * Runs the built command-line program against simulated configuration tools and chips, and checks
 * what it prints and the exit status it returns. Most cases go through one parameterized test.
 * Each case gives the arguments, the expected status, texts that must appear in standard output in
 * order, and one text that must not. Separate tests cover answering questions with --yes and --no,
 * a missing pinned tool, the state file that carries a chip from one run to the next, and the byte
 * trace written with --trace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "CliProcess.h"

namespace otpix::cli::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The lines printed when a UT540 is found, shared by the cases that expect a tool to be detected.
constexpr const char* kArrival =
    "I Compatible device(s) detected\n"
    "I Configuration Tool 'UT540' detected\n"
    "I Valid firmware version detected: V02.00\n";

// One run of the program: the parts in shown are searched for in order, and absent is checked
// against the whole of standard output.
struct ChipRunCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::vector<std::string> shown;  // parts of standard output, in this order
  // The default is a control character, so a case that names no absent text passes that check as
  // long as the output holds no such byte.
  std::string absent = "\x01";     // a text standard output must not hold
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ChipRunCase& c, std::ostream* os) {
  *os << c.name;
}

class CliChipRun : public ::testing::TestWithParam<ChipRunCase> {};

// Each part is searched for from just past the end of the previous match, so parts must appear in
// the given order without overlapping. For shown {"I\n", "ic data"}, the second search starts
// after the first "I\n".
TEST_P(CliChipRun, SaysWhatTheWindowWouldSay) {
  const CliOutcome outcome = RunCli(GetParam().arguments);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.out << outcome.err;
  std::size_t from = 0;
  for (const std::string& part : GetParam().shown) {
    const std::size_t at = outcome.out.find(part, from);
    EXPECT_NE(at, std::string::npos) << "missing in order: " << part << "\n" << outcome.out;
    // On a miss the start is left where it was, so the later parts are still searched for and
    // reported.
    if (at != std::string::npos) from = at + part.size();
  }
  EXPECT_THAT(outcome.out, Not(HasSubstr(GetParam().absent)));
}

// The last argument names each generated test after the case's name field, so failures read as
// Select, NearestVersion and so on instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliChipRun,
    ::testing::Values(
        ChipRunCase{"Select",
                    {"--simulate", "UT540:KSC420D", "select", "KSC420"},
                    0,
                    {kArrival, "I Device ID : 0102\nI KSC420D selected\n",
                     "device: KSC420D\ndevice ID: 0102\nfuse string: 00000\n",
                     "Output Mode: Direct (Momentary)\n"}},
        ChipRunCase{"NearestVersion",
                    {"--simulate", "UT540:KSC420D,id=0103", "read", "KSC420"},
                    0,
                    {"[warning] This device, '0103', is not yet fully supported by Otpix.\n",
                     "device: KSC420D\ndevice ID: 0103 (nearest catalogued: 0102)\n"}},
        ChipRunCase{"SimulatedByAChipButtonName",
                    {"--simulate", "UT540:KSC420", "select", "KSC420"},
                    0,
                    {"I Device ID : 0102\nI KSC420D selected\n"}},
        ChipRunCase{"ShowDeviceId",
                    {"--simulate", "UT540:KSC420D", "devid", "KSC420"},
                    0,
                    {"I Device ID : 0102\n[info] Device ID : 0102\n[info] -> OK\n"}},
        ChipRunCase{"ReadMarksDifferences",
                    {"--simulate", "UT540:KSC420D,fuses=1", "read", "KSC420"},
                    0,
                    {"I IC data read successfully\n", "fuse string: 00000\nic data: 00001\n",
                     "Output Mode: Toggle *\n", "Output Logic: Active Low\n"}},
        ChipRunCase{"MatchTakesTheChipsSelection",
                    {"--simulate", "UT540:KSC420D,fuses=1", "match", "KSC420"},
                    0,
                    {"fuse string: 00001\nic data: 00001\n", "Output Mode: Toggle\n"}},
        ChipRunCase{"MatchNamesTheBitsNoSelectionShows",
                    {"--simulate", "UT540:KSC420C,fuses=5D5D5", "match", "KSC420C"},
                    1,
                    {"E The chip carries 5D5D5, which no selection shows exactly: the selection "
                     "shows 5D5D1 (bit 2 differs)\n"}},
        // The package bit is the factory's: a fresh KSC930DB matches the blank selection.
        ChipRunCase{"MatchTakesAFactoryFreshKsc930dbAsBlank",
                    {"--simulate", "UT540:KSC930DB", "match", "KSC930"},
                    0,
                    {"I KSC930DB selected\ndevice: KSC930DB\n", "fuse string: 0000000\n"},
                    "no selection shows"},
        ChipRunCase{"ProgramRefusesBitsUnderAGreyedOutField",
                    {"--simulate", "UT540:KSC420C", "program", "KSC420C", "--fuse", "5D5D5"},
                    2,
                    {"[warning] A selection closest to your input was selected.\n"},
                    "Programming"},
        ChipRunCase{"AToolSlowerThanTheDeadlineFails",
                    {"--simulate", "UT540:KSC420D,fault=latency:2001", "select", "KSC420"},
                    1,
                    {"E Timeout during operation\n"},
                    "selected"},
        ChipRunCase{"ProgramBlankChip",
                    {"--simulate", "UT540:KSC420D", "program", "KSC420", "--fuse", "01000"},
                    0,
                    {"I\nI\nI Programming Successful\nI\nI\n", "ic data: 01000\n"}},
        ChipRunCase{
            "ProgramRefusesAClosestSelection",
            {"--simulate", "UT540:KSC420D", "--yes", "program", "KSC420", "--fuse", "0000F"},
            2,
            {"[warning] A selection closest to your input was selected.\n"},
            "Programming"},
        ChipRunCase{
            "ProgramStopsAfterAFailedRead",
            {"--simulate", "UT540:KSC420D,fault=flaky", "program", "KSC420", "--fuse", "01000"},
            1,
            {"E OTP Device Error : Read\n"},
            "Programming"},
        ChipRunCase{
            "ConflictAnsweredNo",
            {"--simulate", "UT540:KSC420D,fuses=1", "--no", "program", "KSC420", "--fuse", "00002"},
            1,
            {"[question] There is an existing configuration on the IC.\n[question] ",
             "[question] -> No\nE\nE Programming aborted\nE\n"}},
        ChipRunCase{"EmptySocket",
                    {"--simulate", "UT540", "select", "KSC420"},
                    1,
                    {kArrival, "E Device not ready (Timeout)\n[warning] Device not ready"}},
        ChipRunCase{"NoTool",
                    {"--simulate", "", "select", "KSC420"},
                    1,
                    {"E No compatible device(s) connected!\n"},
                    "USB hardware not found!"},
        ChipRunCase{"SmallToolForLargeChip",
                    {"--simulate", "UT520:KSC526", "select", "KSC528"},
                    1,
                    {"E Kelvra UT540 or UT530 or UT530A required for configuration\n"}},
        ChipRunCase{"PinnedTool",
                    {"--simulate", "UT540#A1;UT540#B2:KSC420D", "--tool", "B2", "select", "KSC420"},
                    0,
                    {"I KSC420D selected\n"}},
        ChipRunCase{"PinnedToolMissing",
                    {"--simulate", "UT540#A1:KSC420D", "--tool", "C3", "select", "KSC420"},
                    1,
                    {"E No compatible device(s) connected!\n"},
                    "selected"},
        ChipRunCase{"ProgramDisabledOnUD900",
                    {"--simulate", "UD900:KSC420D", "program", "KSC420", "--fuse", "01000"},
                    1,
                    {"I Configuration Tool 'UD900' detected\n", "I KSC420D selected\n"},
                    "Programming"},
        ChipRunCase{"FirmwareOutdated",
                    {"--simulate", "UT530@0000:KSC420D", "--no", "select", "KSC420"},
                    1,
                    {"E USB Dongle firmware is outdated!\n",
                     "[question] The connected USB Dongle firmware is outdated!\n[question]\n"
                     "[question] Do you want to update the firmware now?\n[question] -> No\n"},
                    "selected"},
        ChipRunCase{"ToolList",
                    {"--simulate", "UT540#A1;UT520@0105#B2", "tools"},
                    0,
                    {"0  UT540  A1  V02.00  ready\n", "1  UT520  B2  V01.05  ready\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A KSC544 selected as a KSC536: the selection asks to switch.
TEST(CliQuestions, AreAnsweredAsTheCommandLineSays) {
  const std::vector<std::string> select{"--simulate", "UT540:KSC544", "select", "KSC536"};
  // With neither --yes nor --no, the question is shown answered No, the run fails with status 1,
  // and standard error tells how to answer.
  const CliOutcome unanswered = RunCli(select);
  EXPECT_EQ(unanswered.status, 1);
  EXPECT_THAT(unanswered.out, HasSubstr("[question] The connected device is not a(n) KSC536.\n"
                                        "[question] Suggested device is the KSC544.\n"
                                        "[question] Do you want to select KSC544?\n"
                                        "[question] -> No\n"));
  EXPECT_THAT(unanswered.err, HasSubstr("give --yes or --no"));

  auto refused = select;
  // The answer goes ahead of the other arguments; with it the hint on standard error goes away
  // while the status stays 1.
  refused.insert(refused.begin(), "--no");
  const CliOutcome no = RunCli(refused);
  EXPECT_EQ(no.status, 1);
  EXPECT_THAT(no.err, Not(HasSubstr("give --yes or --no")));

  auto accepted = select;
  accepted.insert(accepted.begin(), "--yes");
  // With --yes the selection switches to the KSC544 and the run succeeds.
  const CliOutcome yes = RunCli(accepted);
  EXPECT_EQ(yes.status, 0) << yes.out;
  EXPECT_THAT(yes.out, HasSubstr("[question] -> Yes\nI Device ID : 1F07\nI KSC544 selected\n"));
  // The switch removed the first pass's lines, as the message list does.
  EXPECT_THAT(yes.out, Not(HasSubstr("KSC536 selected")));
}

TEST(CliToolChoice, NamesTheMissingTool) {
  // A read pinned to a serial that no simulated tool carries must fail and name that serial on
  // standard error.
  const CliOutcome outcome =
      RunCli({"--simulate", "UT540#A1:KSC420D", "--tool", "C3", "read", "KSC420"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("no configuration tool with serial number C3 is connected"));
}

TEST(CliStateFile, CarriesAProgrammedChipToTheNextRun) {
  TempFolder folder;
  // The state file lives in the test's temp folder, so it starts absent and is removed with the
  // folder.
  const std::string state = folder.File("bench.json");
  const std::vector<std::string> bench{"--simulate", "UT540:KSC420D", "--sim-state", state};
  auto program = bench;
  program.insert(program.end(), {"program", "KSC420", "--set", "Guard Electrode Drive=Enabled"});
  // The first run burns the chip with one option set; ASSERT stops the test here so the read-back
  // is never checked after a failed burn.
  const CliOutcome programmed = RunCli(program);
  ASSERT_EQ(programmed.status, 0) << programmed.out << programmed.err;

  auto read = bench;
  read.insert(read.end(), {"read", "KSC420"});
  const CliOutcome readBack = RunCli(read);
  // The second run starts from the state file, so the chip reads 01000, and the option is marked
  // with an asterisk because it differs from the default selection.
  EXPECT_EQ(readBack.status, 0);
  EXPECT_THAT(readBack.out, HasSubstr("ic data: 01000\n"));
  EXPECT_THAT(readBack.out, HasSubstr("Guard Electrode Drive: Enabled *\n"));
}

TEST(CliStateFile, ThatIsNotAStateFileIsRefused) {
  TempFolder folder;
  const std::string state = folder.File("bench.json");
  // The JSON is unterminated and carries another format value, so the file cannot serve as a state
  // file.
  std::ofstream(state) << "{\"format\": \"something else\"";
  const CliOutcome outcome =
      RunCli({"--simulate", "UT540:KSC420D", "--sim-state", state, "select", "KSC420"});
  // The run is refused with status 2, the status other tests expect for unusable command-line
  // input, before anything rewrites the file.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.err, HasSubstr("otpix-cli: "));
  EXPECT_EQ(ReadFile(state), "{\"format\": \"something else\"");  // left as it was
}

TEST(CliTrace, ShowsEveryReportOnStandardError) {
  // Every line on standard error must be a report, so --trace is the only thing writing there in
  // this run.
  const CliOutcome outcome = RunCli({"--simulate", "UT540:KSC420D", "--trace", "devid", "KSC420"});
  EXPECT_EQ(outcome.status, 0);
  std::istringstream lines(outcome.err);
  // A line is '>' or '<' followed by at least four bytes, each written as a space and two
  // upper-case hex digits, for example "> 01 02 03 04".
  const std::regex report("[<>]( [0-9A-F]{2}){4,}");
  int written = 0;
  int read = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(std::regex_match(line, report)) << line;
    // Zero bytes after byte 3 that end a report are left out.
    if (line.size() > 13) {
      EXPECT_NE(line.substr(line.size() - 3), " 00") << line;
    }
    (line[0] == '>' ? written : read)++;
  }
  EXPECT_GT(written, 0);
  // There must be as many replies as writes, and at least one write.
  EXPECT_EQ(written, read);
}

}  // namespace
}  // namespace otpix::cli::testing
