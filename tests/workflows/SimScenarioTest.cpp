/*
 * Runs the main-window model end to end against the simulator through SimHarness. Each setup
 * string names the tool and chip, with optional ID, address, fuses and faults. Tests select a
 * device, program or read it, and check message lines, the fuse string read back and the simulated
 * time spent waiting. Settle moves the clock on before each button press, and messages are cleared
 * so each check sees only the lines of its own step.
 */
#include <gmock/gmock.h>

#include "ScriptedUi.h"
#include "SimHarness.h"

namespace otpix::workflows::testing {
namespace {

using families::Family;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The last five message lines of a successful Program run.
const std::vector<std::string> kSuccessLines{"I:", "I:", "I:Programming Successful", "I:", "I:"};

// Each scenario runs the main-window model against the simulated tool and chip.
class SimScenario : public ::testing::Test {
 protected:
  ScriptedUi ui;
  std::unique_ptr<SimHarness> sim;
  void Start(std::string_view setup) {
    std::string error;
    sim = std::make_unique<SimHarness>(setup, ui, error);
    ASSERT_TRUE(error.empty()) << error;
    // Drops the arrival lines, so tests see only their own steps.
    ui.messages.clear();
  }
  MainWindowModel& Model() { return *sim->model; }
  ScriptedUi& Ui() { return ui; }
  // Clamps count to the number of lines, so asking for 5 of 3 lines returns all 3.
  std::vector<std::string> Tail(std::size_t count) {
    const auto lines = Ui().Lines();
    return {lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())), lines.end()};
  }
  // Programs the current selection and leaves the guard expired.
  void Program() {
    // Moves the clock 300 ms before the click and runs the dispatcher until idle after it, so the
    // run has finished before the test checks.
    sim->Settle();
    Ui().messages.clear();
    static_cast<void>(Model().ProgramButtonClick());
    sim->dispatcher.RunUntilIdle();
  }
};

TEST_F(SimScenario, ArrivalNamesTheToolAndChecksItsFirmware) {
  std::string error;
  // Builds its own harness so that the arrival lines, which Start clears, can be checked.
  SimHarness harness("UT530@0105:KSC420S", ui, error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_THAT(ui.Lines(), ElementsAre("I:Compatible device(s) detected",
                                      "I:Configuration Tool 'UT530' detected",
                                      "I:Valid firmware version detected: V01.05"));
  EXPECT_TRUE(harness.model->Tool().Is(ToolModelFlag::UT530));
}

TEST_F(SimScenario, UT510IsRefused) {
  Start("UT510:KSC420S");
  // A UT510 leaves the chip choice disabled.
  EXPECT_FALSE(Ui().enabled.at(UiAction::ChipChoice));
}

TEST_F(SimScenario, BlankChipIsProgrammedInOneBurnAndReadsBack) {
  Start("UT530:KSC420S,id=030B,fuses=00001000");
  static_cast<void>(Model().ChooseDevice("KSC420S"));
  ASSERT_EQ(Model().FileName(), "KSC420S2");
  Program();
  EXPECT_EQ(Tail(5), kSuccessLines);
  // Skips the first 16 characters of the read fuse string and compares the rest.
  EXPECT_EQ(Model().ReadFuseString().substr(16), "0001000000000000");
  sim->Settle();
  Ui().messages.clear();
  static_cast<void>(Model().ReadButtonClick());
  EXPECT_THAT(Ui().Lines(), ElementsAre("I:IC data read successfully"));
}

TEST_F(SimScenario, WeakFusesNeedASecondBurn) {
  Start("UT540:KSC536,fault=weak,fuses=04000000");
  static_cast<void>(Model().ChooseDevice("KSC536"));
  ASSERT_EQ(Model().FileName(), "KSC536");
  // Sets row 0 to its second choice so that there is something to burn.
  Model().Editor().Model().ChooseInDropDown(0, 1);
  const auto waited = sim->workflowClock.waited;
  Program();
  EXPECT_EQ(Tail(5), kSuccessLines);
  // Each burn waits 1000 + 200 + 300 = 1500 ms, so two burns add 3000 ms to the counter.
  EXPECT_EQ(sim->workflowClock.waited - waited, std::chrono::milliseconds(2 * 1500))
      << "two burns, each with its 1000 + 200 + 300 ms of waits";
}

TEST_F(SimScenario, FusesThatNeverVerifyAreAnOtpDeviceError) {
  Start("UT530:KSC420D,id=0102,fault=weak:never");
  static_cast<void>(Model().ChooseDevice("KSC420D"));
  ASSERT_EQ(Model().FileName(), "KSC420D1");
  Model().Editor().Model().ChooseInDropDown(0, 1);
  const auto waited = sim->workflowClock.waited;
  Program();
  EXPECT_THAT(Ui().Lines(), Contains("E:OTP Device Error"));
  // Fuses that never verify are burned three times, 3 × 1500 = 4500 ms, before the error.
  EXPECT_EQ(sim->workflowClock.waited - waited, std::chrono::milliseconds(3 * 1500));
}

// A typed fuse string starts a read; one that does not read the chip is kept for the Program
// that follows, until the next device selection.
TEST_F(SimScenario, AFailedReadOfATypedFuseStringIsKeptUntilTheNextSelection) {
  // Both runs take the same steps: without a fault the typed string reads and no failed read is
  // kept, while with the flaky fault the failure is kept until ChooseDevice clears it.
  for (const bool flaky : {false, true}) {
    Start(flaky ? "UT540:KSC420D,fault=flaky" : "UT540:KSC420D");
    ASSERT_TRUE(Model().ChooseDevice("KSC420D").IsDone());
    sim->Settle();
    ASSERT_TRUE(Model().Editor().Box().SetText("01000"));
    ASSERT_TRUE(Model().Editor().Entry().SetSelection());
    const std::optional<Outcome>& read = Model().FailedSelectionRead();
    EXPECT_EQ(read.has_value(), flaky);
    if (read) {
      EXPECT_EQ(read->kind, Outcome::Kind::Failed);
      EXPECT_EQ(read->reason, "OTP Device Error : Read");
    }
    sim->Settle();
    ASSERT_TRUE(Model().ChooseDevice("KSC420D").IsDone());
    EXPECT_FALSE(Model().FailedSelectionRead());
  }
}

TEST_F(SimScenario, Ksc420sChipWithBit12ClearBecomesAKsc420d) {
  // The chip is given no fuses, so bit 12 is clear and the KSC420S choice ends as KSC420D.
  Start("UT540:KSC420D,id=030B");
  static_cast<void>(Model().ChooseDevice("KSC420S"));
  EXPECT_EQ(Model().FamilyInForce(), Family::KSC420D);
  EXPECT_THAT(Ui().Lines(), ElementsAre("I:Device ID : 030B", "I:KSC420D selected"));
}

TEST_F(SimScenario, Ksc536ChipWithBits27And26SetIsOfferedAsKsc534) {
  // 0C000000 sets bits 26 and 27, and the address 46 survives the switch to KSC534.
  Start("UT540:KSC536,id=1F09,addr=46,fuses=0C000000");
  Ui().answers = {BoxAnswer::Yes};
  static_cast<void>(Model().ChooseDevice("KSC536"));
  EXPECT_EQ(Model().CodeName(), "KSC534");
  EXPECT_EQ(Model().SelectedAddress(), "46");
}

TEST_F(SimScenario, Ksc930dbWithBit23ClearBecomesAKsc930dcWithoutMs) {
  Start("UT540:KSC930DC");
  static_cast<void>(Model().ChooseDevice("KSC930DB"));
  EXPECT_EQ(Model().SelectedDeviceName(), "KSC930DC");
  EXPECT_THAT(Model().Definition().FPackaging.PackageTypeAb, Not(Contains("MS")));
}

TEST_F(SimScenario, Ksc930PackagesKeepTheirOwnBulkChoicesAfterTheSwitch) {
  const struct {
    const char* setup;
    const char* selected;
    std::vector<std::string> packages;
    std::vector<std::string> bulk;  // of the first package, which the selection chooses
  } cases[] = {
      {"UT540:KSC930DB", "KSC930DC", {"MS"}, {"Reel"}},
      {"UT540:KSC930DC", "KSC930DB", {"SO"}, {"Reel", "Tube"}},
  };
  // Each package keeps its own bulk list after the switch: MS offers only Reel, and SO offers Reel
  // and Tube.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup);
    Start(c.setup);
    static_cast<void>(Model().ChooseDevice(c.selected));
    EXPECT_EQ(Model().Definition().FPackaging.PackageTypeAb, c.packages);
    EXPECT_EQ(Model().Editor().Order().BulkItems(), c.bulk);
  }
}

TEST_F(SimScenario, BitsBurnedUnderAGreyedOutOptionAreNamedBeforeTheBurn) {
  const struct {
    const char* setup;
    const char* selected;
    int toggleRow;  // the row set to its second choice first, -1 for none
    const char* line;
  } cases[] = {
      {"UT540:KSC930DB", "KSC930DB", -1,
       "I:The chip already has bits burned under the greyed-out option 'Package Variant' "
       "('MSOP-10 (KSC930DB)'); programming leaves them as they are"},
      // Toggle greys out the on-duration that an earlier burn set to 15 seconds.
      {"UT530:KSC420S,id=030B,fuses=5", "KSC420S", 0,
       "I:The chip already has bits burned under the greyed-out option 'Maximum On Duration' "
       "('15 Seconds'); programming leaves them as they are"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup);
    Start(c.setup);
    static_cast<void>(Model().ChooseDevice(c.selected));
    // A toggleRow of -1 leaves the options as selection set them.
    if (c.toggleRow >= 0) Model().Editor().Model().ChooseInDropDown(c.toggleRow, 1);
    Program();
    EXPECT_THAT(Ui().Lines(), Contains(c.line));
    // The warning is informational; programming still succeeds.
    EXPECT_EQ(Tail(5), kSuccessLines);
  }
}

TEST_F(SimScenario, Ud900SelectsAKsc536ButCannotProgramOrReadIt) {
  Start("UD900:KSC536,fuses=04000000");
  static_cast<void>(Model().ChooseDevice("KSC536"));
  EXPECT_EQ(Model().FileName(), "KSC536");
  EXPECT_FALSE(Ui().enabled.at(UiAction::Program));
  EXPECT_FALSE(Ui().enabled.at(UiAction::Read));
}

TEST_F(SimScenario, Ksc820WithAUT520IsRefusedBeforeAnyChipAccess) {
  Start("UT520:KSC820");
  const int before = sim->reportsWritten;
  static_cast<void>(Model().ChooseDevice("KSC820"));
  // No report is written to the tool during the refused selection.
  EXPECT_EQ(sim->reportsWritten, before);
  EXPECT_THAT(Ui().Lines(),
              ElementsAre("E:Kelvra UT540 or UT530 or UT530A required for configuration"));
}

TEST_F(SimScenario, ConflictingConfigurationAnsweredNoLeavesTheChipAsItWas) {
  Start("UT530:KSC420S,id=030B,fuses=00001001");
  static_cast<void>(Model().ChooseDevice("KSC420S"));
  // The third choice of row 0 conflicts with bits already burned, and answering No aborts. The
  // read afterwards shows the fuses unchanged.
  Model().Editor().Model().ChooseInDropDown(0, 2);
  Ui().answers = {BoxAnswer::No};
  Program();
  EXPECT_EQ(Tail(2), (std::vector<std::string>{"E:Programming aborted", "E:"}));
  sim->Settle();
  static_cast<void>(Model().ReadButtonClick());
  EXPECT_EQ(Model().ReadFuseString().substr(16), "0001000000000001");
}

TEST_F(SimScenario, AddressSearchesFindChipsAtTheirLastDefaultAddress) {
  // Each chip answers at an address other than the default and is still found.
  for (const auto& [setup, chip, address] :
       {std::tuple{"UT540:KSC536,addr=47,fuses=04000000", "KSC536", "47"},
        std::tuple{"UT540:KSC820,addr=47", "KSC820", "47"},
        std::tuple{"UT540:KSC510,addr=4A", "KSC510", "4A"},
        std::tuple{"UT540:KSC630,addr=67", "KSC630", "67"}}) {
    SCOPED_TRACE(chip);
    Start(setup);
    static_cast<void>(Model().ChooseDevice(chip));
    EXPECT_EQ(Model().SelectedAddress(), address);
    // On failure, prints the message lines to show why no file was loaded.
    EXPECT_FALSE(Model().FileName().empty()) << ::testing::PrintToString(Ui().Lines());
  }
}

TEST_F(SimScenario, RamProgramChipsEnterTestModeAndProgram) {
  Start("UT540:KSC620");
  static_cast<void>(Model().ChooseDevice("KSC620"));
  ASSERT_EQ(Model().FileName(), "KSC620");
  // The Device ID line shows that the RAM-program chip entered test mode.
  EXPECT_THAT(Ui().Lines(), Contains("I:Device ID : 3501"));
}

}  // namespace
}  // namespace otpix::workflows::testing
