// The setup string grammar and its error messages.
#include <gtest/gtest.h>

#include "families/ToolModel.h"
#include "sim/SetupString.h"
#include "toollink/ToolIdentity.h"

namespace otpix::sim {
namespace {

// Spaces around each part and around ';' and ':' are dropped, and names match in any case, as the
// second tool shows. id overrides the chip table's device ID and addr the I2C address, and a bare
// fault=weak means UntilNextBurn.
TEST(SetupStringTest, ReadsEveryPartOfATool) {
  const BenchSetup bench = ParseSetupString(
      " UT540@0105#A1B2:KSC544,id=1F09,addr=46,fuses=000003000000,fault=weak ; ut520 : ksc520 ");
  ASSERT_EQ(bench.error, "");
  ASSERT_EQ(bench.tools.size(), 2u);
  const ToolSetup& first = bench.tools[0];
  EXPECT_EQ(first.device.productId, families::ProductIdOf(families::ToolModelFlag::UT540));
  EXPECT_EQ(first.device.vendorId, toollink::KelvraVendorID);
  EXPECT_EQ(first.firmware, 0x0105u);
  EXPECT_EQ(first.serial, "A1B2");
  ASSERT_TRUE(first.chip);
  EXPECT_EQ(first.chip->model.core, ChipCore::KVR500);
  EXPECT_EQ(first.chip->model.deviceId, 0x1F09);
  EXPECT_EQ(first.chip->model.i2cAddress, 0x46);
  EXPECT_EQ(first.chip->fuses, 0x000003000000u);
  EXPECT_EQ(first.chip->faults.weak, WeakFuses::UntilNextBurn);
  // A tool without '@' or '#' gets DefaultFirmware, and here, as the second tool, the serial
  // SIM0002.
  const ToolSetup& second = bench.tools[1];
  EXPECT_EQ(second.firmware, DefaultFirmware);
  EXPECT_EQ(second.serial, "SIM0002");
  ASSERT_TRUE(second.chip);
  EXPECT_EQ(second.chip->model.deviceId, 0x0E05);  // the chip table's default
}

// Hex arguments may be lower case, as 0a and 0e05 show. A PID model sets the product ID directly
// and places no chip. VXTOOL and ALTTOOL take their own IDs, and MOUSE is a HID device that is no
// tool.
TEST(SetupStringTest, ReadsToolFaultsAndModelsWithoutChips) {
  const BenchSetup bench = ParseSetupString(
      "PID04A7,fault=silent:12,fault=silentcmd:0a,fault=error:0E:0e05,fault=unplug:3,"
      "fault=interleave:2,fault=stale,fault=latency:1;VXTOOL;ALTTOOL;MOUSE");
  ASSERT_EQ(bench.error, "");
  ASSERT_EQ(bench.tools.size(), 4u);
  const ToolFaults& faults = bench.tools[0].faults;
  EXPECT_EQ(bench.tools[0].device.productId, 0x04A7);
  EXPECT_FALSE(bench.tools[0].chip);
  EXPECT_EQ(faults.silentFrom, 12u);
  EXPECT_EQ(faults.silentCommand, 0x0A);
  ASSERT_EQ(faults.errors.size(), 1u);
  EXPECT_EQ(faults.errors[0].command, 0x0E);
  EXPECT_EQ(faults.errors[0].code, 0x0E05);
  EXPECT_EQ(faults.unplugAfter, 3u);
  EXPECT_EQ(faults.interleavedReports, 2u);
  EXPECT_TRUE(faults.staleReplies);
  EXPECT_EQ(faults.latency, std::chrono::milliseconds(1));
  EXPECT_EQ(bench.tools[1].device.vendorId, toollink::VXToolVendorID);
  EXPECT_EQ(bench.tools[2].device.productId, toollink::AltToolProductID);
  EXPECT_FALSE(bench.tools[3].device.isTool);
}

// Whitespace alone is no error, unlike a trailing ';', which makes an empty second tool.
TEST(SetupStringTest, AnEmptyStringIsABenchWithoutTools) {
  const BenchSetup bench = ParseSetupString("  ");
  EXPECT_EQ(bench.error, "");
  EXPECT_TRUE(bench.tools.empty());
}

// The names the selection window's chip buttons answer to are chips too, as the button selects
// them; a wrong name is refused with the names the simulator takes.
TEST(SetupStringTest, TakesTheChipButtonNames) {
  // A button name maps to the chip it selects: KSC420 to KSC420D, and ksc930 to KSC930DB in any
  // case. Exact names such as KSC528 stand for themselves.
  for (const auto& [name, chip] : {std::pair{"KSC420", "KSC420D"}, std::pair{"ksc930", "KSC930DB"},
                                   std::pair{"KSC528", "KSC528"}, std::pair{"KSC416", "KSC416"}}) {
    const BenchSetup bench = ParseSetupString(std::string("UT540:") + name);
    ASSERT_EQ(bench.error, "") << name;
    ASSERT_TRUE(bench.tools.at(0).chip) << name;
    EXPECT_EQ(bench.tools[0].chip->model.name, chip);
  }
  const std::string error = ParseSetupString("UT540:KSC999").error;
  // rfind from position 0 checks that the message begins with this text.
  EXPECT_EQ(error.rfind("tool 1: unknown chip \"KSC999\" (the chips: KSC520, KSC540, ", 0), 0u)
      << error;
  // The list holds chip and button names alike. 'KSC420,' matches only the button name inside the
  // list, and 'KSC930)' only the last entry.
  for (const char* name : {"KSC420D", "KSC930DC", "KSC528", "KSC420,", "KSC930)"}) {
    EXPECT_NE(error.find(name), std::string::npos) << name << " in " << error;
  }
}

// One refused setup string with the exact message the parser must give.
struct Malformed {
  const char* setup;
  const char* error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Malformed& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.setup));
}

class SetupStringErrorTest : public ::testing::TestWithParam<Malformed> {};

// A faulty string leaves no tools at all, even when earlier tools parsed, as with "UT540;" failing
// on tool 2.
TEST_P(SetupStringErrorTest, NamesTheProblem) {
  const BenchSetup bench = ParseSetupString(GetParam().setup);
  EXPECT_EQ(bench.error, GetParam().error);
  EXPECT_TRUE(bench.tools.empty());
}

// Each error names the tool by its place counted from 1 and quotes the faulty text. The cases
// cover the limits: addr runs from 00 to 7F, and id takes at most 4 hex digits. fuses must fit the
// chip, so 10000, which needs 17 bits, is refused for the KSC412's 16. silent counts from 1 and
// interleave from 0 to 16, and error code 0000 is refused. Options about fuses need a chip, and a
// serial may not repeat. The cases are named Case0, Case1 and so on.
INSTANTIATE_TEST_SUITE_P(
    Grammar, SetupStringErrorTest,
    ::testing::Values(
        Malformed{"UT999", "tool 1: unknown tool model \"UT999\""},
        Malformed{"UT540;", "tool 2: empty"},
        Malformed{"@0105", "tool 1: the tool model is missing"},
        Malformed{"UT540@01G5",
                  "tool 1: firmware version \"01G5\" must be 1 to 8 hexadecimal digits"},
        Malformed{"UT540#A B",
                  "tool 1: serial number \"A B\" must be 1 to 32 letters, digits, '-' or '_'"},
        Malformed{"UT540#X;UT520#X", "tool 2: serial number X is already used by another tool"},
        Malformed{"UT540:", "tool 1: a chip name must follow ':'"},
        Malformed{"UT540:KSC536,addr=80",
                  "tool 1: addr \"80\" must be an I2C address from 00 to 7F"},
        Malformed{"UT540:KSC536,id=12345",
                  "tool 1: id \"12345\" must be 1 to 4 hexadecimal digits"},
        Malformed{"UT540:KSC412,fuses=10000",
                  "tool 1: fuses \"10000\" must be hexadecimal and fit the KSC412's 16 fuses"},
        Malformed{"UT540,fuses=01", "tool 1: option fuses needs a chip in the socket"},
        Malformed{"UT540,fault=weak", "tool 1: fault weak needs a chip in the socket"},
        Malformed{"UT540:KSC536,fault=weak:soon",
                  "tool 1: fault \"weak:soon\" takes no such argument"},
        Malformed{"UT540,fault=silent:0", "tool 1: fault \"silent:0\" needs a number from 1"},
        Malformed{"UT540,fault=interleave:99",
                  "tool 1: fault \"interleave:99\" needs a number from 0 to 16"},
        Malformed{"UT540,fault=error:0E", "tool 1: unknown fault \"error:0E\""},
        Malformed{"UT540,fault=error:0E:0000",
                  "tool 1: fault \"error:0E:0000\" must be error:<command, 2 hex digits>:<code, 4 "
                  "hex digits, not 0>"},
        Malformed{"UT540,fault=melt", "tool 1: unknown fault \"melt\""},
        Malformed{"UT540,colour=red",
                  "tool 1: unknown option \"colour\" (id, addr, fuses or fault)"},
        Malformed{"UT540,addr", "tool 1: option \"addr\" must be key=value"},
        Malformed{"MOUSE:KSC536",
                  "tool 1: MOUSE is no configuration tool: it takes no firmware or chip"},
        Malformed{"MOUSE,fault=stale", "tool 1: MOUSE takes no options"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace otpix::sim
