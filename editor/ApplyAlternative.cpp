#include "devicedata/DefinitionSyntax.h"
#include "devicedata/TextLines.h"
#include "editor/AlternativeText.h"
#include "editor/OptionModel.h"

namespace otpix::editor {
namespace {

// True when one of the conditions names value. The first condition's range is kept in
// dependeeRange for a forced re-parse.
bool NamesValue(const devicedata::StringList& conditions, int value, std::string& dependeeRange) {
  for (const std::string& condition : conditions) {
    const auto parts = devicedata::SplitCondition(condition);
    if (!parts) continue;
    if (dependeeRange.empty()) dependeeRange = parts->range;
    if (devicedata::ReadDecimal(parts->value) == value) return true;
  }
  return false;
}

}  // namespace

void OptionModel::ApplyAlternative(std::string_view range, int value, std::string_view heading) {
  const std::string block = definition_.ExtractBlock(heading);
  const std::vector<std::string_view> lines = devicedata::SplitLines(block);
  const auto target = devicedata::ReadRange(range);
  std::string marker = "#";
  marker += range;
  std::string dependeeRange;
  for (std::size_t i = 0; i < lines.size() && lines[i].find("End") == std::string_view::npos; ++i) {
    if (lines[i].find(marker) == std::string_view::npos) continue;
    const auto group = devicedata::GroupText(lines[i]);
    const devicedata::StringList conditions =
        group ? devicedata::SplitAt(*group, '|') : devicedata::StringList{};
    if (!NamesValue(conditions, value, dependeeRange)) continue;
    const AlternativeText alternative = ReadAlternative(lines, i + 1);
    if (alternative.forcedIndex) FDependeeComboSet = true;
    // No item has the range when an earlier forced re-parse removed it: look on.
    if (target && ReplaceAlternative(alternative, target->FromFuse, target->ToFuse, conditions)) {
      return;
    }
  }
  if (dependeeRange.empty()) return;  // no alternative names this range: nothing to force
  if (Parse(heading, dependeeRange + "=" + std::to_string(value))) RebuildPanel(false);
}

bool OptionModel::ReplaceAlternative(const AlternativeText& alternative, int fromFuse, int toFuse,
                                     const devicedata::StringList& conditions) {
  auto& list = definition_.List;
  for (std::size_t k = 0; k < list.size(); ++k) {
    devicedata::TItem& item = list[k];
    if (item.FromFuse != fromFuse || item.ToFuse != toFuse) continue;
    item.Title = alternative.title;
    item.OptionTitles = alternative.optionTitles;
    item.OptionData = alternative.optionData;
    item.OptionGoto = alternative.optionGoto;
    item.Dependant = conditions;
    item.Enabled = alternative.enabled;
    if (k < panel_.rows.size()) {
      PanelRow& row = panel_.rows[k];
      row.title = item.Title;
      row.captions = item.OptionTitles;
      row.enabled = item.Enabled && panel_.labelsEnabled;  // a disabled panel stays disabled
      row.shown = alternative.forcedIndex.value_or(item.Enabled ? item.Selected : 0);
    }
    return true;
  }
  return false;
}

}  // namespace otpix::editor
