/*
 * Keeps a special-frame chip's option frame and the option model in step. User choices go through
 * the ComboBox handlers, which move sliders to the zero points of the scale in force and write
 * captions into panel rows through SetComboIndex. Sync works the other way: it reads the panel's
 * shown captions and patterns back under syncing_, which holds back most writes. updating_ is held
 * while the frame itself moves sliders. t04_ and proxLevel_ choose each slider's scale, so they
 * must be set before any zero point is looked up.
 */
#include "editor/SpecialFrame.h"

#include <algorithm>
#include <string>
#include <utility>

namespace otpix::editor {
namespace {

// Sets a flag for the length of a scope.
class FlagScope {
 public:
  // Sets the flag on entry and clears it on leaving, whatever it held before.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// Positions are set in a second loop because ZeroPoint finds the slider's scale through Find over
// sliders_. Each slider points into data_, which must outlive the frame.
SpecialFrame::SpecialFrame(const families::FrameData& data, OptionModel& model)
    : data_(data), model_(model) {
  for (const families::SliderData& slider : data_.sliders) sliders_.push_back({&slider, 0});
  for (Slider& slider : sliders_) slider.position = ZeroPoint(slider).position;
}

void SpecialFrame::Populate() {
  outputModes_.clear();
  // The output mode entries are the item's own option titles. With no such item the list stays
  // empty and ComboBox2Change does nothing.
  if (const std::optional<int> k = ItemIndex(data_.outputMode)) {
    const auto& titles = model_.Definition().List[static_cast<std::size_t>(*k)].OptionTitles;
    outputModes_.assign(titles.begin(), titles.end());
  }
  outputMode_ = 0;
  description_ = data_.firstDescription;
}

void SpecialFrame::SetDefaults() {
  t04_ = families::kT04Low;
  outputMode_ = 0;
  proxLevel_ = 0;
  sensitivity_ = 0;
  // The handlers run in data_'s order, and each writes its captions through the model.
  for (const families::FrameHandler handler : data_.defaultsRun) Run(handler);
  readMarks_ = {};
}

void SpecialFrame::ResetToDefaults() {
  sensitivity_ = 0;
  t04_ = families::kT04Low;
  ComboBox4Change();
  outputMode_ = 0;
  description_ = data_.firstDescription;
  proxLevel_ = 0;
  // The reset has put every item at its default already; the sliders only follow. Moving them
  // without the update flag would step them from a stale origin onto another point.
  const FlagScope updating(updating_);
  MoveToZeroPoints(families::ScaleChoice::ProxLevel);
}

void SpecialFrame::Sync() {
  // While syncing_ holds, the handlers take their state from the panel and skip the writes that
  // would feed it back; ComboBox3Change does nothing at all.
  const FlagScope syncing(syncing_);
  // A caption that matches no entry leaves the frame's value as it was.
  if (auto entry = EntryShowing(families::kSensitivityEntries, ShownCaption(data_.sensitivity))) {
    sensitivity_ = *entry;
  }
  ComboBox4Change();
  if (auto entry = EntryShowing(outputModes_, ShownCaption(data_.outputMode))) {
    outputMode_ = *entry;
  }
  ComboBox2Change();
  if (auto entry = EntryShowing(families::kProxLevelEntries, ShownCaption(data_.proxLevel))) {
    proxLevel_ = *entry;
  }
  ComboBox3Change();
  // Each slider goes to the point of its item's shown pattern in the scale in force.
  const auto& list = model_.Definition().List;
  const auto& rows = model_.Panel().rows;
  for (Slider& slider : sliders_) {
    const std::optional<int> k = ItemIndex(slider.data->item);
    if (!k || static_cast<std::size_t>(*k) >= rows.size()) continue;
    const int shown = rows[static_cast<std::size_t>(*k)].shown;
    const auto& patterns = list[static_cast<std::size_t>(*k)].OptionData;
    if (shown < 0 || static_cast<std::size_t>(shown) >= patterns.size()) continue;
    // When several points share the pattern, the last one wins. A slider whose item shows no
    // choice keeps its position.
    for (const families::ScalePoint& point : ScaleIn(slider).points) {
      if (point.pattern == patterns[static_cast<std::size_t>(shown)]) {
        SetPosition(slider, point.position);
      }
    }
  }
}

void SpecialFrame::ChooseSensitivity(int entry) {
  // Out-of-range entries are clamped, so 5 gives 1 and -1 gives 0, because the value later indexes
  // kSensitivityEntries.
  sensitivity_ = std::clamp(entry, 0, 1);
  ComboBox4Change();
}

void SpecialFrame::ChooseOutputMode(int entry) {
  // Unlike the other choices, an out-of-range entry is ignored rather than clamped.
  if (entry < 0 || static_cast<std::size_t>(entry) >= outputModes_.size()) return;
  outputMode_ = entry;
  ComboBox2Change();
}

void SpecialFrame::ChooseProxLevel(int entry) {
  proxLevel_ = std::clamp(entry, 0, 1);
  ComboBox3Change();
}

void SpecialFrame::ChooseT04(int entry) {
  if (!data_.hasT04) return;
  t04_ = std::clamp(entry, 0, 1);
  ComboBox1Change();
}

void SpecialFrame::Run(families::FrameHandler handler) {
  switch (handler) {
    case families::FrameHandler::Sensitivity:
      ComboBox4Change();
      break;
    case families::FrameHandler::OutputMode:
      ComboBox2Change();
      break;
    case families::FrameHandler::ProxLevel:
      ComboBox3Change();
      break;
    case families::FrameHandler::T04:
      ComboBox1Change();
      break;
  }
}

// "External" puts the sliders on their all-zero points and writes those choices, also while
// the frame follows a typed fuse string: with an external sensitivity the internal fields are 0.
void SpecialFrame::ComboBox4Change() {
  // t04_ goes low before the zero points are looked up, because the T04 scale in force decides
  // which point is zero. The updating scope closes before the direct writes, so those run with
  // updating_ false.
  if (!Internal()) {
    {
      const FlagScope updating(updating_);
      if (data_.hasT04) t04_ = families::kT04Low;
      for (Slider& slider : sliders_) SetPosition(slider, ZeroPoint(slider).position);
      for (Slider& slider : sliders_) {
        if (slider.data->writesWhileUpdating) SliderChange(slider);
      }
    }
    for (const Slider& slider : sliders_) {
      if (!slider.data->writesWhileUpdating) Write(slider.data->item, ZeroPoint(slider).caption);
    }
  }
  if (!syncing_)
    Write(data_.sensitivity, families::kSensitivityEntries[static_cast<std::size_t>(sensitivity_)]);
}

void SpecialFrame::ComboBox2Change() {
  if (outputMode_ < 0 || static_cast<std::size_t>(outputMode_) >= outputModes_.size()) return;
  const std::string& caption = outputModes_[static_cast<std::size_t>(outputMode_)];
  if (!syncing_) Write(data_.outputMode, caption);
  // description_ takes the text of the last matching caption and keeps its old value when no
  // caption matches.
  for (const families::OutputModeText& text : data_.descriptions) {
    if (text.caption == caption) description_ = text.description;
  }
}

void SpecialFrame::ComboBox3Change() {
  // A new proxLevel_ means a new scale, so its sliders return to that scale's zero point and write
  // its caption before the prox level caption is written.
  if (syncing_) return;
  const FlagScope updating(updating_);
  MoveToZeroPoints(families::ScaleChoice::ProxLevel);
  WriteZeroChoices(families::ScaleChoice::ProxLevel);
  Write(data_.proxLevel, families::kProxLevelEntries[static_cast<std::size_t>(proxLevel_)]);
}

// Either T04 choice puts CH [8] on its "High" point.
void SpecialFrame::ComboBox1Change() {
  const FlagScope updating(updating_);
  MoveToZeroPoints(families::ScaleChoice::T04);
  // While syncing, the sliders still move onto the new scale, but no caption is written.
  if (!syncing_) WriteZeroChoices(families::ScaleChoice::T04);
}

void SpecialFrame::MoveToZeroPoints(families::ScaleChoice choice) {
  for (Slider& slider : sliders_) {
    if (slider.data->scaleChoice == choice) SetPosition(slider, ZeroPoint(slider).position);
  }
}

void SpecialFrame::WriteZeroChoices(families::ScaleChoice choice) {
  for (const Slider& slider : sliders_) {
    if (slider.data->scaleChoice == choice) Write(slider.data->item, ZeroPoint(slider).caption);
  }
}

int SpecialFrame::Position(families::FrameSlider slider) const {
  const Slider* found = Find(slider);
  return found == nullptr ? 0 : found->position;
}

bool SpecialFrame::SliderEnabled(families::FrameSlider slider) const {
  return Has(slider) && Internal();
}

int SpecialFrame::ScaleOf(families::FrameSlider slider) const {
  const Slider* found = Find(slider);
  if (found == nullptr) return 0;
  // The value indexes the slider's scales, e.g. proxLevel_ 1 selects scales[1]; a Single scale
  // always uses scales[0].
  switch (found->data->scaleChoice) {
    case families::ScaleChoice::T04:
      return t04_;
    case families::ScaleChoice::ProxLevel:
      return proxLevel_;
    case families::ScaleChoice::Single:
      break;
  }
  return 0;
}

FrameColour SpecialFrame::LetterColour(families::FrameSlider slider, int scale) const {
  // Letters are shown in window text only for the scale in force while Internal() holds; all other
  // letters are silver.
  return Internal() && scale == ScaleOf(slider) ? FrameColour::WindowText : FrameColour::Silver;
}

const SpecialFrame::Slider* SpecialFrame::Find(families::FrameSlider slider) const {
  const auto found =
      std::ranges::find(sliders_, slider, [](const Slider& s) { return s.data->id; });
  return found == sliders_.end() ? nullptr : &*found;
}

SpecialFrame::Slider* SpecialFrame::Find(families::FrameSlider slider) {
  return const_cast<Slider*>(std::as_const(*this).Find(slider));
}

const families::SliderScale& SpecialFrame::ScaleIn(const Slider& slider) const {
  // The slider's data must hold a scale for every value ScaleOf can return.
  return slider.data->scales[static_cast<std::size_t>(ScaleOf(slider.data->id))];
}

// Every scale has a point for the item's all-zero choice: the default and the "External" value.
const families::ScalePoint& SpecialFrame::ZeroPoint(const Slider& slider) const {
  const auto& points = ScaleIn(slider).points;
  const auto zero = std::ranges::find_if(points, [](const families::ScalePoint& point) {
    return point.pattern.find('1') == std::string_view::npos;
  });
  // A scale with no all-zero pattern falls back to its first point, so every scale needs at least
  // one point.
  return zero == points.end() ? points.front() : *zero;
}

std::optional<int> SpecialFrame::ItemIndex(families::FieldRange range) const {
  const auto& list = model_.Definition().List;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k].FromFuse == range.fromFuse && list[k].ToFuse == range.toFuse) {
      return static_cast<int>(k);
    }
  }
  return std::nullopt;  // a definition without the field: the frame leaves it alone
}

std::string SpecialFrame::ShownCaption(families::FieldRange range) const {
  const std::optional<int> k = ItemIndex(range);
  const auto& rows = model_.Panel().rows;
  if (!k || static_cast<std::size_t>(*k) >= rows.size()) return {};
  return rows[static_cast<std::size_t>(*k)].ShownCaption();
}

void SpecialFrame::Write(families::FieldRange range, std::string_view caption) {
  if (const std::optional<int> k = ItemIndex(range)) {
    // SetComboIndex runs a selection pass whenever the shown choice changes, so each write can
    // re-parse blocks and rebuild the panel rows.
    static_cast<void>(model_.SetComboIndex(*k, caption));  // a missing caption changes nothing
  }
}

template <typename Entries>
std::optional<int> SpecialFrame::EntryShowing(const Entries& entries, const std::string& caption) {
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    if (entries[i] == caption) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace otpix::editor
