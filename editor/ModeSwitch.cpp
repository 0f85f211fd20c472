#include "editor/ModeSwitch.h"

#include <algorithm>

#include "devicedata/DefinitionSyntax.h"
#include "editor/FamilyChoice.h"
#include "editor/FuseBits.h"

namespace otpix::editor {
namespace {

const families::SpecialFrameRules* FrameOf(const OptionModel& model) {
  return families::FamilyRowOf(model.Family().family).specialFrame;
}

}  // namespace

void ModeSwitch::Toggle() {
  if (model_.Panel().advancedMode) {
    static_cast<void>(SwitchToSimple());  // a cancel keeps Advanced mode: nothing more to do
  } else {
    SwitchToAdvanced();
  }
}

const char* ModeSwitch::ButtonCaption() const {
  return model_.Panel().advancedMode ? "Simple Mode" : "Advanced Mode";
}

void ModeSwitch::SwitchToAdvanced() {
  if (FrameOf(model_) == nullptr || model_.Panel().advancedMode) return;
  model_.Panel().advancedMode = true;
  EnablePanel(true);
  events_.ModeSwitched(false);
}

bool ModeSwitch::SwitchToSimple() {
  // Already in Simple mode the frame's own choices sit in the advanced fields: nothing to reset.
  if (FrameOf(model_) == nullptr || !model_.Panel().advancedMode) return true;
  if (AdvancedFieldsChanged()) {
    const BoxAnswer answer = ui_.AskQuestion(
        QuestionKind::Mode, BoxIcon::Warning,
        "All changes made in the Advanced Mode section\nwill be reset to default if you continue.",
        BoxButtons::OkCancel);
    if (answer != BoxAnswer::Ok) return false;
    ResetLastNineFields();
  }
  model_.Panel().advancedMode = false;
  EnablePanel(false);
  events_.ModeSwitched(true);
  return true;
}

// An advanced field counts as changed when its drop-down shows a choice with a non-zero pattern.
bool ModeSwitch::AdvancedFieldsChanged() const {
  const auto& list = model_.Definition().List;
  const auto& rows = model_.Panel().rows;
  for (const families::FieldRange& field : FrameOf(model_)->advancedFields) {
    for (std::size_t k = 0; k < list.size() && k < rows.size(); ++k) {
      const devicedata::TItem& item = list[k];
      const int shown = rows[k].shown;
      if (item.FromFuse != field.fromFuse || item.ToFuse != field.toFuse || shown < 0 ||
          static_cast<std::size_t>(shown) >= item.OptionData.size()) {
        continue;
      }
      if (devicedata::ReadDecimal(item.OptionData[static_cast<std::size_t>(shown)]).value_or(0) !=
          0) {
        return true;
      }
    }
  }
  return false;
}

// The advanced fields are the last nine items of the special-frame definitions.
void ModeSwitch::ResetLastNineFields() {
  const auto& list = model_.Definition().List;
  auto& rows = model_.Panel().rows;
  const std::size_t count = std::min(list.size(), rows.size());
  for (std::size_t k = count - std::min<std::size_t>(count, 9); k < count; ++k) {
    if (const std::optional<int> zero = FirstAllZeroChoice(list[k])) rows[k].shown = *zero;
  }
  model_.SelectionPass();
}

void ModeSwitch::EnablePanel(bool enabled) {
  OptionPanel& panel = model_.Panel();
  panel.labelsEnabled = enabled;
  panel.silverLines = !enabled;
  for (PanelRow& row : panel.rows) row.enabled = enabled;
}

}  // namespace otpix::editor
