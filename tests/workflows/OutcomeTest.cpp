/*
 * Runs each main-window workflow on a simulated bench built from a setup string. It checks the
 * Outcome kind and that its reason contains an expected part. A case first chooses a chip, unless
 * its chip is empty, then optionally picks a choice for the first option item. It then settles and
 * clicks the entry, while ScriptedUi answers questions from the case's queue, all of which must be
 * used. Further tests check that clicks are refused while the click guard holds and that file
 * operations fail for a missing folder.
 */
#include <gmock/gmock.h>

#include "ScriptedUi.h"
#include "SimHarness.h"

namespace otpix::workflows::testing {
namespace {

using ::testing::HasSubstr;
using Kind = Outcome::Kind;

// Select means the case ends after choosing the chip; the others name the button clicked
// afterwards.
enum class Entry { Select, Program, Read, Match, ShowId, Reset };

struct OutcomeCase {
  const char* name;
  const char* setup;
  const char* chip;  // chosen first; none: no chip is selected
  Entry entry;
  // Handed out in order, one per question box.
  std::deque<BoxAnswer> answers;
  int firstItemChoice;  // chosen for the first option item before the entry; -1: none
  Kind kind;
  const char* reason;  // a part of the outcome's reason
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
  *out << c.name;
}

// Select returns Done because its outcome already came from ChooseDevice.
Outcome Click(MainWindowModel& model, Entry entry) {
  switch (entry) {
    case Entry::Program:
      return model.ProgramButtonClick();
    case Entry::Read:
      return model.ReadButtonClick();
    case Entry::Match:
      return model.DuplicateChipConfiguration1Click();
    case Entry::ShowId:
      return model.ShowDevIDClick();
    case Entry::Reset:
      return model.ResetButtonClick();
    case Entry::Select:
      break;
  }
  return Outcome::Done();  // the selection has run before
}

class WorkflowOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(WorkflowOutcome, SaysHowTheWorkflowEnded) {
  const OutcomeCase& c = GetParam();
  ScriptedUi ui;
  std::string error;
  SimHarness sim(c.setup, ui, error);
  ASSERT_TRUE(error.empty()) << error;
  ui.answers = c.answers;
  Outcome outcome = Outcome::Done();
  // With no chip, outcome stays Done, so the entry still gets clicked and sees nothing selected.
  if (*c.chip != '\0') outcome = sim.model->ChooseDevice(c.chip);
  if (c.entry != Entry::Select) {
    // Entry cases need a successful selection, or the click would test the wrong state.
    ASSERT_TRUE(outcome.IsDone()) << outcome.reason;
    // The choice is made before Settle, so settling covers it too.
    if (c.firstItemChoice >= 0) sim.model->Editor().Model().ChooseInDropDown(0, c.firstItemChoice);
    sim.Settle();
    outcome = Click(*sim.model, c.entry);
  }
  // Compares kind names rather than values so a mismatch prints readable names.
  EXPECT_EQ(KindName(outcome.kind), KindName(c.kind)) << outcome.reason;
  EXPECT_THAT(outcome.reason, HasSubstr(c.reason));
  // A leftover answer means the workflow asked fewer questions than scripted.
  EXPECT_TRUE(ui.answers.empty()) << "every scripted answer was asked for";
}

// SelectSwitchAccepted and SelectSwitchDeclined differ only in the answer, which turns Done into
// Aborted naming KSC536.
INSTANTIATE_TEST_SUITE_P(
    Workflows, WorkflowOutcome,
    ::testing::Values(
        OutcomeCase{"SelectDone",
                    "UT540:KSC536,fuses=04000000",
                    "KSC536",
                    Entry::Select,
                    {},
                    -1,
                    Kind::Done,
                    ""},
        OutcomeCase{"SelectSwitchAccepted",
                    "UT540:KSC536,id=1F09,addr=46,fuses=0C000000",
                    "KSC536",
                    Entry::Select,
                    {BoxAnswer::Yes},
                    -1,
                    Kind::Done,
                    ""},
        OutcomeCase{"SelectSwitchDeclined",
                    "UT540:KSC536,id=1F09,addr=46,fuses=0C000000",
                    "KSC536",
                    Entry::Select,
                    {BoxAnswer::No},
                    -1,
                    Kind::Aborted,
                    "KSC536"},
        OutcomeCase{"SelectNeedsALargeTool",
                    "UT520:KSC820",
                    "KSC820",
                    Entry::Select,
                    {},
                    -1,
                    Kind::Refused,
                    "is required to configure this device"},
        OutcomeCase{
            "SelectWithoutChip", "UT540", "KSC536", Entry::Select, {}, -1, Kind::Failed, ""},
        OutcomeCase{"ProgramDone",
                    "UT530:KSC420S,id=030B,fuses=00001000",
                    "KSC420S",
                    Entry::Program,
                    {},
                    -1,
                    Kind::Done,
                    "Programming Successful"},
        OutcomeCase{"ProgramNeverVerifies",
                    "UT530:KSC420D,id=0102,fault=weak:never",
                    "KSC420D",
                    Entry::Program,
                    {},
                    1,
                    Kind::Failed,
                    "OTP Device Error"},
        OutcomeCase{"ProgramConflictDeclined",
                    "UT530:KSC420S,id=030B,fuses=00001001",
                    "KSC420S",
                    Entry::Program,
                    {BoxAnswer::No},
                    2,
                    Kind::Aborted,
                    "Programming aborted"},
        OutcomeCase{"ProgramWithoutSelection",
                    "UT540:KSC536",
                    "",
                    Entry::Program,
                    {},
                    -1,
                    Kind::Refused,
                    "No device selected"},
        OutcomeCase{"ReadDone",
                    "UT540:KSC536,fuses=04000000",
                    "KSC536",
                    Entry::Read,
                    {},
                    -1,
                    Kind::Done,
                    "IC data read successfully"},
        OutcomeCase{"ReadWithoutSelection",
                    "UT540:KSC536",
                    "",
                    Entry::Read,
                    {},
                    -1,
                    Kind::Refused,
                    "No device selected"},
        OutcomeCase{"MatchDone",
                    "UT540:KSC536,fuses=04000000",
                    "KSC536",
                    Entry::Match,
                    {},
                    -1,
                    Kind::Done,
                    ""},
        OutcomeCase{"MatchWithoutSelection",
                    "UT540:KSC536",
                    "",
                    Entry::Match,
                    {},
                    -1,
                    Kind::Refused,
                    "No device selected"},
        OutcomeCase{"ShowDeviceIdDone",
                    "UT540:KSC420D",
                    "KSC420D",
                    Entry::ShowId,
                    {},
                    -1,
                    Kind::Done,
                    "Device ID : 0102"}),
    [](const auto& info) { return std::string(info.param.name); });

// No Settle runs after the selection here, unlike the cases above, and every click comes back
// Refused.
TEST(WorkflowOutcomeBusy, EveryClickIsRefusedWhileTheClickGuardIsSet) {
  ScriptedUi ui;
  std::string error;
  SimHarness sim("UT540:KSC536,fuses=04000000", ui, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_TRUE(sim.model->ChooseDevice("KSC536").IsDone());
  for (const Entry entry :
       {Entry::Program, Entry::Read, Entry::Match, Entry::ShowId, Entry::Reset}) {
    const Outcome outcome = Click(*sim.model, entry);
    EXPECT_EQ(outcome.kind, Kind::Refused) << static_cast<int>(entry);
  }
}

TEST(WorkflowOutcomeFiles, SaveLoadAndExportSayWhetherTheFileWasWrittenOrTaken) {
  ScriptedUi ui;
  std::string error;
  SimHarness sim("UT540:KSC536,fuses=04000000", ui, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_TRUE(sim.model->ChooseDevice("KSC536").IsDone());
  // Paths under a "no-such-folder" folder in TempDir serve as the missing destination, and each
  // operation on them must report Failed.
  const std::filesystem::path folder = ::testing::TempDir();
  const std::string config = (folder / "outcome-chip.ksc").string();
  const std::string missing = (folder / "no-such-folder" / "chip.ksc").string();
  EXPECT_TRUE(sim.model->SaveConfiguration(config).IsDone());
  EXPECT_TRUE(sim.model->LoadConfiguration(config).IsDone());
  EXPECT_TRUE(sim.model->ExportOrder((folder / "outcome-order.txt").string(), "1.1.2027", "08:00")
                  .IsDone());
  EXPECT_EQ(sim.model->SaveConfiguration(missing).kind, Kind::Failed);
  EXPECT_EQ(sim.model->LoadConfiguration(missing).kind, Kind::Failed);
  EXPECT_EQ(sim.model->ExportOrder(missing, "1.1.2027", "08:00").kind, Kind::Failed);
  // Removes the files the successful save and export wrote.
  std::filesystem::remove(config);
  std::filesystem::remove(folder / "outcome-order.txt");
}
}  // namespace
}  // namespace otpix::workflows::testing
