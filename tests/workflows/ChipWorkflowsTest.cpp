/*
 * Exercises the button workflows on a model whose device was chosen against a fake chip: program,
 * read, show device ID, match (DuplicateChipConfiguration1Click) and reset. Each run is judged by
 * the bench log, the fake chip's fuses, UI lines and boxes, the LED, the power state and the fake
 * clock. A click guard refuses clicks for 300 ms after each run, so the fixtures advance the clock
 * by that span and clear recorded state before each tested click. FamilyRules repeats the
 * selection for other definitions and sets options by item title and caption.
 */
#include <gmock/gmock.h>

#include "ModelFixture.h"

namespace otpix::workflows::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Lines of a successful program run, in the order shown.
const std::vector<std::string> kSuccessLines{"I:", "I:", "I:Programming Successful", "I:", "I:"};

// A KSC420S chip (device ID 030B) selected on a UT530; the guard of the selection has expired.
class ChipWorkflows : public ModelFixture {
 protected:
  // The device is chosen while the chip holds fuses, and the asserted file name pins which
  // definition row was picked. The fuses are then cleared so the tests start from a blank chip.
  void SetUp() override {
    Start(ModelStateBuilder().Tool(ToolModelFlag::UT530));
    bench.productId = 0x0108;
    bench.chip = FakeChip{.version = 0x030B, .fuses = {0x00, 0x10}};
    static_cast<void>(model->ChooseDevice("KSC420S"));
    ASSERT_EQ(model->FileName(), "KSC420S2");
    bench.chip.fuses = {};
    Settle();
  }
  // Advancing exactly 300 ms lets the guard expire. Clearing messages, boxes and log leaves only
  // the next action's effects to check.
  void Settle() {
    clock.Advance(std::chrono::milliseconds(300));
    ui.messages.clear();
    ui.boxes.clear();
    bench.log.clear();
  }
  std::vector<std::string> LastLines(std::size_t count) const {
    const auto lines = ui.Lines();
    // min keeps the start iterator within the vector when fewer lines exist than asked for.
    return {lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())), lines.end()};
  }
  editor::OptionModel& Options() { return model->Editor().Model(); }
};

// One write burns the selection plus a fixed bit 12 that belongs to no option, so the read code
// stays "(00000)". The elapsed 1800 ms is Settle's 300 plus the 1000, 200 and 300 ms waits of one
// burn.
TEST_F(ChipWorkflows, BlankChipIsProgrammedInOneBurnAndShownAsRead) {
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(bench.Logged("WriteFuses"), ElementsAre("WriteFuses:KSC420:2,1,1,40"));
  EXPECT_EQ(bench.chip.fuses[1], 0x10) << "the fixed bit 12 is burned";
  EXPECT_THAT(ui.Lines(), ElementsAre("I:", "I:", "I:Programming Successful", "I:", "I:"));
  EXPECT_EQ(ui.icDataCode, "(00000)") << "the fixed bit belongs to no option";
  EXPECT_FALSE(ui.readValues.empty());
  EXPECT_EQ(bench.led, toollink::TLedColor::lc530Green);
  EXPECT_FALSE(bench.powered);
  EXPECT_FALSE(model->Programming());
  EXPECT_FALSE(ui.waitShowing);
  EXPECT_EQ(clock.Elapsed(), std::chrono::milliseconds(300 + 1000 + 200 + 300))
      << "the guard's expiry and the waits of one burn";
}

TEST_F(ChipWorkflows, WeakChipNeedsASecondBurn) {
  // One weak burn makes the first write fail to verify, so a second write is needed before
  // success.
  bench.chip.weakBurns = 1;
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_EQ(bench.Logged("WriteFuses").size(), 2u);
  EXPECT_EQ(LastLines(5), kSuccessLines);
}

TEST_F(ChipWorkflows, FusesThatNeverVerifyEndWithAnOtpErrorAfterThreeBurns) {
  // The margin flip keeps verification failing, so the run stops after three writes with a red LED
  // and the chip powered off.
  bench.chip.marginFlips = {0x80};
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_EQ(bench.Logged("WriteFuses").size(), 3u);
  EXPECT_THAT(ui.Lines(), ElementsAre("E:", "E:OTP Device Error", "E:"));
  EXPECT_EQ(bench.led, toollink::TLedColor::lc530Red);
  EXPECT_FALSE(bench.powered);
}

// The chip already holds bit 0 of an option whose new choice adds bit 1, so a warning box asks
// first. Answering No writes nothing and aborts with a red LED.
TEST_F(ChipWorkflows, ConflictingConfigurationAnsweredNoBurnsNothing) {
  bench.chip.fuses = {0x01};         // Output Mode "Toggle"
  Options().ChooseInDropDown(0, 2);  // "Pulse": adds bit 1 while the chip has bit 0
  ui.answers = {BoxAnswer::No};
  static_cast<void>(model->ProgramButtonClick());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "There is an existing configuration on the IC.\nProgramming the IC with the current "
            "selected\nconfiguration will yield undesired effects.\n\nDo you want to continue?");
  EXPECT_THAT(bench.Logged("WriteFuses"), IsEmpty());
  EXPECT_EQ(LastLines(3), (std::vector<std::string>{"E:", "E:Programming aborted", "E:"}));
  EXPECT_EQ(bench.led, toollink::TLedColor::lc530Red);
}

TEST_F(ChipWorkflows, ExistingBitsThatTheSelectionKeepsOrAddsToAskNothing) {
  // Bits the chip holds that the selection keeps or adds raise no question.
  bench.chip.fuses = {0x00, 0x10};  // already programmed with the default selection
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(ui.boxes, IsEmpty());
  EXPECT_EQ(LastLines(5), kSuccessLines);
}

TEST_F(ChipWorkflows, ReadBackDifferingFromTheSelectionFailsAndShowsTheChip) {
  // The burn cannot clear a chip bit the selection lacks, so the read-back differs. The read
  // values then show the chip, with item 3 marked as differing.
  bench.chip.fuses = {0x20};  // Output Driver "CMOS Push-Pull", which the selection lacks
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(ui.Lines(), Contains("E:PROGRAMMING FAILED!"));
  EXPECT_THAT(ui.Lines(), Not(Contains("I:Programming Successful")));
  EXPECT_EQ(bench.led, toollink::TLedColor::lc530Red);
  ASSERT_GT(ui.readValues.size(), 3u);
  EXPECT_TRUE(ui.readValues[3].differs);
}

TEST_F(ChipWorkflows, ChangedChipEndsWithTheSelectionWindow) {
  // A version other than the chosen one stops the run, reopens the selection window once and
  // powers the chip off.
  bench.chip.version = 0x030D;
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(ui.Lines(), ElementsAre("E:", "E:Device changed", "E:"));
  EXPECT_EQ(ui.selectionShown, 1);
  EXPECT_FALSE(bench.powered);
}

// The first read ends a run and sets the guard. The next four clicks, all within 300 ms, log no
// bench call; after the clock passes 300 ms a read runs again.
TEST_F(ChipWorkflows, ClickGuardTurnsAwayClicksUntil300MsAfterARun) {
  static_cast<void>(model->ReadButtonClick());
  bench.log.clear();
  static_cast<void>(model->ProgramButtonClick());
  static_cast<void>(model->ReadButtonClick());
  static_cast<void>(model->ShowDevIDClick());
  static_cast<void>(model->DuplicateChipConfiguration1Click());
  EXPECT_THAT(bench.log, IsEmpty());
  clock.Advance(std::chrono::milliseconds(300));
  static_cast<void>(model->ReadButtonClick());
  EXPECT_THAT(bench.Logged("ReadFuses"), ElementsAre("ReadFuses:KSC420"));
}

TEST_F(ChipWorkflows, NoToolEndsProgramAndRead) {
  bench.connected = false;
  // Settle clears the program's lines, so the remaining lines belong to the read.
  static_cast<void>(model->ProgramButtonClick());
  Settle();
  static_cast<void>(model->ReadButtonClick());
  EXPECT_THAT(ui.Lines(), ElementsAre("E:", "E:USB hardware not found!", "E:"));
}

// One read value is shown per definition item, each compared with the selection. The code
// "(00020)" comes from the first fuse byte, with the fixed bit left out.
TEST_F(ChipWorkflows, ReadShowsTheChipBesideTheSelection) {
  bench.chip.fuses = {0x20, 0x10};
  static_cast<void>(model->ReadButtonClick());
  EXPECT_EQ(ui.icDataCode, "(00020)");
  ASSERT_EQ(ui.readValues.size(), model->Definition().List.size());
  EXPECT_EQ(ui.readValues[0].text, "Direct (Momentary)");
  EXPECT_FALSE(ui.readValues[0].differs);
  EXPECT_EQ(ui.readValues[3].text, "CMOS Push-Pull");
  EXPECT_TRUE(ui.readValues[3].differs);
  EXPECT_THAT(ui.Lines(), ElementsAre("I:IC data read successfully"));
  EXPECT_FALSE(bench.powered);
}

TEST_F(ChipWorkflows, ReadsThatDisagreeAreAnOtpReadError) {
  // The flip makes the margin read disagree with the normal read, which after one verification is
  // reported as a read error.
  bench.chip.marginFlips = {0x00, 0x01};
  static_cast<void>(model->ReadButtonClick());
  EXPECT_THAT(ui.Lines(), ElementsAre("E:", "E:OTP Device Error : Read", "E:"));
  EXPECT_THAT(bench.Logged("VerifyFuses"), ElementsAre("VerifyFuses:KSC420"));
}

// Match copies the chip's options into the editor, giving code "01022" and Pulse in row 0, so no
// read value differs. It prints no line, and the elapsed time is Settle's 300 ms plus a 500 ms
// wait.
TEST_F(ChipWorkflows, MatchTakesTheChipsOptionsAndShowsNoDifferences) {
  bench.chip.fuses = {0x22, 0x10};  // Pulse, CMOS Push-Pull
  static_cast<void>(model->DuplicateChipConfiguration1Click());
  EXPECT_EQ(model->Editor().Box().Text(), "01022");
  EXPECT_EQ(Options().Panel().rows[0].ShownCaption(), "Pulse");
  ASSERT_FALSE(ui.readValues.empty());
  for (const ReadValueBox& box : ui.readValues) EXPECT_FALSE(box.differs) << box.text;
  EXPECT_THAT(ui.Lines(), IsEmpty());
  EXPECT_EQ(clock.Elapsed(), std::chrono::milliseconds(300 + 500));
}

TEST_F(ChipWorkflows, MatchOnAnotherChipWarnsAndReopensTheSelection) {
  // A foreign version warns, reopens the selection and leaves the editor code at the default
  // "01000".
  bench.chip.version = 0x0101;
  static_cast<void>(model->DuplicateChipConfiguration1Click());
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("A different device has been connected.\nTo avoid errors "
                                         "please reselect a device"));
  EXPECT_EQ(ui.selectionShown, 1);
  EXPECT_EQ(model->Editor().Box().Text(), "01000");
}

// The match's read-back fails, clearing the pending read, yet the guard still refuses a read
// within 300 ms.
TEST_F(ChipWorkflows, ReadEndingEarlyForAnotherWorkflowLeavesTheNextReadGuarded) {
  bench.failures["VerifyFuses:KSC420"] = 0x0A03;  // the match's own read-back fails
  static_cast<void>(model->DuplicateChipConfiguration1Click());
  EXPECT_FALSE(model->WorkflowReadPending());
  bench.failures.clear();
  bench.log.clear();
  static_cast<void>(model->ReadButtonClick());
  EXPECT_THAT(bench.log, IsEmpty()) << "a click within 300 ms of the end does nothing";
  Settle();
  static_cast<void>(model->ReadButtonClick());
  EXPECT_THAT(ui.Lines(), ElementsAre("I:IC data read successfully"));
}

TEST_F(ChipWorkflows, ShowDeviceIdReportsTheVersionWordOrTheToolError) {
  // The ID is shown both as an info line and in a box; a missing chip gives an error line and
  // powers the chip off.
  static_cast<void>(model->ShowDevIDClick());
  EXPECT_THAT(ui.Lines(), ElementsAre("I:Device ID : 030B"));
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("Device ID : 030B"));
  Settle();
  bench.chipPresent = false;
  static_cast<void>(model->ShowDevIDClick());
  EXPECT_THAT(ui.Lines(), ElementsAre("E:Device did not enter debug mode"));
  EXPECT_FALSE(bench.powered);
}

TEST_F(ChipWorkflows, NearestVersionSelectionProgramsTheChipItWasMadeFor) {
  // The assert accepts either a refused selection or the expected definition file. When one was
  // loaded, programming must not call the chip changed, and it must write.
  bench.chip = FakeChip{.version = 0x0319, .fuses = {0x00, 0x20}};
  static_cast<void>(model->ChooseDevice("KSC420D"));
  ASSERT_TRUE(model->NoSupport() || model->FileName() == "KSC420D5");
  bench.chip.fuses = {};
  Settle();
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(ui.Lines(), Not(Contains("E:Device changed")));
  EXPECT_THAT(bench.Logged("WriteFuses"), Not(IsEmpty()));
}

TEST_F(ChipWorkflows, ASelectionThatEndedEarlyTouchesNoChip) {
  // The choice is refused but the family flag remains, with no definition loaded. Program and
  // match then neither read nor write, and the line left is the match's, because Settle cleared
  // the program's.
  Start(ModelStateBuilder().Tool(ToolModelFlag::UT520));
  bench.chip.version = 0x2601;
  static_cast<void>(model->ChooseDevice("KSC910"));  // refused: the UT520 does not configure it
  ASSERT_EQ(model->FamilyInForce(), editor::Family::KSC910) << "the refusal keeps the family flag";
  Settle();
  static_cast<void>(model->ProgramButtonClick());
  Settle();
  static_cast<void>(model->DuplicateChipConfiguration1Click());
  EXPECT_THAT(bench.Logged("WriteFuses"), IsEmpty());
  EXPECT_THAT(bench.Logged("ReadFuses"), IsEmpty());
  EXPECT_THAT(ui.Lines(), ElementsAre("E:No device selected"));
}

// A Program click refused while the guard is set starts no run: a later failing Read on the
// UT530 does not light it red as a failed burn would.
TEST_F(ChipWorkflows, RefusedProgramClickStartsNoRun) {
  // The read sets the guard, so the program click is refused and Programming stays false. A later
  // failing read therefore does not light red.
  static_cast<void>(model->ReadButtonClick());
  EXPECT_EQ(model->ProgramButtonClick().kind, Outcome::Kind::Refused);
  EXPECT_FALSE(model->Programming());

  Settle();
  bench.chipPresent = false;
  EXPECT_EQ(model->ReadButtonClick().kind, Outcome::Kind::Failed);
  EXPECT_NE(bench.led, toollink::TLedColor::lc530Red);
}

TEST_F(ChipWorkflows, ResetIsIgnoredWhileTheGuardIsSet) {
  // A reset within the guard keeps Pulse; after 300 ms it restores the default caption.
  Options().ChooseInDropDown(0, 2);
  static_cast<void>(model->ReadButtonClick());
  static_cast<void>(model->ResetButtonClick());
  EXPECT_EQ(Options().Panel().rows[0].ShownCaption(), "Pulse");
  clock.Advance(std::chrono::milliseconds(300));
  static_cast<void>(model->ResetButtonClick());
  EXPECT_EQ(Options().Panel().rows[0].ShownCaption(), "Direct (Momentary)");
}

// Chips of other families selected on a UT530 with their own definitions.
class FamilyRules : public ModelFixture {
 protected:
  // Starts a fresh model on the chip version and address and chooses the device. On failure the
  // assert prints the UI lines. It then lets the guard expire and replaces ui to drop the
  // selection's messages and boxes.
  void Select(const char* name, std::uint16_t version, std::string address = "44") {
    Start(ModelStateBuilder().Tool(ToolModelFlag::UT530));
    bench.chip = FakeChip{.version = version, .address = std::move(address)};
    static_cast<void>(model->ChooseDevice(name));
    ASSERT_FALSE(model->FileName().empty()) << ::testing::PrintToString(ui.Lines());
    clock.Advance(std::chrono::milliseconds(300));
    ui = ScriptedUi{};
  }
  // Finds the item by title and sets its combo by caption. The test fails if the title is absent
  // or the caption is rejected.
  void Choose(std::string_view title, std::string_view caption) {
    const auto& items = model->Definition().List;
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (items[k].Title == title) {
        ASSERT_TRUE(model->Editor().Model().SetComboIndex(static_cast<int>(k), caption)) << caption;
        return;
      }
    }
    FAIL() << "no item " << title;
  }
};

// The chip's bits 16 and 17 match a selection of Never Halt with 15 seconds, so the read-back
// counts as success.
TEST_F(FamilyRules, Ksc520KeepsA45SecondHaltTimeThatNeverHalts) {
  Select("KSC520", 0x0E05);
  Choose("IIR Halt Selection", "Never Halt");
  Choose("Maximum On Duration", "15 Seconds");
  bench.chip.fuses = {0x00, 0x00, 0x03};  // bit 17 (45 s) and bit 16 (Never Halt) burned
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(ui.Lines(), Contains("I:Programming Successful"));
  EXPECT_THAT(ui.Lines(), Not(Contains("E:PROGRAMMING FAILED!")));
}

// The 45 s bit without Never Halt does not match this selection, so the run fails.
TEST_F(FamilyRules, Ksc520With45SecondsButHaltingFails) {
  Select("KSC520", 0x0E05);
  Choose("Maximum On Duration", "15 Seconds");
  bench.chip.fuses = {0x00, 0x00, 0x02};
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(ui.Lines(), Contains("E:PROGRAMMING FAILED!"));
}

// A read-back bit pattern that no choice has stops the run after one write with "Exception". No
// verification runs, the chip is powered off and the wait window is hidden.
TEST_F(FamilyRules, ReadBackPatternWithoutAnOptionEndsWithAnException) {
  Select("KSC520", 0x0E05);
  bench.chip.fuses = {0x00, 0x00, 0xA0};  // Multi-Touch Handling 101, which no choice has
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(bench.Logged("WriteFuses"), ::testing::SizeIs(1));
  EXPECT_THAT(ui.Lines(), ElementsAre("E:", "E:Exception", "E:"));
  EXPECT_THAT(bench.Logged("VerifyFuses"), IsEmpty());
  EXPECT_FALSE(bench.powered);
  EXPECT_FALSE(ui.waitShowing);
}

// Later KSC528 versions count as the chip of the first version's row, in that direction only.
TEST_F(FamilyRules, SameChipCheckAcceptsLaterKsc528VersionsOfTheSelectedRow) {
  struct Case {
    std::uint16_t selected;
    const char* chip;
    bool same;
  };
  // A selected row accepts the same chip at a later version, but not an earlier one or a version
  // from another row.
  for (const Case& c : {Case{0x2E01, "2E05", true}, Case{0x271D, "2721", true},
                        Case{0x2E05, "2E01", false}, Case{0x2E01, "271D", false}}) {
    // Labels failures with the chip version of the row.
    SCOPED_TRACE(c.chip);
    Select("KSC528", c.selected);
    EXPECT_EQ(model->CheckSameChip(c.chip), c.same);
  }
}

// This definition reads twice before the burn and once after, and verifies twice. It skips
// GetVersion and burns the two banks in one write. Timing is measured from after Select, so the
// 100 ms replaces the guard wait.
TEST_F(FamilyRules, Ksc412ReadsByMarginFirstAndBurnsTwoBanks) {
  Select("KSC412", 0);
  const auto start = clock.Elapsed();
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(bench.Logged("ReadFuses:KSC412"), ::testing::SizeIs(3)) << "two before, one after";
  EXPECT_THAT(bench.Logged("VerifyFuses:KSC412"), ::testing::SizeIs(2));
  EXPECT_THAT(bench.Logged("WriteFuses"), ElementsAre("WriteFuses:KSC412:2,1,2,50"));
  EXPECT_THAT(bench.Logged("GetVersion"), IsEmpty());
  EXPECT_THAT(ui.Lines(), Contains("I:Programming Successful"));
  EXPECT_EQ(clock.Elapsed() - start, std::chrono::milliseconds(100 + 1000 + 200 + 300));
}

// With only the reset-indication output chosen, no note appears. Adding Latched raises a note;
// answering No aborts without touching the LED.
TEST_F(FamilyRules, Ksc510ResetIndicationNoteOnlyWithOtherBitsOfTheByte) {
  Select("KSC510", 0x3D01, "47");
  Choose("Output/UIs",
         "I\xB2"
         "C with Reset Indication");
  static_cast<void>(model->ProgramButtonClick());
  EXPECT_THAT(ui.boxes, IsEmpty());
  EXPECT_THAT(ui.Lines(), Contains("I:Programming Successful"));

  clock.Advance(std::chrono::milliseconds(300));
  ui = ScriptedUi{};
  bench.led = toollink::TLedColor::lcOff;
  Choose("Movement Output Type", "Latched");
  ui.boxes.clear();  // the part number's own note
  ui.answers = {BoxAnswer::No};
  static_cast<void>(model->ProgramButtonClick());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_TRUE(
      ui.boxes[0].text.starts_with("Please note that for the selected option, 'I2C with "
                                   "reset indication'"));
  EXPECT_THAT(ui.Lines(), ElementsAre("E:", "E:Programming aborted", "E:"));
  EXPECT_EQ(bench.led, toollink::TLedColor::lcOff);
}

}  // namespace
}  // namespace otpix::workflows::testing
