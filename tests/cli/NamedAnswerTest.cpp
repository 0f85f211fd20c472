/*
 * Tests how named answers (--answer KIND=yes|no) combine with --yes and --no. It drives Answers
 * and TerminalUi in-process for the precedence rules, and runs the tool through RunCli for refused
 * spellings, the help text and program's behaviour when the chip in the tool differs from the one
 * named. CliOtherChip keeps a simulated bench in a state file, so that a second run can read back
 * what the first run burned.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "CliProcess.h"
#include "cli/TerminalUi.h"

namespace otpix::cli::testing {
namespace {

using editor::BoxAnswer;
using editor::BoxButtons;
using editor::BoxIcon;
using editor::QuestionKind;
using ::testing::HasSubstr;
using ::testing::Not;

// given is applied in order, so each case can put a named answer before or after a general one.
struct NamedAnswerCase {
  const char* name;
  std::vector<std::string> given;  // "yes", "no" or KIND=yes|no, in this order
  QuestionKind kind;
  BoxAnswer answer;
};

void PrintTo(const NamedAnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class CliNamedAnswers : public ::testing::TestWithParam<NamedAnswerCase> {};

// A named answer decides its kind whatever --yes or --no says; the other kinds follow those.
TEST_P(CliNamedAnswers, AnswerTheirKindBeforeYesOrNo) {
  // yes and no go to AnswerAll and anything else to AnswerKind; both return an empty string on
  // success and an error text otherwise.
  Answers answers;
  for (const std::string& given : GetParam().given) {
    const std::string error = given == "yes" || given == "no" ? answers.AnswerAll(given == "yes")
                                                              : answers.AnswerKind(given);
    ASSERT_EQ(error, "") << given;
  }
  Transcript transcript;
  std::istringstream in;
  std::ostringstream prompt;
  // Built as not interactive with an empty input, so any answer has to come from the Answers
  // object.
  TerminalUi ui(transcript, Answering{answers, false, &in, &prompt});
  EXPECT_EQ(ui.AskQuestion(GetParam().kind, BoxIcon::Warning, "Go on?", BoxButtons::YesNo),
            GetParam().answer);
  // An empty prompt shows the answer was settled without asking.
  EXPECT_EQ(prompt.str(), "");
}

// The last case names only note, so a Mode question has no answer; without a terminal to ask, it
// gets No.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliNamedAnswers,
    ::testing::Values(
        NamedAnswerCase{
            "NamedYesBeatsNo", {"no", "switch=yes"}, QuestionKind::Switch, BoxAnswer::Yes},
        NamedAnswerCase{
            "NamedNoBeatsYes", {"conflict=no", "yes"}, QuestionKind::Conflict, BoxAnswer::No},
        NamedAnswerCase{
            "OtherKindsFollowYes", {"yes", "conflict=no"}, QuestionKind::Switch, BoxAnswer::Yes},
        NamedAnswerCase{
            "KindNamesIgnoreCase", {"FIRMWARE=Yes"}, QuestionKind::Firmware, BoxAnswer::Yes},
        NamedAnswerCase{
            "UnansweredKindIsRefused", {"note=yes"}, QuestionKind::Mode, BoxAnswer::No}),
    [](const auto& info) { return std::string(info.param.name); });

// Each refused spelling must end with status 2 and an error quoting the input; an unknown kind
// also lists the five kinds.
TEST(CliNamedAnswers, WrongOnesAreRefusedWithTheKindsListed) {
  for (const auto& [given, error] : std::vector<std::pair<std::string, std::string>>{
           {"colour=yes", "KIND one of switch, conflict, firmware, note, mode, not 'colour=yes'"},
           {"switch", "not 'switch'"},
           {"switch=maybe", "--answer switch takes yes or no, not 'maybe'"}}) {
    const CliOutcome outcome = RunCli({"--answer", given, "chips"});
    EXPECT_EQ(outcome.status, 2) << given;
    EXPECT_THAT(outcome.err, HasSubstr(error)) << given;
  }
  // The = form and the separate-argument form count as the same option, so they conflict here,
  // while the same answer given twice is accepted.
  const CliOutcome both = RunCli({"--answer", "note=yes", "--answer=note=no", "chips"});
  EXPECT_EQ(both.status, 2);
  EXPECT_THAT(both.err, HasSubstr("--answer note is given both yes and no"));
  EXPECT_EQ(RunCli({"--answer", "note=yes", "--answer", "note=yes", "chips"}).status, 0);

  // program's help lists every kind on its own indented line.
  const CliOutcome help = RunCli({"program", "--help"});
  for (const char* kind :
       {"\n    switch ", "\n    conflict ", "\n    firmware ", "\n    note ", "\n    mode "}) {
    EXPECT_THAT(help.out, HasSubstr(kind));
  }
  EXPECT_THAT(help.out, HasSubstr("unless --answer switch=yes accepts"));
}

// answers is spliced in before the command, named is the chip given to program, and icData is the
// fuse bits read back afterwards.
struct OtherChipCase {
  const char* name;
  std::string setup;
  std::vector<std::string> answers;
  std::string named;
  std::string set;  // the --set step
  int status;
  std::string said;    // a part of standard error, or of standard output with status 0
  std::string icData;  // what the chip carries afterwards
};

void PrintTo(const OtherChipCase& c, std::ostream* os) {
  *os << c.name;
}

class CliOtherChip : public ::testing::TestWithParam<OtherChipCase> {};

// program burns the chip named or, with --answer switch=yes, the chip the selection found;
// anything else stops before the burn and names the chip in the tool. The chip is read back
// afterwards to see what was burned.
TEST_P(CliOtherChip, IsBurnedOnlyWhenTheSwitchIsAccepted) {
  const OtherChipCase& c = GetParam();
  // The temporary state file carries the simulated chip from the program run over to the read run.
  TempFolder folder;
  std::vector<std::string> bench{"--simulate", c.setup, "--sim-state", folder.File("bench.json")};
  std::vector<std::string> program = bench;
  program.insert(program.end(), c.answers.begin(), c.answers.end());
  program.insert(program.end(), {"program", c.named, "--set", c.set});
  const CliOutcome outcome = RunCli(program);
  EXPECT_EQ(outcome.status, c.status) << outcome.out << outcome.err;
  EXPECT_THAT(c.status == 0 ? outcome.out : outcome.err, HasSubstr(c.said));

  // The read names the same chip and accepts the switch, so it reports what is in the tool even
  // when that is another chip.
  bench.insert(bench.end(), {"--answer", "switch=yes", "read", c.named});
  EXPECT_THAT(RunCli(bench).out, HasSubstr("ic data: " + c.icData + "\n"));
}

// An icData of all zeros means nothing was burned; 00001 is the KSC420's Output Mode set to
// Toggle.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliOtherChip,
    ::testing::Values(
        OtherChipCase{"YesAloneDoesNotAcceptTheSwitch",
                      "UT540:KSC420D",
                      {"--yes"},
                      "KSC420S",
                      "Output Mode=Toggle",
                      1,
                      "the chip in the tool is the KSC420D, not the KSC420S named: nothing was "
                      "burned",
                      "00000"},
        OtherChipCase{"NamedSwitchAnswerAccepts",
                      "UT540:KSC420D",
                      {"--answer", "switch=yes"},
                      "KSC420S",
                      "Output Mode=Toggle",
                      0,
                      "I KSC420D selected\n",
                      "00001"},
        OtherChipCase{"ASilentSwitchStopsToo",
                      "UT540:KSC420S",
                      {},
                      "KSC420",
                      "Output Mode=Toggle",
                      1,
                      "the chip in the tool is the KSC420S, not the KSC420D that KSC420 selects",
                      "00000"},
        OtherChipCase{"AButtonOfTwoChipsNamesOne",
                      "UT540:KSC526",
                      {},
                      "KSC528",
                      "Sensing Mode=Touch",
                      1,
                      "the chip in the tool is the KSC526S, not the KSC528 named",
                      "00000000"},
        OtherChipCase{"TheChipNamed",
                      "UT540:KSC420D",
                      {"--yes"},
                      "KSC420",
                      "Output Mode=Toggle",
                      0,
                      "I Programming Successful\n",
                      "00001"}),
    [](const auto& info) { return std::string(info.param.name); });

// The exact command of the report: a KSC420D in the tool, KSC420S named, --yes given.
TEST(CliOtherChip, FuseStringForAnotherVariantIsNotBurned) {
  const CliOutcome outcome =
      RunCli({"--simulate", "UT540:KSC420D", "--yes", "program", "KSC420S", "--fuse", "00000"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("KSC420D"));
  EXPECT_THAT(outcome.out, Not(HasSubstr("Programming")));
}

// A production script accepts nothing over existing fuses: conflict=no beats --yes.
TEST(CliNamedAnswers, ConflictNoKeepsTheChipAsItWas) {
  // With fuses=1 the simulated chip already holds burned fuses, so a conflict question arises; the
  // named No wins over --yes and programming stops with status 1.
  const CliOutcome outcome =
      RunCli({"--simulate", "UT540:KSC420D,fuses=1", "--yes", "--answer", "conflict=no", "program",
              "KSC420", "--set", "Output Mode=Pulse"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.out, HasSubstr("[question] -> No\nE\nE Programming aborted\n"));
}

}  // namespace
}  // namespace otpix::cli::testing
