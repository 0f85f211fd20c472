#pragma once

#include <span>
#include <string_view>

#include "families/FuseStringLayout.h"

namespace otpix::families {

// One point of a slider scale: where the thumb stops, the letter printed there, and the choice
// of the slider's item that the point stands for (its caption and bit pattern).
struct ScalePoint {
  int position;
  std::string_view letter;
  std::string_view caption;
  std::string_view pattern;
};

// A drag snaps by bands: a position from `from` up to the next band's start goes to `point`.
struct DragBand {
  int from;
  int point;
};

struct SliderScale {
  std::span<const ScalePoint> points;  // ascending positions
  std::span<const DragBand> bands;     // ascending, the first from 0
};

// The left-hand sliders of the frames, named as on the KSC520 frame.
enum class FrameSlider { JvTrackBar1, JvTrackBar2, JvTrackBar3, JvTrackBar4 };

// What picks the scale of a slider among its scales.
enum class ScaleChoice {
  Single,     // one scale
  T04,        // the "User Defined T04" drop-down: "High" scale 0, "Low" scale 1
  ProxLevel,  // the "Prox Level Selection" drop-down: "Default" scale 0, "Alternative" scale 1
};

// How a keyboard or wheel step moves a slider from the step origin.
enum class Stepping {
  NextPoint,  // to the neighbouring point of the origin; an origin off the scale moves nothing
  TwoPoints,  // to the upper point when moved up, to the lower one when moved down
};

struct SliderData {
  FrameSlider id;
  std::string_view group;    // "Touch" or "Prox"
  std::string_view caption;  // e.g. "CH [7:0]"
  FieldRange item;
  int maximum;  // the range starts at 0
  ScaleChoice scaleChoice;
  std::span<const SliderScale> scales;
  Stepping stepping;
  // Writes its point's caption also while a frame handler moves it (CH [7:0] does).
  bool writesWhileUpdating;
  std::string_view hint;  // shown when the pointer rests on the slider; empty for none
};

// The drop-downs' change handlers, for the order in which the defaults run them.
enum class FrameHandler { Sensitivity, OutputMode, ProxLevel, T04 };

// The description beside the output mode drop-down for one caption of the output mode item.
struct OutputModeText {
  std::string_view caption;
  std::string_view description;
};

// One special option frame: its controls, the items they edit and the texts it shows.
struct FrameData {
  std::string_view chip;  // the chip label, e.g. "KSC520"
  int height;             // pixels at 96 dpi; the frame covers the first option rows
  int optionsTop;         // top of the options area below the frame's caption, at 96 dpi
  int coveredRows;        // the first option rows, those of the items the frame edits
  std::span<const SliderData> sliders;  // in the order of their items' bits
  FieldRange outputMode;
  FieldRange proxLevel;
  FieldRange sensitivity;
  bool hasT04;                                // the "User Defined T04" drop-down
  std::span<const FrameHandler> defaultsRun;  // handlers the defaults run, in order
  std::string_view firstDescription;          // shown when the output modes are filled
  std::span<const OutputModeText> descriptions;
};

// The fixed entries of the frames' drop-downs.
inline constexpr std::string_view kSensitivityEntries[] = {"External", "Internal"};
inline constexpr std::string_view kProxLevelEntries[] = {"Default", "Alternative"};
inline constexpr std::string_view kT04Entries[] = {"High", "Low"};
inline constexpr int kInternal = 1;
inline constexpr int kT04Low = 1;

extern const FrameData kKsc520FrameData;
extern const FrameData kKsc540FrameData;

}  // namespace otpix::families
