#include <algorithm>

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

std::vector<OptionModel::Alternative> OptionModel::AlternativesFor(
    std::string_view range, int value, std::string_view heading, std::string& dependeeRange) const {
  const std::string block = definition_.ExtractBlock(heading);
  const std::vector<std::string_view> lines = devicedata::SplitLines(block);
  std::string marker = "#";
  marker += range;
  std::vector<Alternative> found;
  for (std::size_t i = 0; i < lines.size() && lines[i].find("End") == std::string_view::npos; ++i) {
    if (lines[i].find(marker) == std::string_view::npos) continue;
    const auto group = devicedata::GroupText(lines[i]);
    devicedata::StringList conditions =
        group ? devicedata::SplitAt(*group, '|') : devicedata::StringList{};
    if (!NamesValue(conditions, value, dependeeRange)) continue;
    found.push_back({ReadAlternative(lines, i + 1), std::move(conditions)});
  }
  return found;
}

void OptionModel::ApplyAlternative(std::string_view range, int value, std::string_view heading) {
  const auto target = devicedata::ReadRange(range);
  std::string dependeeRange;
  for (const Alternative& alternative : AlternativesFor(range, value, heading, dependeeRange)) {
    if (alternative.text.forcedIndex) FDependeeComboSet = true;
    // No item has the range when an earlier forced re-parse removed it: look on.
    if (target && ReplaceAlternative(alternative, *target, true)) return;
  }
  if (dependeeRange.empty()) return;  // no alternative names this range: nothing to force
  if (Parse(heading, dependeeRange + "=" + std::to_string(value))) RebuildPanel(false);
}

// A parse gives the ancestors' items as they were, enabled, and new items the alternatives of
// value 0. Every dependee's alternatives are put back for its selected choice, so what the panel
// offers and greys out never depends on the order of the steps that led to it. Nothing is forced
// here: the dependees did not change.
void OptionModel::ReapplyAlternatives() {
  auto& list = definition_.List;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const devicedata::TItem& item = list[k];
    const auto selected = static_cast<std::size_t>(item.Selected);
    if (item.Dependee.empty() || selected >= item.OptionData.size()) continue;
    const int value = devicedata::ReadDecimal(item.OptionData[selected]).value_or(0);
    for (const std::string& range : item.Dependee) {
      const auto target = devicedata::ReadRange(range);
      std::string unused;
      for (const Alternative& alternative : AlternativesFor(range, value, item.Heading, unused)) {
        if (target && ReplaceAlternative(alternative, *target, false)) break;
      }
    }
  }
}

bool OptionModel::ReplaceAlternative(const Alternative& alternative,
                                     const devicedata::BitRange& target, bool changed) {
  auto& list = definition_.List;
  for (std::size_t k = 0; k < list.size(); ++k) {
    devicedata::TItem& item = list[k];
    if (item.FromFuse != target.FromFuse || item.ToFuse != target.ToFuse) continue;
    const AlternativeText& text = alternative.text;
    item.Title = text.title;
    item.OptionTitles = text.optionTitles;
    item.OptionData = text.optionData;
    item.OptionGoto = text.optionGoto;
    item.Dependant = alternative.conditions;
    item.Enabled = text.enabled;
    // A changed dependee shows the alternative's forced choice; an unchanged one keeps its own.
    // Where the alternative has fewer choices, its last one stands in, as the pass would read a
    // drop-down that shows nothing.
    const int last = static_cast<int>(item.OptionTitles.size()) - 1;
    const int shown = changed && text.forcedIndex
                          ? *text.forcedIndex
                          : std::min(item.Enabled ? item.Selected : 0, last);
    if (!changed) item.Selected = shown;
    if (k < panel_.rows.size()) {
      PanelRow& row = panel_.rows[k];
      row.title = item.Title;
      row.captions = item.OptionTitles;
      row.enabled = item.Enabled && panel_.labelsEnabled;  // a disabled panel stays disabled
      row.shown = shown;
    }
    return true;
  }
  return false;
}

}  // namespace otpix::editor
