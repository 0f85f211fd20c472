/*
 * Drives the model's chip connection through ModelFixture, whose fake bench logs each tool call as
 * a "Call:argument" string and can be scripted to fail chosen calls with a code. Each test builds
 * a model state from a family flag, a tool flag and a remembered address, and places the fake chip
 * at an address. It then calls ConnectToChip or a related method. Checks cover the returned code,
 * the ordered bench log, the selected address and the UI lines. A parameterised suite covers
 * address searches per family; the other tests cover setup failures, timeouts, tool requirements,
 * device ID reads, failure reports and RAM test mode entry.
 */
#include <gmock/gmock.h>

#include "ModelFixture.h"
#include "toollink/ToolResults.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows::testing {
namespace {

using families::Family;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Prefix of the info line announcing a newly found address; tests append the address and "H". The
// literal is split because C is a hex digit and would otherwise be absorbed into the preceding
// escape.
const std::string kAddressLine =
    "I:I\xC2\xB2"
    "C Address : ";

// chipAt is where the fake chip answers and remembered is the address put in the model state.
// tried is the expected ordered log of test-mode entries, result is ConnectToChip's code, and
// addressAfter is the model's selected address afterwards.
struct SearchCase {
  const char* name;
  Family family;
  std::string chipAt;
  std::string remembered;
  std::vector<std::string> tried;  // entry log lines
  std::uint16_t result;
  std::string addressAfter;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << c.name;
}

// Also serves as the fixture of the plain TEST_F cases below, which never call GetParam.
class AddressSearch : public ModelFixture, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(AddressSearch, TriesAddressesInOrderAndRemembersTheFoundOne) {
  const SearchCase& c = GetParam();
  Start(ModelStateBuilder()
            .FamilyFlag(c.family, true)
            .Tool(ToolModelFlag::UT540)
            .Address(c.remembered));
  bench.chip.address = c.chipAt;

  EXPECT_EQ(model->ConnectToChip(), c.result);

  EXPECT_THAT(bench.Logged("EnterTestMode"), ElementsAreArray(c.tried));
  EXPECT_EQ(model->SelectedAddress(), c.addressAfter);
  const auto lines = ui.Lines();
  // An address line is expected only for a successful search that ends on an address other than
  // the remembered one. A remembered hit or a failed search prints nothing.
  if (c.result == 0 && c.addressAfter != c.remembered) {
    EXPECT_THAT(lines, ElementsAre(kAddressLine + c.addressAfter + "H"));
  } else {
    EXPECT_THAT(lines, IsEmpty());
  }
}

// A remembered address is tried first, and if it misses the search restarts from the family's
// first default. Searches that find nothing return 4 after four attempts; one family retries the
// same address four times. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Families, AddressSearch,
    ::testing::Values(
        SearchCase{
            "ThirdDefault",
            Family::KSC536,
            "46",
            "",
            {"EnterTestMode:KSC536@44", "EnterTestMode:KSC536@45", "EnterTestMode:KSC536@46"},
            0,
            "46"},
        SearchCase{
            "RememberedHit", Family::KSC536, "46", "46", {"EnterTestMode:KSC536@46"}, 0, "46"},
        SearchCase{"RememberedMoved",
                   Family::KSC546,
                   "44",
                   "45",
                   {"EnterTestMode:KSC536@45", "EnterTestMode:KSC536@44"},
                   0,
                   "44"},
        SearchCase{"NowhereFound",
                   Family::KSC526,
                   "50",
                   "",
                   {"EnterTestMode:KSC526/2@44", "EnterTestMode:KSC526/2@45",
                    "EnterTestMode:KSC526/2@46", "EnterTestMode:KSC526/2@47"},
                   4,
                   ""},
        SearchCase{"Ksc532OnlyAt45",
                   Family::KSC532,
                   "47",
                   "",
                   {"EnterTestMode:KSC510@45", "EnterTestMode:KSC510@45", "EnterTestMode:KSC510@45",
                    "EnterTestMode:KSC510@45"},
                   4,
                   ""},
        SearchCase{"Ksc510Defaults",
                   Family::KSC510,
                   "4A",
                   "",
                   {"EnterTestMode:KSC510@47", "EnterTestMode:KSC510@48", "EnterTestMode:KSC510@49",
                    "EnterTestMode:KSC510@4A"},
                   0,
                   "4A"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first connect searches and prints the line; the second goes straight to the remembered
// address. The UI keeps only that first line, because ui is not cleared between the connects.
TEST_F(AddressSearch, SecondConnectFindsTheChipAtOnceWithoutAnotherLine) {
  Start(ModelStateBuilder().FamilyFlag(Family::KSC536, true));
  bench.chip.address = "46";
  ASSERT_EQ(model->ConnectToChip(), 0);
  bench.log.clear();
  ASSERT_EQ(model->ConnectToChip(), 0);
  EXPECT_THAT(bench.Logged("EnterTestMode"), ElementsAre("EnterTestMode:KSC536@46"));
  EXPECT_THAT(ui.Lines(), ElementsAre(kAddressLine + "46H"));
}

TEST_F(AddressSearch, KSC546AndKSC556AnnounceTheIt500Core) {
  // Each row expects exactly one SetICType call carrying the core string for that family.
  for (const auto& [family, type] :
       {std::pair{Family::KSC546, "SetICType:it500"}, std::pair{Family::KSC556, "SetICType:it500"},
        std::pair{Family::KSC560, "SetICType:it445"}}) {
    // Bench and its log persist across Start calls, so each row clears the log first.
    bench.log.clear();
    Start(ModelStateBuilder().FamilyFlag(family, true));
    // The connect result is ignored; only the announced core is checked here.
    static_cast<void>(model->ConnectToChip());
    EXPECT_THAT(bench.Logged("SetICType"), ElementsAre(type));
  }
}

TEST_F(AddressSearch, FailingSetupEndsSearchesABAndDButNotC) {
  // The setup failure code is returned unchanged. For the first three families one setup attempt
  // ends the search, while the last logs four attempts before returning.
  for (const auto& [family, setup, attempts] : {std::tuple{Family::KSC536, "SetupCT:KSC536", 1},
                                                std::tuple{Family::KSC820, "SetupCT:KSC526", 1},
                                                std::tuple{Family::KSC510, "SetupCT:KSC510", 1},
                                                std::tuple{Family::KSC620, "SetupCT:KSC610", 4}}) {
    bench.log.clear();
    bench.failures = {{setup, 0x0501}};
    Start(ModelStateBuilder().Tool(ToolModelFlag::UT530).FamilyFlag(family, true));
    EXPECT_EQ(model->ConnectToChip(), 0x0501) << setup;
    EXPECT_EQ(bench.Logged("SetupCT").size(), static_cast<std::size_t>(attempts)) << setup;
  }
}

TEST_F(AddressSearch, ATimeoutMeansTheToolIsGoneAndEndsTheSearch) {
  // A timeout on the first entry attempt, or on setup for the last family, is returned at once.
  // The attempt is logged once, so the search never moves on to another address.
  for (const auto& [family, entry] : {std::pair{Family::KSC536, "EnterTestMode:KSC536@44"},
                                      std::pair{Family::KSC930, "EnterTestMode:KSC526/2@44"},
                                      std::pair{Family::KSC510, "EnterTestMode:KSC510@47"},
                                      std::pair{Family::KSC620, "SetupCT:KSC610"}}) {
    bench.log.clear();
    bench.failures = {{entry, toollink::TimeoutCode.Code()}};
    Start(ModelStateBuilder().Tool(ToolModelFlag::UT540).FamilyFlag(family, true));
    EXPECT_EQ(model->ConnectToChip(), toollink::TimeoutCode) << entry;
    EXPECT_EQ(bench.Logged(entry).size(), 1u) << entry;
  }
}

// An empty log proves the tool check comes before any bench call. The returned code has its own
// user text.
TEST_F(AddressSearch, SearchBWithoutALargeToolFailsClearlyBeforeAnyChipAccess) {
  Start(ModelStateBuilder().FamilyFlag(Family::KSC930, true).Tool(ToolModelFlag::UT520));
  EXPECT_EQ(model->ConnectToChip(), toollink::LargeToolRequiredCode);
  EXPECT_THAT(bench.log, IsEmpty());
  EXPECT_EQ(*WorkflowCodeText(toollink::LargeToolRequiredCode),
            "Kelvra UT540 or UT530 or UT530A required for configuration");
}

using ChipConnection = ModelFixture;

// A family without an address search logs one setup and one test-mode entry, both naming its
// component and no address.
TEST_F(ChipConnection, PlainFamiliesSetUpAndEnterThroughTheirComponent) {
  Start(ModelStateBuilder().FamilyFlag(Family::KSC910));
  EXPECT_EQ(model->ConnectToChip(), 0);
  EXPECT_THAT(bench.log, ElementsAre("SetupCT:KSC420", "EnterTestMode:KSC420"));
}

// The first family answers ReadDeviceID with "0000" without calling GetVersion. The second formats
// the version word 0x4007 as four hex digits. A failing GetVersion returns its code and resets the
// id to "0000" even though it held "4007".
TEST_F(ChipConnection, ReadDeviceIdFormatsTheVersionWordOrLeavesZeros) {
  std::string id;
  Start(ModelStateBuilder().FamilyFlag(Family::KSC640));
  ASSERT_EQ(model->ConnectToChip(), 0);
  EXPECT_EQ(model->ReadDeviceID(id), 0);
  EXPECT_EQ(id, "0000");
  EXPECT_THAT(bench.Logged("GetVersion"), IsEmpty());

  // Powers the chip off between the two setups; the result is ignored.
  static_cast<void>(bench.PowerOffDUT());
  Start(ModelStateBuilder().FamilyFlag(Family::KSC532, true).Tool(ToolModelFlag::UT540));
  bench.chip = {.version = 0x4007, .address = "45"};
  ASSERT_EQ(model->ConnectToChip(), 0);
  EXPECT_EQ(model->ReadDeviceID(id), 0);
  EXPECT_EQ(id, "4007");
  EXPECT_THAT(bench.Logged("GetVersion"), ElementsAre("GetVersion:KSC526"));

  bench.failures = {{"GetVersion:KSC526", 0x0A03}};
  EXPECT_EQ(model->ReadDeviceID(id), 0x0A03);
  EXPECT_EQ(id, "0000");
}

// Every row must show the message framed by two empty error lines and end with Programming
// cleared. Red lights only when programming, the red flag is passed and the tool is one of the
// first two flags.
TEST_F(ChipConnection, ReportFailureLightsRedOnlyDuringProgrammingOnAUT530) {
  struct Case {
    bool programming, redLed;
    ToolModelFlag tool;
    bool red;
  };
  for (const Case c :
       {Case{true, true, ToolModelFlag::UT530, true}, Case{true, true, ToolModelFlag::UT530A, true},
        Case{true, true, ToolModelFlag::UT540, false},
        Case{false, true, ToolModelFlag::UT530, false},
        Case{true, false, ToolModelFlag::UT530, false}}) {
    // The LED and messages are reset per row because bench and ui outlive Start.
    bench.led = toollink::TLedColor::lcOff;
    ui.messages.clear();
    Start(ModelStateBuilder().Programming(c.programming).Tool(c.tool));
    model->ReportFailure("Device changed", c.redLed);
    EXPECT_THAT(ui.Lines(), ElementsAre("E:", "E:Device changed", "E:"));
    EXPECT_EQ(bench.led == toollink::TLedColor::lc530Red, c.red);
    EXPECT_FALSE(model->Programming());
  }
}

// This family connects through RAM entry. The test pins the exact order of comms writes, one
// long-buffer write, and the stop bit being switched off twice and then restored. The fake clock
// must advance exactly 10 ms.
TEST_F(ChipConnection, RamEntryDownloadsTheBlockAndStartsTheChip) {
  Start(ModelStateBuilder().FamilyFlag(Family::KSC630, true).Tool(ToolModelFlag::UT540));
  bench.chip.address = "64";
  ASSERT_EQ(model->ConnectToChip(), 0);
  EXPECT_THAT(
      bench.Logged("CommsWrite"),
      ElementsAre("CommsWrite:08010147", "CommsWrite:08010147", "CommsWrite:FC99",
                  "CommsWrite:FD80", "CommsWrite:FCEB", "CommsWrite:FD80", "CommsWrite:FCEA",
                  "CommsWrite:FD00", "CommsWrite:FCEB", "CommsWrite:FD00", "CommsWrite:FC0E",
                  "CommsWrite:FDC0", "CommsWrite:FC0F", "CommsWrite:FD2C", "CommsWrite:FF",
                  "CommsWrite:0E07", "CommsWrite:0FFF", "CommsWrite:E1"));
  EXPECT_THAT(bench.Logged("WriteLongBuffer"), ElementsAre("WriteLongBuffer:1,254,1024"));
  EXPECT_THAT(bench.Logged("StopBit"),
              ElementsAre("StopBit:off", "StopBit:off", "StopBit:restore"));
  EXPECT_EQ(clock.Elapsed(), std::chrono::milliseconds(10));
}

// Failing the final comms write returns its code after the stop bit is restored and before the
// chip is powered off.
TEST_F(ChipConnection, RamEntryFailingLateRestoresTheStopBitAndSwitchesOff) {
  Start(ModelStateBuilder().FamilyFlag(Family::KSC620, true));
  bench.chip.address = "64";
  bench.Component(DeviceInstance::KSC610Device1).SetI2CAddress("64");
  bench.failures = {{"CommsWrite:E1", 0x0B03}};
  EXPECT_EQ(model->EnterRamTestMode(), 0x0B03);
  // Only the last two entries matter, so the earlier log is cut away.
  const auto tail = std::vector<std::string>(bench.log.end() - 2, bench.log.end());
  EXPECT_THAT(tail, ElementsAre("StopBit:restore", "PowerOffDUT"));
}

}  // namespace
}  // namespace otpix::workflows::testing
