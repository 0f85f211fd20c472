#include "editor/OptionModel.h"

#include <algorithm>

#include "devicedata/DefinitionSyntax.h"
#include "editor/FamilyChoice.h"
#include "editor/FuseBits.h"
#include "editor/FuseString.h"

namespace otpix::editor {
namespace {

// The first choice whose caption is the one the drop-down shows; the last choice when none is.
int ChoiceShownBy(const devicedata::TItem& item, const PanelRow& row) {
  const std::string caption = row.ShownCaption();
  for (std::size_t i = 0; i < item.OptionTitles.size(); ++i) {
    if (item.OptionTitles[i] == caption) return static_cast<int>(i);
  }
  return static_cast<int>(item.OptionTitles.size()) - 1;
}

}  // namespace

OptionModel::OptionModel(devicedata::TDeviceDefinition& definition, EditorUi& ui,
                         EditorEvents& events)
    : definition_(definition), ui_(ui), events_(events) {}

void OptionModel::SelectionPass() {
  // A SET line starts the pass over. The definition's load refused fields that depend on
  // themselves through others, so every restart settles one more dependant.
  std::size_t k = 0;
  while (k < definition_.List.size()) {
    const devicedata::TItem& item = definition_.List[k];
    if (k < panel_.rows.size() && !item.OptionTitles.empty()) {
      const int choice = ChoiceShownBy(item, panel_.rows[k]);
      // A dependant above the changed item that now shows another choice is read again too.
      if (choice != item.Selected && (ApplyChangedChoice(k, choice) || RowAboveChanged(k))) {
        k = 0;
        continue;
      }
    }
    ++k;
  }
  ApplyIirHaltRule();
  if (sink_) sink_(FuseString());
}

// Item k now shows another choice: its dependants take their alternatives and its jump is
// followed. True when a SET line wants the pass to start over.
bool OptionModel::ApplyChangedChoice(std::size_t k, int choice) {
  devicedata::TItem& item = definition_.List[k];
  const auto index = static_cast<std::size_t>(choice);
  item.Selected = choice;
  if (!item.Dependee.empty()) {
    FDependantChange = true;
    // The list may be parsed anew by the calls below: keep what they need.
    const devicedata::StringList dependees = item.Dependee;
    const std::string heading = item.Heading;
    const int value = devicedata::ReadDecimal(item.OptionData[index]).value_or(0);
    for (const std::string& range : dependees) ApplyAlternative(range, value, heading);
    if (FDependeeComboSet) {
      FDependeeComboSet = false;
      return true;
    }
  }
  if (k < definition_.List.size() && index < definition_.List[k].OptionGoto.size()) {
    const std::string& jump = definition_.List[k].OptionGoto[index];
    if (!jump.empty() && ParseJump(jump) && definition_.FUpdateRequired) RebuildPanel(true);
  }
  return false;
}

bool OptionModel::RowAboveChanged(std::size_t k) const {
  const std::size_t count = std::min({k, definition_.List.size(), panel_.rows.size()});
  for (std::size_t j = 0; j < count; ++j) {
    const devicedata::TItem& item = definition_.List[j];
    if (!item.OptionTitles.empty() && ChoiceShownBy(item, panel_.rows[j]) != item.Selected) {
      return true;
    }
  }
  return false;
}

void OptionModel::ChooseInDropDown(int row, int index) {
  if (row < 0 || static_cast<std::size_t>(row) >= panel_.rows.size()) return;
  panel_.rows[static_cast<std::size_t>(row)].shown = index;
  SelectionPass();
}

bool OptionModel::SetComboIndex(int row, std::string_view caption) {
  if (row < 0 || static_cast<std::size_t>(row) >= panel_.rows.size()) return false;
  PanelRow& panelRow = panel_.rows[static_cast<std::size_t>(row)];
  int first = -1;
  int last = -1;
  for (std::size_t i = 0; i < panelRow.captions.size(); ++i) {
    if (panelRow.captions[i] != caption) continue;
    if (first < 0) first = static_cast<int>(i);
    last = static_cast<int>(i);
  }
  if (first < 0) return false;
  if (panelRow.shown != first) {
    panelRow.shown = last;
    SelectionPass();
  }
  return true;
}

// KSC520 in Advanced mode: "Never Halt" disables the "IIR Halt Time" row above it.
void OptionModel::ApplyIirHaltRule() {
  const families::SpecialFrameRules* frame = families::FamilyRowOf(family_.family).specialFrame;
  if (frame == nullptr || !frame->iirHaltRule || !panel_.advancedMode || panel_.starting) return;
  for (std::size_t k = 1; k < panel_.rows.size(); ++k) {
    if (panel_.rows[k].title == "IIR Halt Selection" &&
        panel_.rows[k - 1].title == "IIR Halt Time") {
      panel_.rows[k - 1].enabled = panel_.rows[k].ShownCaption() != "Never Halt";
    }
  }
}

std::string OptionModel::ComposeFuseBits() const {
  return editor::ComposeFuseBits(definition_.List, definition_.FExternalFuse, family_.FKVR500);
}

std::string OptionModel::FuseString() const {
  return FormatFuseString(ComposeFuseBits(), definition_.FNrFuses, family_);
}

bool OptionModel::ParseJump(std::string_view reference) {
  std::string heading = "<";
  heading += reference;
  return Parse(heading);
}

bool OptionModel::Parse(std::string_view heading, std::string_view forcedCondition) {
  if (const auto error = definition_.ParseBlock(heading, forcedCondition)) {
    static_cast<void>(ui_.ShowMessageBox(BoxIcon::Error, error->Text(), BoxButtons::Ok));
    return false;  // the list is unchanged
  }
  ReapplyAlternatives();
  return true;
}

}  // namespace otpix::editor
