/*
 * Drives the special-frame editor of a KSC520 on a simulated UT520 through the main-window model,
 * and checks what the frame, the option rows and the read marks show. Each test starts with SetUp,
 * which builds the harness and selects the chip. The helpers then drag sliders and press buttons,
 * settling the simulator on both sides of each selection, program and read. Selecting the chip
 * again mid-test resets the editor to its defaults, while the simulated chip keeps what was
 * burned.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptedUi.h"
#include "SimHarness.h"

namespace otpix::workflows::testing {
namespace {

using editor::FrameColour;
using families::FrameSlider;

// A KSC520 on a simulated UT520, selected through the main-window model.
class FrameWorkflow : public ::testing::Test {
 protected:
  // The harness spec names the tool and the chip. A non-empty error means the harness could not be
  // built, and a fatal failure here stops the test body from running.
  void SetUp() override {
    std::string error;
    sim = std::make_unique<SimHarness>("UT520:KSC520", ui, error);
    ASSERT_TRUE(error.empty()) << error;
    Select();
  }
  // Choosing the same name again is how the tests reset the editor. A fatal assertion here returns
  // only from Select.
  void Select() {
    sim->Settle();
    static_cast<void>(model().ChooseDevice("KSC520"));
    sim->Settle();
    ASSERT_NE(frame(), nullptr);
  }
  MainWindowModel& model() { return *sim->model; }
  editor::SpecialFrame* frame() { return model().Editor().Frame(); }
  editor::OptionPanel& panel() { return model().Editor().Model().Panel(); }
  // Searches the rows in order by title. On a miss it records a non-fatal failure and returns 0,
  // so Shown indexes the first row instead of going out of range.
  int Row(const std::string& title) {
    for (std::size_t k = 0; k < panel().rows.size(); ++k) {
      if (panel().rows[k].title == title) return static_cast<int>(k);
    }
    ADD_FAILURE() << "no row " << title;
    return 0;
  }
  std::string Shown(const std::string& title) {
    return panel().rows[static_cast<std::size_t>(Row(title))].ShownCaption();
  }
  // Sends the whole press, move and release sequence that a user's drag would, instead of setting
  // the position directly.
  void Drag(FrameSlider slider, int position) {
    frame()->MouseDown(slider);
    frame()->MoveSlider(slider, position);
    frame()->MouseUp(slider);
  }
  // Messages are cleared between the two settles, so Programmed sees only the lines this click
  // produced.
  void Program() {
    sim->Settle();
    ui.messages.clear();
    static_cast<void>(model().ProgramButtonClick());
    sim->Settle();
  }
  bool Programmed() const {
    const auto lines = ui.Lines();
    return std::ranges::find(lines, "I:Programming Successful") != lines.end();
  }
  void Read() {
    sim->Settle();
    static_cast<void>(model().ReadButtonClick());
    sim->Settle();
  }

  ScriptedUi ui;
  std::unique_ptr<SimHarness> sim;
};

// Each change moves the editor off its defaults, and the box text confirms this before the chip is
// selected again. The checks after that show that simple and advanced fields, the slider and the
// mode flag all reset.
TEST_F(FrameWorkflow, ANewSelectionSetsTheFrameDefaultsOnTheNewRows) {
  frame()->ChooseSensitivity(families::kInternal);
  Drag(FrameSlider::JvTrackBar1, 0);
  model().Editor().Modes().SwitchToAdvanced();
  model().Editor().Model().SetComboIndex(Row("Power Mode"), "Low Power (80 ms)");
  ASSERT_NE(model().Editor().Box().Text(), "000000");

  Select();  // the same chip again: everything at its default, Simple mode
  EXPECT_EQ(model().Editor().Box().Text(), "000000");
  EXPECT_EQ(Shown("Power Mode"), "Normal Power (16 ms)");
  EXPECT_EQ(Shown("Ext/Int Sensitivity Selection"), "External");
  EXPECT_EQ(frame()->Sensitivity(), 0);
  EXPECT_EQ(frame()->Position(FrameSlider::JvTrackBar1), 60);
  EXPECT_FALSE(panel().advancedMode);
}

// Burns a non-default frame, reselects so the editor is back at its defaults, then reads. Entering
// the burned box text moves the frame to the chip's values, so a second read shows every mark in
// Highlight.
TEST_F(FrameWorkflow, FrameValuesAreProgrammedAndTheReadMarksShowThem) {
  frame()->ChooseSensitivity(families::kInternal);
  frame()->ChooseProxLevel(1);
  Drag(FrameSlider::JvTrackBar1, 40);   // "B"
  Drag(FrameSlider::JvTrackBar3, 150);  // "Level 4" on "Alternative"
  frame()->ChooseOutputMode(4);         // "Dir-E"
  const std::string selected = model().Editor().Box().Text();
  EXPECT_EQ(selected, "000D24");
  Program();
  ASSERT_TRUE(Programmed()) << ::testing::PrintToString(ui.Lines());

  Select();  // a fresh selection shows the defaults; the chip keeps its fuses
  EXPECT_FALSE(frame()->ReadMarks().shown);
  Read();
  const editor::FrameReadMarks& marks = frame()->ReadMarks();
  ASSERT_TRUE(marks.shown);
  EXPECT_EQ(marks.sensitivity.text, "Internal");
  EXPECT_TRUE(marks.sensitivity.differs);
  EXPECT_EQ(marks.outputMode.text, "Dir-E");
  EXPECT_EQ(marks.proxLevel.text, "Alternative");
  ASSERT_EQ(marks.marks.size(), 4u);
  EXPECT_EQ(marks.marks[0].position, 50);
  EXPECT_EQ(marks.marks[0].colour, FrameColour::Red);  // the frame is back at "A"
  EXPECT_EQ(marks.marks[3].position, 180);
  EXPECT_EQ(marks.marks[3].scale, 1);
  EXPECT_EQ(model().ReadValues()[static_cast<std::size_t>(Row("Output Mode"))].text, "Dir-E");

  // Typing what the chip carries brings the frame there: the marks then sit on the sliders.
  model().Editor().Box().SetText(selected);
  ASSERT_TRUE(model().Editor().Entry().SetSelection());
  sim->Settle();
  EXPECT_EQ(frame()->Position(FrameSlider::JvTrackBar1), 50);
  Read();
  for (const editor::FrameReadMark& mark : frame()->ReadMarks().marks) {
    // The mark's against value is streamed so that a failure names the mark that did not match.
    EXPECT_EQ(mark.colour, FrameColour::Highlight) << static_cast<int>(mark.against);
  }
}

// Burns a low-power setting, then switches to Simple mode with Ok answered. The panel returns to
// the default, while the read values, in the model and in the UI copy, keep the chip's setting
// flagged as differing. Unchanged report and wait-window counts show the switch caused no tool
// traffic.
TEST_F(FrameWorkflow, AModeSwitchRefreshesTheReadValuesWithoutTouchingTheChip) {
  model().Editor().Modes().SwitchToAdvanced();
  model().Editor().Model().SetComboIndex(Row("Power Mode"), "Low Power (80 ms)");
  Program();
  ASSERT_TRUE(Programmed()) << ::testing::PrintToString(ui.Lines());
  Read();
  const std::size_t powerMode = static_cast<std::size_t>(Row("Power Mode"));
  ASSERT_EQ(model().ReadValues().at(powerMode).text, "Low Power (80 ms)");
  EXPECT_FALSE(model().ReadValues()[powerMode].differs);

  const int written = sim->reportsWritten;
  const int waitWindows = ui.waitWindowsShown;
  ui.answers = {BoxAnswer::Ok};  // the advanced fields go back to their defaults
  ASSERT_TRUE(model().Editor().Modes().SwitchToSimple());
  EXPECT_EQ(Shown("Power Mode"), "Normal Power (16 ms)");
  EXPECT_EQ(model().ReadValues()[powerMode].text, "Low Power (80 ms)");
  EXPECT_TRUE(model().ReadValues()[powerMode].differs);
  EXPECT_EQ(ui.readValues[powerMode].differs, true);
  EXPECT_EQ(sim->reportsWritten, written);
  EXPECT_EQ(ui.waitWindowsShown, waitWindows);
}

}  // namespace
}  // namespace otpix::workflows::testing
