#include "devicedata/SelectionCarryOver.h"

#include <algorithm>
#include <string_view>

namespace otpix::devicedata {

namespace {

std::string_view FirstCaption(const TItem& item) {
  return item.OptionTitles.empty() ? std::string_view() : item.OptionTitles.front();
}

}  // namespace

bool StructureDiffers(const std::vector<TItem>& items, const std::vector<TItem>& backup) {
  if (items.size() != backup.size()) return true;
  return !std::ranges::equal(items, backup, [](const TItem& a, const TItem& b) {
    return FirstCaption(a) == FirstCaption(b);
  });
}

void CarrySelections(std::vector<TItem>& items, const std::vector<TItem>& backup) {
  const auto common = std::min(items.size(), backup.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int selected = backup[i].Selected;
    if (selected >= 0 && selected < static_cast<int>(items[i].OptionTitles.size())) {
      items[i].Selected = selected;
    }
  }
}

void CarryAncestorItems(const std::vector<TItem>& backup, const std::vector<std::string>& ancestors,
                        std::vector<TItem>& items) {
  for (const auto& ancestor : ancestors) {
    for (const auto& item : backup) {
      if (item.Heading != ancestor) continue;
      items.push_back(item);
      items.back().Enabled = true;
    }
  }
}

}  // namespace otpix::devicedata
