/*
 * Turns command-line text into changes to a chip's special option frame and panel mode, and reads
 * the frame back for the result. ControlsOf builds a fresh list of Control entries from the
 * frame's current state on each call. The list holds the fixed drop-downs, the T04 drop-down when
 * the frame data has one, and one control per slider whose values are the letters of its current
 * scale. ApplyFrameControl matches a NAME=VALUE pair against that list and calls the matched
 * control's choose callback. FrameControlValues reports what each control shows. The controls
 * capture the frame by reference, so a list is only usable while that frame lives.
 */
#include "cli/FrameInput.h"

#include <algorithm>
#include <functional>

#include "base/Text.h"
#include "families/FamilyTable.h"

namespace otpix::cli {
namespace {

using editor::SpecialFrame;
using families::FrameSlider;

// Joins names into one single-quoted, comma-separated text: {"A", "B"} gives 'A', 'B'. An empty
// vector gives an empty string.
std::string Quoted(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "'" : ", '") + name + "'";
  return text;
}

// One control of the frame as the command line reaches it.
struct Control {
  std::string name;
  std::string alias;  // the slider's group where it holds no other slider
  std::vector<std::string> values;
  // Index into values of the entry shown now. It stays -1 when a slider's position matches none of
  // its scale points, and FrameControlValues then shows an empty value.
  int current = -1;
  bool enabled = true;
  // Takes an index into values and applies that entry to the frame.
  std::function<void(int)> choose;
};

// Copies any range of text entries into strings, so fixed entry tables and the frame's own lists
// end up as the same vector type.
template <typename Entries>
std::vector<std::string> Texts(const Entries& entries) {
  return {std::begin(entries), std::end(entries)};
}

// The order built here is the order of the names in the error listing and in FrameControlValues,
// and the first control that matches a name wins in ApplyFrameControl.
std::vector<Control> ControlsOf(SpecialFrame& frame) {
  std::vector<Control> controls;
  controls.push_back({"Sensitivity Selection", "", Texts(families::kSensitivityEntries),
                      frame.Sensitivity(), true, [&frame](int i) { frame.ChooseSensitivity(i); }});
  controls.push_back({"Output Mode", "", frame.OutputModes(), frame.OutputMode(), true,
                      [&frame](int i) { frame.ChooseOutputMode(i); }});
  if (frame.Data().hasT04) {
    controls.push_back({"User Defined T04", "", Texts(families::kT04Entries), frame.T04(),
                        frame.T04Enabled(), [&frame](int i) { frame.ChooseT04(i); }});
  }
  controls.push_back({"Prox Level Selection", "", Texts(families::kProxLevelEntries),
                      frame.ProxLevel(), true, [&frame](int i) { frame.ChooseProxLevel(i); }});
  const auto& sliders = frame.Data().sliders;
  for (const families::SliderData& slider : sliders) {
    Control control;
    control.name = std::string(slider.group) + " " + std::string(slider.caption);
    // The group alone is accepted only when exactly one slider has that group. A group with two
    // sliders must be named by group and caption, since the group alone would not say which.
    if (std::ranges::count(sliders, slider.group, &families::SliderData::group) == 1) {
      control.alias = slider.group;
    }
    // The scale in use is picked by the frame's current state through ScaleOf, so the letters
    // offered can change after another choice. This is why a new list is built for each
    // assignment.
    const auto& points = slider.scales[static_cast<std::size_t>(frame.ScaleOf(slider.id))].points;
    for (const families::ScalePoint& point : points) {
      // Taken before the letter is appended, so current is the index this point gets in values.
      if (point.position == frame.Position(slider.id)) {
        control.current = static_cast<int>(control.values.size());
      }
      control.values.emplace_back(point.letter);
    }
    control.enabled = frame.SliderEnabled(slider.id);
    const FrameSlider id = slider.id;
    // points is captured by copy, so index i maps to the scale as it stood when the list was
    // built. Pressing, moving and releasing in that order is what makes the slider take its
    // choice.
    control.choose = [&frame, id, points](int i) {
      // A drag to the point: the slider snaps there and writes its choice.
      frame.MouseDown(id);
      frame.MoveSlider(id, points[static_cast<std::size_t>(i)].position);
      frame.MouseUp(id);
    };
    controls.push_back(std::move(control));
  }
  return controls;
}

}  // namespace

// Any other text, including an empty one, gives nullopt.
std::optional<PanelMode> ParsePanelMode(const std::string& text) {
  if (base::EqualIgnoringCase(text, "simple")) return PanelMode::Simple;
  if (base::EqualIgnoringCase(text, "advanced")) return PanelMode::Advanced;
  return std::nullopt;
}

// The switch to Advanced is unconditional. The switch to Simple can be turned down by the mode
// switcher, which is reported as cancelled. An empty return means the mode is set.
std::string ApplyPanelMode(editor::ConfigurationEditor& editor, PanelMode mode) {
  if (editor.Frame() == nullptr) {
    return "--mode: only " + families::SpecialFrameChips() + " have a Simple and an Advanced mode";
  }
  if (mode == PanelMode::Advanced) {
    editor.Modes().SwitchToAdvanced();
  } else if (!editor.Modes().SwitchToSimple()) {
    return "--mode simple: the switch back to Simple mode was cancelled";
  }
  return {};
}

std::string ApplyFrameControl(editor::ConfigurationEditor& editor, const std::string& assignment) {
  SpecialFrame* frame = editor.Frame();
  const std::string step = "--frame '" + assignment + "': ";
  if (frame == nullptr) {
    return step + "only " + families::SpecialFrameChips() + " have a special option frame";
  }
  const std::size_t equals = assignment.find('=');
  // Splits at the first '=' only, so "A=B=C" names "A" with the value "B=C".
  if (equals == std::string::npos) return "--frame needs \"NAME=VALUE\", not '" + assignment + "'";
  const std::string name = assignment.substr(0, equals);
  const std::string value = assignment.substr(equals + 1);

  // A name matches a control's full name or, where one exists, its alias, letter case ignored.
  std::vector<Control> controls = ControlsOf(*frame);
  const auto control = std::ranges::find_if(controls, [&](const Control& c) {
    return base::EqualIgnoringCase(c.name, name) ||
           (!c.alias.empty() && base::EqualIgnoringCase(c.alias, name));
  });
  if (control == controls.end()) {
    std::vector<std::string> names;
    for (const Control& c : controls) names.push_back(c.name);
    return step + "the " + std::string(frame->Data().chip) + " frame has no control '" + name +
           "'; its controls are " + Quoted(names);
  }
  // Checked before the value, so a disabled control is refused even when the value is valid. A
  // disabled control is never set.
  if (!control->enabled) {
    return step + "'" + control->name +
           "' is disabled while the Sensitivity Selection is External; give --frame "
           "\"Sensitivity Selection=Internal\" first";
  }
  // The position of the matching entry in values is the index choose expects. For a slider, that
  // is the index of the scale point.
  const auto found = std::ranges::find_if(control->values, [&](const std::string& candidate) {
    return base::EqualIgnoringCase(candidate, value);
  });
  if (found == control->values.end()) {
    return step + "'" + control->name + "' has no value '" + value + "'; its values are " +
           Quoted(control->values);
  }
  control->choose(static_cast<int>(found - control->values.begin()));
  return {};
}

std::vector<std::pair<std::string, std::string>> FrameControlValues(SpecialFrame& frame) {
  std::vector<std::pair<std::string, std::string>> values;
  for (const Control& control : ControlsOf(frame)) {
    // Guards the -1 left by a slider between points, and any out-of-range index, so that control
    // reports an empty value.
    const bool shown =
        control.current >= 0 && static_cast<std::size_t>(control.current) < control.values.size();
    values.emplace_back(control.name,
                        shown ? control.values[static_cast<std::size_t>(control.current)] : "");
  }
  return values;
}

}  // namespace otpix::cli
