/*
 * Tests the tool's commands that need no programmer, each as a whole process through RunCli:
 * refused command lines, help, version, the chip list, option selection, configuration files,
 * order export, and catalogued versions named directly. A refused command line ends with status 2
 * and a message on standard error, while the tool's own informational lines go to standard output.
 * Files are written into a TempFolder and read back with ReadFile to check their exact bytes,
 * including CRLF line ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "CliProcess.h"

namespace otpix::cli::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// error only has to occur somewhere in standard error, so a case checks the key wording and not
// the whole message.
struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* error;  // a part of the message on standard error
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class CliRefusedCommandLine : public ::testing::TestWithParam<RefusalCase> {};

// Every case ends with exit status 2, whether the fault is in the syntax or in a value.
TEST_P(CliRefusedCommandLine, EndsWithStatus2AndNamesTheProblem) {
  const CliOutcome outcome = RunCli(GetParam().arguments);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.err, HasSubstr(GetParam().error));
}

// OnlyAClosestSelection shows the fuse string echoed in upper case, 0000f becoming 0000F, with the
// nearest selection 00003 named. ProgramWithoutSelection is refused before any tool is needed.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliRefusedCommandLine,
    ::testing::Values(
        RefusalCase{"NoCommand", {}, "no command given"},
        RefusalCase{"UnknownCommand", {"frobnicate"}, "unknown command 'frobnicate'"},
        RefusalCase{"UnknownOption", {"chips", "--frob"}, "unknown option --frob"},
        RefusalCase{"MissingChip", {"options"}, "options needs a CHIP name"},
        RefusalCase{"UnknownChip", {"options", "KSC999"}, "unknown chip 'KSC999'"},
        RefusalCase{"ExtraArgument", {"options", "KSC536", "KSC420"}, "unexpected argument"},
        RefusalCase{"ZeroTimeout", {"--timeout", "0", "chips"}, "--timeout needs a positive"},
        RefusalCase{"YesAndNo", {"--yes", "--no", "chips"}, "exclude each other"},
        RefusalCase{"MissingValue", {"options", "KSC420", "--fuse"}, "--fuse needs a value"},
        RefusalCase{"ProgramWithoutSelection", {"program", "KSC420"}, "needs a selection"},
        RefusalCase{"SaveWithoutDeviceId",
                    {"save", "KSC420", "--fuse", "0", "-o", "x.ksc"},
                    "needs --device-id"},
        RefusalCase{"ExportWithoutOutput", {"export", "KSC420", "--fuse", "00000"}, "needs -o"},
        RefusalCase{"UncataloguedVersion",
                    {"options", "KSC420", "--device-id", "FFFF"},
                    "no catalogued version with device ID FFFF"},
        RefusalCase{"FuseNotHex", {"options", "KSC420", "--fuse", "XYZ"}, "was refused"},
        RefusalCase{"FuseOfOtherWidth", {"options", "KSC420", "--fuse", "123"}, "was refused"},
        RefusalCase{"OnlyAClosestSelection",
                    {"options", "KSC420", "--fuse", "0000f"},
                    "no selection of this chip has the fuse string 0000F; the closest is 00003"},
        RefusalCase{"UnknownTitle",
                    {"options", "KSC420", "--set", "Colour=Red"},
                    "the options are 'Output Mode', 'Maximum On Duration'"},
        RefusalCase{"UnknownCaption",
                    {"options", "KSC420", "--set", "Output Mode=Sometimes"},
                    "its choices are 'Direct (Momentary)', 'Toggle'"},
        RefusalCase{"MissingConfigFile",
                    {"options", "KSC420", "--config", "/nonexistent.ksc"},
                    "the configuration file was not loaded"},
        RefusalCase{"StateWithoutSimulator",
                    {"--sim-state", "s.json", "select", "KSC420"},
                    "--sim-state needs --simulate"},
        RefusalCase{"BadSetupString", {"--simulate", "UT999", "select", "KSC420"}, "setup string"}),
    [](const auto& info) { return std::string(info.param.name); });

// The general help lists each command on a line indented by two spaces, and each command's own
// help starts with its usage line.
TEST(CliHelp, CoversEveryCommandAndTheSelection) {
  const CliOutcome general = RunCli({"--help"});
  EXPECT_EQ(general.status, 0);
  for (const char* command : {"tools", "chips", "devid", "select", "read", "program", "match",
                              "options", "save", "export"}) {
    // The leading newline and two spaces anchor the name at the start of an entry, so "read" is
    // not matched inside another word.
    EXPECT_THAT(general.out, HasSubstr(std::string("\n  ") + command)) << command;
    const CliOutcome one = RunCli({command, "--help"});
    EXPECT_EQ(one.status, 0) << command;
    EXPECT_THAT(one.out, HasSubstr(std::string("otpix-cli [GLOBAL OPTIONS] ") + command));
  }
  for (const char* topic : {"--fuse HEX", "--sim-state FILE", "--trace", "--json", "--yes | --no",
                            "--timeout MS", "EXIT STATUS"}) {
    EXPECT_THAT(general.out, HasSubstr(topic));
  }
}

// --version wins wherever it appears, even after a command or with --json, and prints one plain
// line with four dotted numbers and nothing on standard error.
TEST(CliVersion, ShowsTheVersionInsteadOfRunningTheCommand) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--version"}, {"program", "--version"}, {"--json", "--version"}}) {
    const CliOutcome outcome = RunCli(arguments);
    EXPECT_EQ(outcome.status, 0) << arguments.front();
    EXPECT_TRUE(std::regex_match(outcome.out, std::regex(R"(otpix-cli \d+\.\d+\.\d+\.\d+\n)")))
        << outcome.out;
    EXPECT_EQ(outcome.err, "");
  }
}

// Each line gives the name typed, the device it selects and the channel count, separated by two
// spaces.
TEST(CliChips, ListsTheWindowsNamesWithTheDeviceEachSelects) {
  const CliOutcome outcome = RunCli({"chips"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("KSC420  KSC420D  1 channel\n"));
  EXPECT_THAT(outcome.out, HasSubstr("KSC528  KSC526  1 channel\n"));
  EXPECT_THAT(outcome.out, HasSubstr("KSC930  KSC930DB  2 channels\n"));
  // A hidden button is left out of the list unless the search box can reach it, in which case it
  // is marked "by name only".
  EXPECT_THAT(outcome.out, ::testing::Not(HasSubstr("VXT601")));  // a hidden button
  // The hidden button the search box reaches.
  EXPECT_THAT(outcome.out, HasSubstr("KSC630  KSC630  4+ channels  by name only\n"));
}

// The name is matched without regard to case, and the steps run in the order given: --fuse 00001
// chooses Toggle, then the --set turns the string into 00011.
TEST(CliOptions, AppliesSelectionStepsInOrder) {
  const CliOutcome outcome =
      RunCli({"options", "ksc420", "--fuse", "00001", "--set", "Output Logic=Active High"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_THAT(outcome.out, HasSubstr("device: KSC420D\ndevice ID: 0102\nfuse string: 00011\n"));
  EXPECT_THAT(outcome.out, HasSubstr("Output Mode: Toggle\n"));
  EXPECT_THAT(outcome.out, HasSubstr("Output Logic: Active High\n"));
}

// save writes the device ID and the fuse string on two CRLF lines. The file loads for KSC420 and
// is refused for KSC536 with status 2, and the load errors go to standard output as transcript
// lines.
TEST(CliConfigurationFile, SavedFileLoadsForItsVersionOnly) {
  TempFolder folder;
  const std::string file = folder.File("chip.ksc");
  const CliOutcome saved =
      RunCli({"save", "KSC420", "--device-id", "0102", "--fuse", "01001", "-o", file});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_THAT(saved.out, HasSubstr("I File saved successfully\n"));
  EXPECT_EQ(ReadFile(file), "0102\r\n01001\r\n");

  const CliOutcome loaded = RunCli({"options", "KSC420", "--config", file});
  EXPECT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_THAT(loaded.out, HasSubstr("I File loaded successfully\n"));
  EXPECT_THAT(loaded.out, HasSubstr("fuse string: 01001\n"));

  const CliOutcome otherChip = RunCli({"options", "KSC536", "--config", file});
  EXPECT_EQ(otherChip.status, 2);
  EXPECT_THAT(otherChip.out, HasSubstr("[error] Unabled to load file!\n[error] The selected"));
}

// The order file ends in CRC# and four upper-case hex digits, with nothing after them; an unknown
// package is refused with the list of known ones.
TEST(CliExport, WritesTheOrderWithItsCrcAndRefusesUnknownPackages) {
  TempFolder folder;
  const std::string file = folder.File("order.txt");
  const CliOutcome exported = RunCli({"export", "KSC420", "--fuse", "01000", "-o", file});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_THAT(exported.out, HasSubstr("I Order details saved successfully\n"));
  EXPECT_THAT(exported.out, HasSubstr("part number: KSC420D 01000 "));
  EXPECT_THAT(exported.out, HasSubstr("export file: " + file));
  const std::string text = ReadFile(file);
  EXPECT_TRUE(std::regex_search(
      text,
      std::regex("Device ID : 0102\r\nPartnumber : KSC420D 01000 [^\r]*\r\nCRC#[0-9A-F]{4}$")))
      << text;

  const CliOutcome badPackage =
      RunCli({"export", "KSC420", "--fuse", "01000", "--package", "NOPE", "-o", file});
  EXPECT_EQ(badPackage.status, 2);
  EXPECT_THAT(badPackage.err, HasSubstr("the packages are '"));
}

// A file that loads only as the closest selection is refused and not said to be loaded.
TEST(CliConfigurationFile, LoadedOnlyAsTheClosestSelectionIsRefusedWithoutSayingLoaded) {
  // The file is written directly with a fuse string that matches no selection; binary mode keeps
  // its CRLF line ends as written.
  TempFolder folder;
  const std::string file = folder.File("closest.ksc");
  std::ofstream(file, std::ios::binary) << "0102\r\n0000F\r\n";
  // Offline options and program alike must refuse with status 2 and warn about the closest
  // selection, without claiming the file loaded and before any programming.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"options", "KSC420", "--config", file},
        {"--simulate", "UT540:KSC420D", "--yes", "program", "KSC420", "--config", file}}) {
    const CliOutcome outcome = RunCli(arguments);
    EXPECT_EQ(outcome.status, 2) << arguments.front();
    EXPECT_THAT(outcome.err, HasSubstr("no selection of this chip has the fuse string 0000F"));
    EXPECT_THAT(outcome.out,
                HasSubstr("[warning] A selection closest to your input was selected."));
    EXPECT_THAT(outcome.out, Not(HasSubstr("File loaded successfully")));
    EXPECT_THAT(outcome.out, Not(HasSubstr("Programming")));
  }
}

// Offline, every catalogued version answers to the name the selection ends on: the KSC528 and
// the KSC930DC by their own names, each with its own name, device ID and packages.
TEST(CliOfflineVersions, KeepTheirOwnNameIdAndPackages) {
  // KSC528 exports as its selected chip KSC528S with that version's device ID 2E01.
  TempFolder folder;
  const std::string order = folder.File("order.txt");
  const CliOutcome exported = RunCli({"export", "KSC528", "--fuse", "00000000", "-o", order});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_THAT(ReadFile(order), HasSubstr("Device ID : 2E01\r\nPartnumber : KSC528S 00000000 "));

  const std::string saved = folder.File("saved.ksc");
  const CliOutcome save =
      RunCli({"save", "KSC528", "--device-id", "2E01", "--fuse", "00000010", "-o", saved});
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(ReadFile(saved), "2E01\r\n00000010\r\n");

  // The KSC930DC is reached by its own name, typed in lower case, with its own device ID.
  const CliOutcome dc = RunCli({"options", "ksc930dc"});
  EXPECT_EQ(dc.status, 0) << dc.err;
  EXPECT_THAT(dc.out, HasSubstr("device: KSC930DC\ndevice ID: 3105\n"));

  // The KSC930DB (the KSC930 button's chip) is not sold in SO-8, the KSC930DC is.
  const CliOutcome db = RunCli(
      {"export", "KSC930", "--fuse", "0000000", "--package", "SO", "-o", folder.File("db.txt")});
  // The refusal names each chip that was checked next to its packages.
  EXPECT_EQ(db.status, 2);
  EXPECT_THAT(db.err, HasSubstr("--package SO: the packages are 'MSOP-10' (KSC930DB)\n"));
  const CliOutcome soldInSo = RunCli(
      {"export", "KSC930DC", "--fuse", "0000000", "--package", "SO", "-o", folder.File("dc.txt")});
  EXPECT_EQ(soldInSo.status, 0) << soldInSo.err;
  EXPECT_THAT(soldInSo.out, HasSubstr("part number: KSC930DC 0000000 SO "));
}

// A file saved from a chip in the tool loads offline: without --device-id it names its version.
TEST(CliOfflineVersions, LoadAFileSavedFromAChip) {
  // For each device ID the file is made by match --save from a simulated chip and then loaded
  // under both button names; the file's own device ID decides the version.
  TempFolder folder;
  for (const char* deviceId : {"2E01", "2E05"}) {
    const std::string file = folder.File(std::string(deviceId) + ".ksc");
    const CliOutcome matched =
        RunCli({"--simulate", std::string("UT540:KSC528,id=") + deviceId + ",fuses=10", "match",
                "KSC528", "--save", file});
    ASSERT_EQ(matched.status, 0) << matched.err;
    for (const char* name : {"KSC528", "KSC526"}) {
      const CliOutcome loaded = RunCli({"options", name, "--config", file});
      EXPECT_EQ(loaded.status, 0) << name << " " << deviceId << ": " << loaded.err;
      EXPECT_THAT(loaded.out, HasSubstr(std::string("device: KSC528S\ndevice ID: ") + deviceId +
                                        "\nfuse string: 00000010\n"));
    }
  }
}

}  // namespace
}  // namespace otpix::cli::testing
