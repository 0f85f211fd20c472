/*
 * Drives programming across several simulated tools in one run and checks the console output, the
 * exit status and the traceability log. The fixture builds the argument list and reads the log
 * back as one JSON object per line. Both files are kept in a per-test temp folder, and the state
 * file lets a later run see what an earlier one burned. The tests cover a run over every tool with
 * one conflicting chip, a default run that uses the first tool, a tool locked by another program,
 * a log that cannot be written, and options that only program accepts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "CliProcess.h"
#include "platform/ToolLock.h"
#include "session/SimBackend.h"

namespace otpix::cli::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Four tools: B2's chip needs more than one burn, C3's carries a configuration the selection
// conflicts with.
constexpr const char* kBench =
    "UT540#A1:KSC420D;UT540#B2:KSC420D,fault=weak;UT540#C3:KSC420D,fuses=1;UT540#D4:KSC420D";

class CliEachTool : public ::testing::Test {
 protected:
  // Global options go first, then the caller's extra options, then the program command with one
  // option set. Every run therefore burns the same selection, which reads back as ic data 00006.
  std::vector<std::string> Program(std::vector<std::string> extra) const {
    std::vector<std::string> arguments{"--simulate", kBench, "--sim-state", state_, "--log", log_};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.insert(arguments.end(), {"program", "KSC420", "--set", "Output Mode=Pulse"});
    return arguments;
  }
  // Each log line is parsed on its own; a line that is not JSON makes parse throw and fails the
  // test.
  std::vector<nlohmann::json> LogLines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream text(ReadFile(log_));
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  TempFolder folder_;
  // folder_ is declared above these members, so it is constructed before File is called on it.
  std::string state_ = folder_.File("bench.json");
  std::string log_ = folder_.File("line.jsonl");
};

TEST_F(CliEachTool, ProgramsEveryToolAndNamesTheOneThatFailed) {
  // conflict=no answers the existing-configuration question on C3, so that tool is the only one
  // that fails.
  const CliOutcome outcome = RunCli(Program({"--each-tool", "--answer", "conflict=no"}));
  EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
  for (const char* serial : {"A1", "B2", "D4"}) {
    EXPECT_THAT(outcome.out, HasSubstr(std::string(serial) + ": I Programming Successful\n"));
    EXPECT_THAT(outcome.out, HasSubstr(std::string(serial) + ": ic data: 00006\n"));
  }
  EXPECT_THAT(outcome.out, HasSubstr("C3: [question] -> No\nC3: E\nC3: E Programming aborted\n"));
  EXPECT_THAT(outcome.out, HasSubstr("summary: 3 of 4 tools succeeded; failed: C3\n"));
  EXPECT_THAT(outcome.err, HasSubstr("otpix-cli: 3 of 4 tools succeeded; failed: C3\n"));

  const std::vector<nlohmann::json> lines = LogLines();
  // One line per tool, the failed one included.
  ASSERT_EQ(lines.size(), 4u);
  // A time stamp with milliseconds and a signed hours:minutes offset.
  const std::regex isoTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)");
  std::map<std::string, nlohmann::json> bySerial;
  for (const nlohmann::json& line : lines) {
    EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), isoTime)) << line;
    EXPECT_EQ(line["firmware"], "V02.00");
    EXPECT_EQ(line["chip"], "KSC420D");
    EXPECT_EQ(line["deviceId"], "0102");
    EXPECT_EQ(line["fuseString"], "00006");
    EXPECT_GT(line["durationMs"].get<int>(), 0);
    bySerial[line["serial"]] = line;
  }
  for (const char* serial : {"A1", "B2", "D4"}) {
    EXPECT_EQ(bySerial[serial]["result"], "done") << serial;
    EXPECT_EQ(bySerial[serial]["message"], "Programming Successful");
    EXPECT_EQ(bySerial[serial]["icDataBefore"], "00000");
    EXPECT_EQ(bySerial[serial]["icDataAfter"], "00006");
  }
  // The weak chip took another burn, so its run took longer.
  EXPECT_GT(bySerial["B2"]["durationMs"], bySerial["A1"]["durationMs"]);
  EXPECT_EQ(bySerial["C3"]["result"], "aborted");
  EXPECT_EQ(bySerial["C3"]["message"], "Programming aborted");
  EXPECT_EQ(bySerial["C3"]["icDataBefore"], "00001");
  // An aborted run burned nothing, so it logs no after value, written as JSON null.
  EXPECT_EQ(bySerial["C3"]["icDataAfter"], nullptr);

  // The chips keep what was burned: a second run finds the first run's configuration.
  const CliOutcome again = RunCli(Program({"--tool", "A1", "--tool", "C3", "--json", "--no"}));
  const nlohmann::json document = nlohmann::json::parse(again.out);
  EXPECT_EQ(document["exitStatus"], 1);
  EXPECT_EQ(document["failed"], nlohmann::json::array({"C3"}));
  ASSERT_EQ(document["tools"].size(), 2u);
  EXPECT_EQ(document["tools"][0]["serial"], "A1");
  EXPECT_EQ(document["tools"][0]["ok"], true);
  // A1 already carries 00006 from the first run and succeeds again, while C3 is answered No once
  // more and fails.
  EXPECT_EQ(document["tools"][0]["icData"], "00006");
  EXPECT_EQ(document["tools"][1]["serial"], "C3");
  EXPECT_EQ(document["tools"][1]["ok"], false);
  // The log is appended to, not rewritten: four lines from the first run plus two.
  EXPECT_EQ(LogLines().size(), 6u);
}

TEST_F(CliEachTool, ARunWithoutToolLogsTheSerialAndFirmwareOfTheToolItUsed) {
  // With no tool options the run uses a single tool and logs which one it was; A1 is the first on
  // the bench.
  const CliOutcome outcome = RunCli(Program({}));
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<nlohmann::json> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["serial"], "A1");
  EXPECT_EQ(lines[0]["firmware"], "V02.00");
  EXPECT_EQ(lines[0]["result"], "done");
}

TEST_F(CliEachTool, AToolAnotherProgramHoldsFailsAndTheOthersGoOn) {
  // The lock is taken in the place the simulated run checks, named by the prefix plus the serial,
  // so the run finds B2 held.
  const session::ToolLockPlace place = session::SimToolLocks(state_);
  std::string why;
  const auto held = platform::ToolLock::Take(place.folder, place.prefix + "B2", why);
  ASSERT_TRUE(held) << why;

  const CliOutcome outcome = RunCli(Program({"--each-tool", "--answer", "conflict=no"}));
  EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
  // The refusal goes to standard error with the tool's serial in front, like the other per-tool
  // lines.
  EXPECT_THAT(outcome.err, HasSubstr("B2: otpix-cli: Configuration tool 'B2' is not used: another "
                                     "program is using it\n"));
  EXPECT_THAT(outcome.out, HasSubstr("summary: 2 of 4 tools succeeded; failed: B2, C3\n"));
  EXPECT_THAT(outcome.out, Not(HasSubstr("B2: I")));  // nothing was tried on it
  for (const char* serial : {"A1", "D4"}) {
    EXPECT_THAT(outcome.out, HasSubstr(std::string(serial) + ": I Programming Successful\n"));
  }
  std::map<std::string, std::string> results;
  for (const nlohmann::json& line : LogLines()) results[line["serial"]] = line["result"];
  // The held tool is logged as refused, alongside the aborted conflict on C3 and the two
  // successes.
  EXPECT_EQ(results, (std::map<std::string, std::string>{
                         {"A1", "done"}, {"B2", "refused"}, {"C3", "aborted"}, {"D4", "done"}}));
}

TEST_F(CliEachTool, ALogThatCannotBeWrittenStopsTheRunBeforeAnyBurn) {
  // A folder in the log's place makes opening the log fail.
  std::filesystem::create_directory(log_);  // a folder where the log should be
  const CliOutcome outcome = RunCli(Program({"--each-tool"}));
  // The log is checked before any tool is used, so the run ends with status 2 and nothing is
  // burned.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.err, HasSubstr("the traceability log cannot be written"));
  EXPECT_THAT(outcome.out, Not(HasSubstr("Programming")));
  EXPECT_FALSE(std::filesystem::exists(state_));  // no chip was touched
}

// Each pair holds the arguments and a fragment of the expected error; every misuse must be refused
// with status 2.
TEST(CliEachToolCommandLine, IsForProgramAlone) {
  for (const auto& [arguments, error] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--each-tool", "read", "KSC420"}, "are for program only"},
           {{"--tool", "A", "--tool", "B", "select", "KSC420"}, "are for program only"},
           {{"--tool", "A", "--tool", "A", "program", "KSC420", "--fuse", "0"}, "given twice"},
           {{"--each-tool", "--tool", "A", "program", "KSC420", "--fuse", "0"}, "not both"},
           {{"--log", "x.jsonl", "read", "KSC420"}, "read takes no --log"}}) {
    const CliOutcome outcome = RunCli(arguments);
    EXPECT_EQ(outcome.status, 2) << arguments.front();
    EXPECT_THAT(outcome.err, HasSubstr(error));
  }
}

}  // namespace
}  // namespace otpix::cli::testing
