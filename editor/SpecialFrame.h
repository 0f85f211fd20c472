#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/OptionModel.h"
#include "families/FrameData.h"

namespace otpix::editor {

// The colours that carry meaning in a frame.
enum class FrameColour { WindowText, Silver, Grey, Navy, Red, Highlight };

// A read text of the "IC Data:" area: the chip's choice, red when the frame shows another.
struct FrameReadText {
  std::string text;
  bool differs = false;
};

// A read-mark slider beside a left-hand slider: where the chip's choice sits on the scale.
struct FrameReadMark {
  families::FrameSlider against;  // the left-hand slider it is compared with
  int position = 0;
  int scale = 0;  // the scale whose letters are drawn in the window-text colour
  FrameColour colour = FrameColour::Highlight;  // Highlight when on the left slider, else Red
};

// What a read showed in the frame; hidden until a read and again after the defaults.
struct FrameReadMarks {
  bool shown = false;
  FrameReadText sensitivity;  // Label73
  FrameReadText outputMode;   // Label10
  FrameReadText proxLevel;    // Label74
  std::vector<FrameReadMark> marks;
};

// The special option frame of the KSC520 and the KSC540, free of any window toolkit: its
// drop-downs, its sliders on lettered scales and its read marks. Every change goes into the
// option model through SetComboIndex, so the model and the frame agree after every handler.
// A window mirrors the state and forwards the user's actions.
class SpecialFrame {
 public:
  SpecialFrame(const families::FrameData& data, OptionModel& model);

  const families::FrameData& Data() const { return data_; }

  // populateCB520/populateCB540: the output modes from the item, the first one chosen.
  void Populate();
  // The frame's defaults, written into the model; the read marks are hidden.
  void SetDefaults();
  // The reset action's variant: the defaults without touching the read marks.
  void ResetToDefaults();
  // SyncSpecialFrame: the frame follows the selection (a typed fuse string).
  void Sync();
  // ShowFrameReadMarks: where the chip's fuses (binary digits, highest first) sit.
  void ShowReadMarks(std::string_view readBits);

  // ---- The user's actions ------------------------------------------------------------------
  void ChooseSensitivity(int entry);  // "Sensitivity Selection:" (ComboBox4)
  void ChooseOutputMode(int entry);   // "Output Mode:" (ComboBox2)
  void ChooseProxLevel(int entry);    // "Prox Level Selection:" (ComboBox3)
  void ChooseT04(int entry);          // "User Defined T04:" (ComboBox1), KSC520 only
  // The slider's position changed (a drag, a key, the wheel); ignored for a missing slider.
  void MoveSlider(families::FrameSlider slider, int position);
  void MouseDown(families::FrameSlider slider);
  void MouseUp(families::FrameSlider slider);
  void MouseEnter(families::FrameSlider slider);

  // ---- State that a window mirrors -----------------------------------------------------------
  const std::vector<std::string>& OutputModes() const { return outputModes_; }
  int Sensitivity() const { return sensitivity_; }
  int OutputMode() const { return outputMode_; }
  int ProxLevel() const { return proxLevel_; }
  int T04() const { return t04_; }
  bool Internal() const { return sensitivity_ == families::kInternal; }
  const std::string& Description() const { return description_; }
  bool Has(families::FrameSlider slider) const { return Find(slider) != nullptr; }
  int Position(families::FrameSlider slider) const;
  bool SliderEnabled(families::FrameSlider slider) const;
  // The scale in force for a slider (an index into its data's scales).
  int ScaleOf(families::FrameSlider slider) const;
  // The letters of a scale: window text for the scale in force while "Internal", else silver.
  FrameColour LetterColour(families::FrameSlider slider, int scale) const;
  // Slider captions, "Least"/"Most" and the connector lines.
  FrameColour TextColour() const {
    return Internal() ? FrameColour::WindowText : FrameColour::Silver;
  }
  // The "Touch" and "Prox" group captions.
  FrameColour GroupColour() const { return Internal() ? FrameColour::Navy : FrameColour::Silver; }
  // "Touch and Prox sliders are disabled", shown while "External".
  bool DisabledNoteShown() const { return !Internal(); }
  bool T04Enabled() const { return data_.hasT04 && Internal(); }
  std::optional<families::FrameSlider> Focused() const { return focused_; }
  const FrameReadMarks& ReadMarks() const { return readMarks_; }
  // The letters of a read mark: those of its scale in the window-text colour, the others grey.
  static FrameColour MarkLetterColour(const FrameReadMark& mark, int scale) {
    return scale == mark.scale ? FrameColour::WindowText : FrameColour::Grey;
  }

 private:
  struct Slider {
    const families::SliderData* data;
    int position;
  };

  const Slider* Find(families::FrameSlider slider) const;
  Slider* Find(families::FrameSlider slider);
  const families::SliderScale& ScaleIn(const Slider& slider) const;
  const families::ScalePoint& ZeroPoint(const Slider& slider) const;
  std::optional<int> ItemIndex(families::FieldRange range) const;
  std::string ShownCaption(families::FieldRange range) const;
  void Write(families::FieldRange range, std::string_view caption);

  // The drop-downs' change handlers.
  void ComboBox4Change();
  void ComboBox2Change();
  void ComboBox3Change();
  void ComboBox1Change();
  void Run(families::FrameHandler handler);
  // Every slider of a scale choice to the point of its all-zero choice.
  void MoveToZeroPoints(families::ScaleChoice choice);
  void WriteZeroChoices(families::ScaleChoice choice);

  // A position set from the program runs the change handler when it changed.
  void SetPosition(Slider& slider, int position);
  void SliderChange(Slider& slider);
  std::optional<int> StepTarget(const Slider& slider) const;

  // The entry of a drop-down whose caption the item's row shows.
  template <typename Entries>
  static std::optional<int> EntryShowing(const Entries& entries, const std::string& caption);

  const families::FrameData& data_;
  OptionModel& model_;
  std::vector<Slider> sliders_;
  std::vector<std::string> outputModes_;
  int sensitivity_ = 0;
  int outputMode_ = 0;
  int proxLevel_ = 0;
  int t04_ = families::kT04Low;
  std::string description_;
  bool updating_ = false;  // a frame handler moves sliders itself
  bool syncing_ = false;   // SyncSpecialFrame runs
  bool dragging_ = false;
  int stepOrigin_ = 0;
  std::optional<families::FrameSlider> focused_;
  FrameReadMarks readMarks_;
};

}  // namespace otpix::editor
