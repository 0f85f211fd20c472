#include "devicedata/DefinitionSyntax.h"
#include "editor/FamilyChoice.h"
#include "editor/OptionModel.h"

namespace otpix::editor {

void OptionModel::RebuildPanel(bool runSelectionPass) {
  if (definition_.FUpdateRequired) BuildRows();
  ShowSelections();
  if (FollowMainBlockJumps()) {
    BuildRows();
    ShowSelections();
  }
  if (runSelectionPass) SelectionPass();
}

// One row per item; a special-frame chip starts in Simple mode with the whole panel disabled.
void OptionModel::BuildRows() {
  const bool plain = families::FamilyRowOf(family_.family).specialFrame == nullptr;
  panel_.rows.clear();
  for (const devicedata::TItem& item : definition_.List) {
    panel_.rows.push_back({item.Title, item.OptionTitles, -1, plain && item.Enabled});
  }
  panel_.labelsEnabled = plain;
  panel_.silverLines = !plain;
  panel_.advancedMode = false;
  panel_.starting = true;
  events_.PanelRebuilt();
}

void OptionModel::ShowSelections() {
  const std::size_t count = std::min(panel_.rows.size(), definition_.List.size());
  for (std::size_t k = 0; k < count; ++k) panel_.rows[k].shown = definition_.List[k].Selected;
}

// Jumps of all-zero choices were followed by the parse; a main-block item whose selected choice
// jumps with a non-zero pattern brings in its sub-block here. True when the structure changed.
bool OptionModel::FollowMainBlockJumps() {
  bool structureChanged = false;
  for (std::size_t k = 0; k < definition_.List.size(); ++k) {
    const devicedata::TItem& item = definition_.List[k];
    const auto selected = static_cast<std::size_t>(item.Selected);
    if (item.Heading != definition_.FMainHeading || item.Selected < 0 ||
        selected >= item.OptionGoto.size() || item.OptionGoto[selected].empty() ||
        devicedata::ReadDecimal(item.OptionData[selected]).value_or(0) == 0) {
      continue;
    }
    if (ParseJump(item.OptionGoto[selected]) && definition_.FUpdateRequired) {
      structureChanged = true;
    }
  }
  return structureChanged;
}

void OptionModel::Reset() {
  if (busy || definition_.FMainHeading.empty()) return;  // busy, or no definition loaded
  definition_.FResetParse = true;
  const bool parsed = Parse(definition_.FMainHeading);
  definition_.FResetParse = false;
  if (!parsed) return;
  RebuildPanel(true);
  if (families::FamilyRowOf(family_.family).specialFrame != nullptr) {
    panel_.advancedMode = false;
    events_.SpecialFrameDefaults();
  }
}

}  // namespace otpix::editor
