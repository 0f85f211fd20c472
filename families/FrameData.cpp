/*
 * Defines the data of the two special option frames, the KSC520 and the KSC540. It gives each
 * slider's scales with their drag bands, the slider lists, the order in which the defaults run the
 * handlers, and the output-mode descriptions. The pieces nest through spans: the scales view point
 * and band arrays, the sliders view scales, and the two exported FrameData objects view sliders,
 * defaults and descriptions. Every array therefore has static storage so that the views stay
 * valid, and a slider's band points are positions of its own scale.
 */
#include "families/FrameData.h"

#include <array>

namespace otpix::families {
namespace {

// CH [7:0] and CH [3:0]: the touch sensitivity of the channels.
constexpr std::array<ScalePoint, 4> kTouchPoints{
    {{0, "D", "D", "11"}, {20, "C", "C", "01"}, {50, "B", "B", "10"}, {60, "A", "A", "00"}}};
// Traced by the band rule: positions 0-10 snap to 0 (D), 11-35 to 20 (C), 36-54 to 50 (B), and 55
// up to the maximum of 60 snap to 60 (A).
constexpr std::array<DragBand, 4> kTouchBands{{{0, 0}, {11, 20}, {36, 50}, {55, 60}}};
constexpr std::array<SliderScale, 1> kTouchScales{{{kTouchPoints, kTouchBands}}};

// CH [8]: its two choices sit on B and D with T04 "High", on C and A with T04 "Low".
constexpr std::array<ScalePoint, 2> kT04HighPoints{{{0, "D", "Low", "1"}, {50, "B", "High", "0"}}};
// 0-25 snaps to 0 (D), and 26 up to the slider's maximum of 60 snaps to 50 (B), so no position
// reaches the A or C letters under "High".
constexpr std::array<DragBand, 2> kT04HighBands{{{0, 0}, {26, 50}}};
constexpr std::array<ScalePoint, 2> kT04LowPoints{{{20, "C", "Low", "1"}, {60, "A", "High", "0"}}};
// The first band starts at 0 but snaps to 20, so a drag to the left end lands on C. Positions 46
// and up snap to 60 (A).
constexpr std::array<DragBand, 2> kT04LowBands{{{0, 20}, {46, 60}}};
// Scale 0 is "High" and scale 1 is "Low", in the order of kT04Entries, because the T04 choice
// picks the scale by that index.
constexpr std::array<SliderScale, 2> kTouch8Scales{
    {{kT04HighPoints, kT04HighBands}, {kT04LowPoints, kT04LowBands}}};

// P [7:0] of the KSC520.
constexpr std::array<ScalePoint, 2> kProxDefaultPoints{
    {{140, "H", "Less Sensitive", "0"}, {170, "F", "More Sensitive", "1"}}};
// 0-155 snaps to 140 (H), and 156 up to the maximum of 180 snaps to 170 (F), so the range past F
// is still caught.
constexpr std::array<DragBand, 2> kProxDefaultBands{{{0, 140}, {156, 170}}};
constexpr std::array<ScalePoint, 2> kProxAlternativePoints{
    {{0, "L", "More Sensitive", "1"}, {100, "I", "Less Sensitive", "0"}}};
// 0-55 snaps to 0 (L), and 56 and up snap to 100 (I).
constexpr std::array<DragBand, 2> kProxAlternativeBands{{{0, 0}, {56, 100}}};
// Scale 0 is "Default" and scale 1 is "Alternative", in the order of kProxLevelEntries.
constexpr std::array<SliderScale, 2> kProxScales{
    {{kProxDefaultPoints, kProxDefaultBands}, {kProxAlternativePoints, kProxAlternativeBands}}};

// P [8] of the KSC520 and P [3:0] of the KSC540: the proximity levels.
constexpr std::array<ScalePoint, 4> kLevelDefaultPoints{{{100, "I", "Level 4", "01"},
                                                         {140, "H", "Level 2", "00"},
                                                         {150, "G", "Level 3", "10"},
                                                         {170, "F", "Level 1", "11"}}};
// 0-125 snaps to 100, 126-145 to 140, 146-160 to 150, and 161-180 to 170.
constexpr std::array<DragBand, 4> kLevelDefaultBands{
    {{0, 100}, {126, 140}, {146, 150}, {161, 170}}};
constexpr std::array<ScalePoint, 4> kLevelAlternativePoints{{{0, "L", "Level 1", "11"},
                                                             {30, "K", "Level 3", "10"},
                                                             {80, "J", "Level 2", "00"},
                                                             {180, "E", "Level 4", "01"}}};
// 0-15 snaps to 0, 16-60 to 30, 61-135 to 80, and 136-180 to 180, the slider's maximum.
constexpr std::array<DragBand, 4> kLevelAlternativeBands{{{0, 0}, {16, 30}, {61, 80}, {136, 180}}};
constexpr std::array<SliderScale, 2> kLevelScales{
    {{kLevelDefaultPoints, kLevelDefaultBands}, {kLevelAlternativePoints, kLevelAlternativeBands}}};

// The sliders that both frames have: the touch channels and the proximity levels.
constexpr SliderData TouchSlider(std::string_view caption) {
  // Both frames edit bits 4-5 with this slider, on the one touch scale with a range of 0-60. It is
  // the only slider that writes its caption while a handler moves it, and it has no hint.
  return {FrameSlider::JvTrackBar1, "Touch", caption, {4, 5}, 60, ScaleChoice::Single, kTouchScales,
          Stepping::NextPoint,      true,    ""};
}
// The item differs by frame: bits 8-9 on the KSC520 and bits 6-7 on the KSC540. The scale follows
// the Prox Level drop-down.
constexpr SliderData LevelSlider(std::string_view caption, FieldRange item) {
  return {
      FrameSlider::JvTrackBar3, "Prox", caption, item, 180, ScaleChoice::ProxLevel, kLevelScales,
      Stepping::NextPoint,      false,  ""};
}

// Kept in the order of their items' bits: 4-5, 6, 7, then 8-9. CH [8] steps between its scale's
// two points, and until a T04 option is chosen it shows its hint.
constexpr std::array<SliderData, 4> kKsc520Sliders{{
    TouchSlider("CH [7:0]"),
    {FrameSlider::JvTrackBar2,
     "Touch",
     "CH [8]",
     {6, 6},
     60,
     ScaleChoice::T04,
     kTouch8Scales,
     Stepping::TwoPoints,
     false,
     "First Choose a T04 Option"},
    {FrameSlider::JvTrackBar4,
     "Prox",
     "P [7:0]",
     {7, 7},
     180,
     ScaleChoice::ProxLevel,
     kProxScales,
     Stepping::NextPoint,
     false,
     ""},
    LevelSlider("P [8]", {8, 9}),
}};

// Bits 4-5, then 6-7, in the order of the items' bits.
constexpr std::array<SliderData, 2> kKsc540Sliders{{
    TouchSlider("CH [3:0]"),
    LevelSlider("P [3:0]", {6, 7}),
}};

// The KSC520 defaults leave the output mode's description as the filling set it.
constexpr std::array kKsc520Defaults{FrameHandler::Sensitivity, FrameHandler::T04,
                                     FrameHandler::ProxLevel};
// Unlike the KSC520 list, this one runs the OutputMode handler and never T04, since this frame has
// no T04 drop-down.
constexpr std::array kKsc540Defaults{FrameHandler::Sensitivity, FrameHandler::OutputMode,
                                     FrameHandler::ProxLevel};

// Each caption is paired with the description shown beside the output mode drop-down when that
// caption is chosen.
constexpr std::array<OutputModeText, 12> kKsc520Descriptions{{
    {"Dir-A", "8 Channels Direct Mode"},
    {"Dir-B", "All Channels Direct Mode"},
    {"Dir-C", "CX8 Independent Min Mode"},
    {"Dir-D", "All Channels Min Mode"},
    {"Dir-E", "Toggle Channels Min Mode"},
    {"Dir-F", "8 Channels Toggle Mode"},
    {"Dir-G", "All Channels Current Mode"},
    {"Coded-H", "CX8 Independent Min Mode"},
    {"Coded-I", "All Channels Min Mode"},
    {"Coded-J", "All Channels Current Mode"},
    {"SPI-L", "Normalized Values"},
    {"SPI-M", "Current Samples (Raw)"},
}};

constexpr std::array<OutputModeText, 10> kKsc540Descriptions{{
    {"Dir-A", "Direct Mode"},
    {"Dir-B", "Toggle Mode"},
    {"Dir-C", "Current Mode"},
    {"Dir-D", "Minimum Mode"},
    {"Dir-E", "Mininum Mode (Toggle)"},
    {"Coded-F", "CX3 Independent Current Mode "},
    {"Coded-G", "CX3 Independent Min Mode"},
    {"Coded-H", "All Channels Min Mode"},
    {"SPI-I", "Current Samples (Raw)"},
    {"SPI-J", "Normalized Values"},
}};

}  // namespace

// Covers the first seven option rows, those of the items the frame edits. Its first description
// repeats the Dir-A entry, the text shown when the output modes are filled.
const FrameData kKsc520FrameData{.chip = "KSC520",
                                 .height = 334,
                                 .optionsTop = 158,
                                 .coveredRows = 7,
                                 .sliders = kKsc520Sliders,
                                 .outputMode = {0, 3},
                                 .proxLevel = {10, 10},
                                 .sensitivity = {11, 11},
                                 .hasT04 = true,
                                 .defaultsRun = kKsc520Defaults,
                                 .firstDescription = "8 Channels Direct Mode",
                                 .descriptions = kKsc520Descriptions};

// Covers the first five option rows, and hasT04 is false to match its defaults list, which has no
// T04 handler.
const FrameData kKsc540FrameData{.chip = "KSC540",
                                 .height = 270,
                                 .optionsTop = 138,
                                 .coveredRows = 5,
                                 .sliders = kKsc540Sliders,
                                 .outputMode = {0, 3},
                                 .proxLevel = {10, 10},
                                 .sensitivity = {11, 11},
                                 .hasT04 = false,
                                 .defaultsRun = kKsc540Defaults,
                                 .firstDescription = "Direct Mode",
                                 .descriptions = kKsc540Descriptions};

}  // namespace otpix::families
