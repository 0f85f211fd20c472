/*
 * Tests the SpecialFrame the editor shows for KSC520 and KSC540: drop-downs for sensitivity, prox
 * level, output mode and T04, plus sliders whose positions snap to points on the scale currently
 * chosen. FrameFixture extends EditorFixture so tests can drive the frame with mouse enter, down,
 * move and up, and read each option item's row caption by its fuse range. Each test changes the
 * frame or types a fuse string, then checks positions, colours, captions and box text.
 * ExpectAgreement confirms that the frame and the option model show the same values, which holds
 * only while every slider sits on a point.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EditorTestSupport.h"
#include "editor/EntryMessages.h"

namespace otpix::editor {
namespace {

using testing::EditorFixture;
using S = families::FrameSlider;

// Chips the fixture can be built for; kKsc520 is the default.
const FamilyChoice kKsc520{families::Family::KSC520, false, "KSC520"};
const FamilyChoice kKsc540{families::Family::KSC540, false, "KSC540"};

// A KSC520 or KSC540 selected as the device selection shows it, with the frame's helpers.
class FrameFixture : public EditorFixture {
 public:
  explicit FrameFixture(const FamilyChoice& chip = kKsc520) : EditorFixture(chip) {}

  // Precondition: the chosen family shows a frame, as both chips here do.
  SpecialFrame& frame() { return *editor.Frame(); }
  // The caption the row of the item with these bits shows.
  std::string Item(int from, int to) {
    // Items and rows are paired by index: item k's fuse range picks the row and row k gives the
    // caption. An item must match both bits exactly, so 8:9 is not found by asking for 8:8.
    for (std::size_t k = 0; k < items().size(); ++k) {
      if (items()[k].FromFuse == from && items()[k].ToFuse == to) return rows()[k].ShownCaption();
    }
    // If no item has that range the test is marked failed, and the empty caption returned makes
    // the caller's comparison fail too.
    ADD_FAILURE() << "no item " << from << ":" << to;
    return {};
  }
  // A drag that ends at position.
  void Drag(S slider, int position) {
    // Because the move falls between MouseDown and MouseUp, it is taken as a drag that snaps into
    // a band. Compare Hover followed by a bare MoveSlider, which the tests use as a key step.
    frame().MouseEnter(slider);
    frame().MouseDown(slider);
    frame().MoveSlider(slider, position);
    frame().MouseUp(slider);
  }
  // The mouse comes back to a slider that lost the focus: its position is the step origin.
  void Hover(S slider) {
    // Entering another slider first makes this entry a return to a slider that had lost focus.
    // JvTrackBar3 is used as the other slider only when this one is JvTrackBar1.
    frame().MouseEnter(slider == S::JvTrackBar1 ? S::JvTrackBar3 : S::JvTrackBar1);
    frame().MouseEnter(slider);
  }
  // Every slider on a point shows that point's caption in its item's row, every drop-down its
  // item's caption: frame and option model agree.
  void ExpectAgreement() {
    // Sensitivity, prox level and output mode are checked against items 11:11, 10:10 and 0:3
    // through their entry tables. Each slider's position is then looked up among the points of the
    // scale ScaleOf picks.
    const SpecialFrame& f = frame();
    EXPECT_EQ(Item(11, 11),
              families::kSensitivityEntries[static_cast<std::size_t>(f.Sensitivity())]);
    EXPECT_EQ(Item(10, 10), families::kProxLevelEntries[static_cast<std::size_t>(f.ProxLevel())]);
    EXPECT_EQ(Item(0, 3), f.OutputModes()[static_cast<std::size_t>(f.OutputMode())]);
    for (const families::SliderData& slider : f.Data().sliders) {
      const families::SliderScale& scale =
          slider.scales[static_cast<std::size_t>(f.ScaleOf(slider.id))];
      bool onPoint = false;
      for (const families::ScalePoint& point : scale.points) {
        if (point.position != f.Position(slider.id)) continue;
        onPoint = true;
        EXPECT_EQ(Item(slider.item.fromFuse, slider.item.toFuse), point.caption) << slider.caption;
      }
      // A slider between points fails here, so tests that leave one off its scale must not call
      // this.
      EXPECT_TRUE(onPoint) << slider.caption << " at " << f.Position(slider.id);
    }
  }
};

TEST(SpecialFrame, SelectionShowsTheDefaultsAndWritesThemIntoTheModel) {
  struct Case {
    FamilyChoice chip;
    std::string description;
    std::vector<std::pair<S, int>> positions;
  };
  // KSC540 lists only JvTrackBar1 and JvTrackBar3, since it has no JvTrackBar2, as checked at the
  // end.
  const Case cases[] = {
      {kKsc520,
       "8 Channels Direct Mode",
       {{S::JvTrackBar1, 60}, {S::JvTrackBar2, 60}, {S::JvTrackBar3, 140}, {S::JvTrackBar4, 140}}},
      {kKsc540, "Direct Mode", {{S::JvTrackBar1, 60}, {S::JvTrackBar3, 140}}},
  };
  for (const Case& c : cases) {
    FrameFixture f(c.chip);
    SCOPED_TRACE(c.chip.deviceName);
    SpecialFrame& frame = f.frame();
    EXPECT_EQ(frame.Data().chip, c.chip.deviceName);
    // Defaults: sensitivity index 0 (External), output mode Dir-A, sliders and T04 disabled,
    // silver letters, box "000000", no read marks, and at least one frame-change event.
    EXPECT_EQ(frame.Sensitivity(), 0);
    EXPECT_EQ(frame.OutputModes()[static_cast<std::size_t>(frame.OutputMode())], "Dir-A");
    EXPECT_EQ(frame.Description(), c.description);
    EXPECT_TRUE(frame.DisabledNoteShown());
    EXPECT_EQ(frame.GroupColour(), FrameColour::Silver);
    EXPECT_FALSE(frame.T04Enabled());
    for (const auto& [slider, position] : c.positions) {
      EXPECT_EQ(frame.Position(slider), position);
      EXPECT_FALSE(frame.SliderEnabled(slider));
      EXPECT_EQ(frame.LetterColour(slider, frame.ScaleOf(slider)), FrameColour::Silver);
    }
    EXPECT_EQ(f.Item(4, 5), "A");
    EXPECT_EQ(f.Item(11, 11), "External");
    EXPECT_EQ(f.Item(10, 10), "Default");
    EXPECT_EQ(f.editor.Box().Text(), "000000");
    EXPECT_FALSE(frame.ReadMarks().shown);
    EXPECT_GE(f.events.frameChanges, 1);
    f.ExpectAgreement();
  }
  // Family-specific items: KSC520 uses fuses 6:6, 7:7 and 8:9, while KSC540 has a two-bit item at
  // 6:7.
  FrameFixture f520(kKsc520);
  EXPECT_EQ(f520.Item(6, 6), "High");
  EXPECT_EQ(f520.Item(7, 7), "Less Sensitive");
  EXPECT_EQ(f520.Item(8, 9), "Level 2");
  EXPECT_EQ(f520.frame().T04(), families::kT04Low);
  FrameFixture f540(kKsc540);
  EXPECT_EQ(f540.Item(6, 7), "Level 2");
  EXPECT_FALSE(f540.frame().Has(S::JvTrackBar2));
}

TEST(SpecialFrame, InternalEnablesTheSlidersOnTheirScales) {
  FrameFixture f;
  // Internal sets item 11:11, so the box turns from "000000" to "000800" (bit 11 is 0x800). It
  // also enables all sliders and T04 and paints the group navy.
  f.frame().ChooseSensitivity(families::kInternal);
  EXPECT_EQ(f.Item(11, 11), "Internal");
  EXPECT_EQ(f.frame().GroupColour(), FrameColour::Navy);
  EXPECT_EQ(f.frame().TextColour(), FrameColour::WindowText);
  EXPECT_FALSE(f.frame().DisabledNoteShown());
  EXPECT_TRUE(f.frame().T04Enabled());
  for (S slider : {S::JvTrackBar1, S::JvTrackBar2, S::JvTrackBar3, S::JvTrackBar4}) {
    EXPECT_TRUE(f.frame().SliderEnabled(slider));
  }
  // T04 "Low": A and C drawn, B and D silver; Prox "Default" drawn, "Alternative" silver.
  EXPECT_EQ(f.frame().LetterColour(S::JvTrackBar2, 1), FrameColour::WindowText);
  EXPECT_EQ(f.frame().LetterColour(S::JvTrackBar2, 0), FrameColour::Silver);
  EXPECT_EQ(f.frame().LetterColour(S::JvTrackBar3, 0), FrameColour::WindowText);
  EXPECT_EQ(f.frame().LetterColour(S::JvTrackBar3, 1), FrameColour::Silver);
  EXPECT_EQ(f.editor.Box().Text(), "000800");
  f.ExpectAgreement();
}

TEST(SpecialFrame, DragsSnapToThePointOfTheirBand) {
  struct Case {
    int t04;
    int proxLevel;
    S slider;
    int dragTo;
    int position;
    const char* caption;
  };
  // Each row sets T04 and prox level, drags to dragTo, then expects the snapped position and the
  // caption written. The pairs 10/11 and 54/55 pin the band edges of JvTrackBar1 between points 0
  // and 20 and between 50 and 60. 45/46 pin the edge between 20 and 60 on the Low scale of
  // JvTrackBar2.
  const Case cases[] = {
      {families::kT04Low, 0, S::JvTrackBar1, 40, 50, "B"},
      {families::kT04Low, 0, S::JvTrackBar1, 10, 0, "D"},
      {families::kT04Low, 0, S::JvTrackBar1, 11, 20, "C"},
      {families::kT04Low, 0, S::JvTrackBar1, 54, 50, "B"},
      {families::kT04Low, 0, S::JvTrackBar1, 55, 60, "A"},
      {0, 0, S::JvTrackBar2, 20, 0, "Low"},
      {0, 0, S::JvTrackBar2, 26, 50, "High"},
      {families::kT04Low, 0, S::JvTrackBar2, 45, 20, "Low"},
      {families::kT04Low, 0, S::JvTrackBar2, 46, 60, "High"},
      {families::kT04Low, 0, S::JvTrackBar3, 125, 100, "Level 4"},
      {families::kT04Low, 0, S::JvTrackBar3, 146, 150, "Level 3"},
      {families::kT04Low, 0, S::JvTrackBar3, 161, 170, "Level 1"},
      {families::kT04Low, 1, S::JvTrackBar3, 150, 180, "Level 4"},
      {families::kT04Low, 1, S::JvTrackBar3, 60, 30, "Level 3"},
      {families::kT04Low, 1, S::JvTrackBar3, 61, 80, "Level 2"},
      {families::kT04Low, 1, S::JvTrackBar3, 15, 0, "Level 1"},
      {families::kT04Low, 0, S::JvTrackBar4, 156, 170, "More Sensitive"},
      {families::kT04Low, 0, S::JvTrackBar4, 20, 140, "Less Sensitive"},
      {families::kT04Low, 1, S::JvTrackBar4, 55, 0, "More Sensitive"},
      {families::kT04Low, 1, S::JvTrackBar4, 170, 100, "Less Sensitive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.slider) << " to " << c.dragTo);
    FrameFixture f;
    f.frame().ChooseSensitivity(families::kInternal);
    f.frame().ChooseT04(c.t04);
    f.frame().ChooseProxLevel(c.proxLevel);
    f.Drag(c.slider, c.dragTo);
    EXPECT_EQ(f.frame().Position(c.slider), c.position);
    const families::SliderData& data =
        *std::ranges::find(f.frame().Data().sliders, c.slider, &families::SliderData::id);
    EXPECT_EQ(f.Item(data.item.fromFuse, data.item.toFuse), c.caption);
    f.ExpectAgreement();
  }
}

TEST(SpecialFrame, KeyStepsGoFromPointToPoint) {
  struct Case {
    int proxLevel;
    S slider;
    int origin;  // the slider is dragged here, then hovered
    int key;     // the key's move from there
    int position;
  };
  // A step moves one point in the key's direction, whatever its size: 150 with -20 gives 140. At a
  // scale's end it stays put: 170 +5 and 100 -5 on Default, 100 +5 on Alternative for JvTrackBar4.
  const Case cases[] = {
      {0, S::JvTrackBar1, 50, +5, 60},  // right arrow from B to A
      {0, S::JvTrackBar1, 60, -5, 50},  // left arrow from A to B
      {0, S::JvTrackBar1, 20, -5, 0},   // C to D
      {0, S::JvTrackBar3, 140, +5, 150},
      {0, S::JvTrackBar3, 170, +5, 170},  // beyond the scale's end: back to it
      {0, S::JvTrackBar3, 100, -5, 100},
      {0, S::JvTrackBar3, 150, -20, 140},
      {1, S::JvTrackBar3, 80, +5, 180},
      {1, S::JvTrackBar3, 30, -5, 0},
      {0, S::JvTrackBar4, 140, -5, 140},
      {0, S::JvTrackBar4, 140, +5, 170},
      {1, S::JvTrackBar4, 100, +5, 100},
      {1, S::JvTrackBar4, 100, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.slider) << " from " << c.origin);
    FrameFixture f;
    f.frame().ChooseSensitivity(families::kInternal);
    f.frame().ChooseProxLevel(c.proxLevel);
    // The drag sets the position and the hover makes it the step origin; without the hover, the
    // move would be taken as a plain drag.
    f.Drag(c.slider, c.origin);
    f.Hover(c.slider);
    f.frame().MoveSlider(c.slider, c.origin + c.key);
    EXPECT_EQ(f.frame().Position(c.slider), c.position);
    f.ExpectAgreement();
  }
}

TEST(SpecialFrame, AStepFromAnOriginOffTheScaleMovesNothing) {
  FrameFixture f;
  f.frame().ChooseSensitivity(families::kInternal);
  // The hover takes the origin 140 under Default. Switching to Alternative moves the slider to 80,
  // but 140 is no point of Alternative, so the step to 85 stays raw and nothing is written.
  // ExpectAgreement would fail here, so it is left out.
  f.Hover(S::JvTrackBar3);  // origin 140, a point of "Default" only
  f.frame().ChooseProxLevel(1);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar3), 80);
  f.frame().MoveSlider(S::JvTrackBar3, 85);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar3), 85);
  EXPECT_EQ(f.Item(8, 9), "Level 2");  // between points nothing is written
}

TEST(SpecialFrame, T04ChoosesTheScaleOfChannel8) {
  FrameFixture f;
  f.frame().ChooseSensitivity(families::kInternal);
  // T04 0 picks scale 0 of JvTrackBar2, with points 0 and 50. Switching to Low moves it to 60, the
  // High point of scale 1.
  f.frame().ChooseT04(0);  // "High"
  EXPECT_EQ(f.frame().Position(S::JvTrackBar2), 50);
  EXPECT_EQ(f.Item(6, 6), "High");
  EXPECT_EQ(f.frame().LetterColour(S::JvTrackBar2, 0), FrameColour::WindowText);
  EXPECT_EQ(f.frame().LetterColour(S::JvTrackBar2, 1), FrameColour::Silver);
  f.Drag(S::JvTrackBar2, 20);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar2), 0);
  EXPECT_EQ(f.Item(6, 6), "Low");
  f.frame().ChooseT04(families::kT04Low);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar2), 60);
  EXPECT_EQ(f.Item(6, 6), "High");
  // CH [8] steps between its two points.
  f.Hover(S::JvTrackBar2);
  // 55 is one step down from 60 and lands on 20, the scale's other point.
  f.frame().MoveSlider(S::JvTrackBar2, 55);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar2), 20);
  EXPECT_EQ(f.Item(6, 6), "Low");
  f.ExpectAgreement();
}

TEST(SpecialFrame, AlternativeProxLevelMovesTheProxSlidersToTheirZeroPoints) {
  FrameFixture f;
  f.frame().ChooseSensitivity(families::kInternal);
  f.Drag(S::JvTrackBar3, 100);  // "Level 4"
  // Alternative moves JvTrackBar3 to 80 and JvTrackBar4 to 100 from wherever they were, and writes
  // their captions.
  f.frame().ChooseProxLevel(1);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar3), 80);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar4), 100);
  EXPECT_EQ(f.Item(8, 9), "Level 2");
  EXPECT_EQ(f.Item(7, 7), "Less Sensitive");
  EXPECT_EQ(f.Item(10, 10), "Alternative");
  EXPECT_EQ(f.frame().LetterColour(S::JvTrackBar3, 1), FrameColour::WindowText);
  EXPECT_EQ(f.frame().LetterColour(S::JvTrackBar3, 0), FrameColour::Silver);
  f.Drag(S::JvTrackBar3, 150);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar3), 180);
  EXPECT_EQ(f.Item(8, 9), "Level 4");
  f.ExpectAgreement();
}

TEST(SpecialFrame, ExternalWritesTheInternalFieldsBackToZero) {
  FrameFixture f;
  f.frame().ChooseSensitivity(families::kInternal);
  f.frame().ChooseProxLevel(1);
  f.Drag(S::JvTrackBar1, 0);
  f.Drag(S::JvTrackBar2, 20);
  f.Drag(S::JvTrackBar3, 180);
  f.Drag(S::JvTrackBar4, 0);
  // Going back to External resets the internal items to 0. Bit 10 (0x400) for prox level
  // Alternative stays, giving "000400".
  f.frame().ChooseSensitivity(0);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar3), 80);  // the zero point of "Alternative"
  EXPECT_EQ(f.frame().Position(S::JvTrackBar4), 100);
  EXPECT_EQ(f.editor.Box().Text(), "000400");  // only "Alternative" stays
  f.ExpectAgreement();
}

TEST(SpecialFrame, TypedFuseStringsBringTheFrameIntoLine) {
  struct Case {
    const char* typed;
    const char* composed;  // External drops the internal bits
    int sensitivity;
    int proxLevel;
    int positions[4];  // JvTrackBar1..4
  };
  // Where External is decoded, the internal bits are dropped: 0x3F0 becomes 0 and 0x23 becomes
  // 0x03 (bit 5, 0x20, is lost). Only such rows expect a warning box.
  const Case cases[] = {
      {"0003F0", "000000", 0, 0, {60, 60, 140, 140}},
      {"000BF0", "000BF0", families::kInternal, 0, {0, 20, 170, 170}},
      {"000FF0", "000FF0", families::kInternal, 1, {0, 20, 0, 0}},
      {"000D60", "000D60", families::kInternal, 1, {50, 20, 180, 100}},
      {"000023", "000003", 0, 0, {60, 60, 140, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FrameFixture f;
    EXPECT_TRUE(f.Type(c.typed));
    EXPECT_EQ(f.editor.Box().Text(), c.composed);
    const bool warned = std::string(c.typed) != c.composed;
    EXPECT_EQ(f.ui.BoxTexts().size(), warned ? 1u : 0u);
    EXPECT_EQ(f.frame().Sensitivity(), c.sensitivity);
    EXPECT_EQ(f.frame().ProxLevel(), c.proxLevel);
    for (S slider : {S::JvTrackBar1, S::JvTrackBar2, S::JvTrackBar3, S::JvTrackBar4}) {
      // The positions array is indexed by the slider's enum value, so JvTrackBar1..4 must convert
      // to 0..3.
      EXPECT_EQ(f.frame().Position(slider), c.positions[static_cast<int>(slider)]);
    }
    f.ExpectAgreement();
  }
  FrameFixture f540(kKsc540);
  EXPECT_TRUE(f540.Type("0008F4"));  // Internal, D, Level 1 on "Default", Dir-E
  EXPECT_EQ(f540.frame().Position(S::JvTrackBar1), 0);
  EXPECT_EQ(f540.frame().Position(S::JvTrackBar3), 170);
  EXPECT_EQ(f540.frame().Description(), "Mininum Mode (Toggle)");
  f540.ExpectAgreement();
}

TEST(SpecialFrame, OutputModesShowTheirDescriptions) {
  struct Case {
    FamilyChoice chip;
    const char* caption;
    const char* description;
  };
  const Case cases[] = {
      {kKsc520, "Dir-B", "All Channels Direct Mode"},
      {kKsc520, "Coded-H", "CX8 Independent Min Mode"},
      {kKsc520, "SPI-L", "Normalized Values"},
      {kKsc520, "SPI-M", "Current Samples (Raw)"},
      {kKsc540, "Dir-E", "Mininum Mode (Toggle)"},
      {kKsc540, "Coded-F", "CX3 Independent Current Mode "},
      {kKsc540, "Coded-H", "All Channels Min Mode"},
      {kKsc540, "SPI-I", "Current Samples (Raw)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    FrameFixture f(c.chip);
    const auto& modes = f.frame().OutputModes();
    const auto entry = std::ranges::find(modes, c.caption);
    ASSERT_NE(entry, modes.end());
    // The offset of the found caption in OutputModes is the index ChooseOutputMode expects. The
    // description strings are compared exactly as the frame returns them.
    f.frame().ChooseOutputMode(static_cast<int>(entry - modes.begin()));
    EXPECT_EQ(f.frame().Description(), c.description);
    EXPECT_EQ(f.Item(0, 3), c.caption);
    f.ExpectAgreement();
  }
}

// The result is 32 characters, most significant bit first: bit k goes to index 31-k, so Bits(5)
// ends in "101".
std::string Bits(unsigned value) {
  std::string bits(32, '0');
  for (int k = 0; k < 32; ++k) bits[31 - k] = (value >> k & 1U) != 0 ? '1' : '0';
  return bits;
}

TEST(SpecialFrame, ReadMarksShowTheChipBesideTheFrame) {
  FrameFixture f;
  // Bits(0) equals the default settings, so no drop-down differs, each mark sits at its slider's
  // current position and scale, and every mark is highlight-coloured.
  f.frame().ShowReadMarks(Bits(0));
  const FrameReadMarks& same = f.frame().ReadMarks();
  EXPECT_TRUE(same.shown);
  EXPECT_EQ(same.sensitivity.text, "External");
  EXPECT_FALSE(same.sensitivity.differs);
  EXPECT_EQ(same.outputMode.text, "Dir-A");
  EXPECT_FALSE(same.proxLevel.differs);
  ASSERT_EQ(same.marks.size(), 4u);
  for (const FrameReadMark& mark : same.marks) {
    EXPECT_EQ(mark.position, f.frame().Position(mark.against));
    EXPECT_EQ(mark.colour, FrameColour::Highlight);
    EXPECT_EQ(mark.scale, f.frame().ScaleOf(mark.against));
  }

  // Internal, Alternative, Level 4, More Sensitive, CH [8] "Low", B, Dir-E.
  f.frame().ShowReadMarks(Bits(0xDE4));
  const FrameReadMarks& other = f.frame().ReadMarks();
  EXPECT_EQ(other.sensitivity.text, "Internal");
  EXPECT_TRUE(other.sensitivity.differs);
  EXPECT_EQ(other.outputMode.text, "Dir-E");
  EXPECT_TRUE(other.outputMode.differs);
  EXPECT_EQ(other.proxLevel.text, "Alternative");
  EXPECT_TRUE(other.proxLevel.differs);
  // Pairs of (position, scale) for the marks in order. Each mark differs from the defaults, so
  // each is red.
  const std::pair<int, int> expected[] = {{50, 0}, {20, families::kT04Low}, {0, 1}, {180, 1}};
  for (std::size_t k = 0; k < other.marks.size(); ++k) {
    EXPECT_EQ(other.marks[k].position, expected[k].first) << k;
    EXPECT_EQ(other.marks[k].scale, expected[k].second) << k;
    EXPECT_EQ(other.marks[k].colour, FrameColour::Red) << k;
  }
  // For mark 3 on scale 1, letters of scale 1 are drawn and those of the other scale are grey.
  EXPECT_EQ(SpecialFrame::MarkLetterColour(other.marks[3], 1), FrameColour::WindowText);
  EXPECT_EQ(SpecialFrame::MarkLetterColour(other.marks[3], 0), FrameColour::Grey);

  f.frame().SetDefaults();
  EXPECT_FALSE(f.frame().ReadMarks().shown);
}

TEST(SpecialFrame, ResetPutsTheFrameBackWhateverTheStepOrigin) {
  FrameFixture f;
  f.frame().ChooseSensitivity(families::kInternal);
  f.Drag(S::JvTrackBar3, 170);
  f.Hover(S::JvTrackBar3);  // step origin 170
  f.frame().ChooseProxLevel(1);
  f.frame().ChooseOutputMode(3);
  f.frame().ShowReadMarks(Bits(0));
  // Reset restores the defaults even with a step origin of 170 captured and Alternative chosen.
  // Sliders 3 and 4 return to 140.
  f.model().Reset();
  EXPECT_EQ(f.frame().Sensitivity(), 0);
  EXPECT_EQ(f.frame().ProxLevel(), 0);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar3), 140);
  EXPECT_EQ(f.frame().Position(S::JvTrackBar4), 140);
  EXPECT_EQ(f.frame().Description(), "8 Channels Direct Mode");
  EXPECT_EQ(f.editor.Box().Text(), "000000");
  EXPECT_TRUE(f.frame().ReadMarks().shown);  // the reset keeps the read marks
  f.ExpectAgreement();
}

}  // namespace
}  // namespace otpix::editor
