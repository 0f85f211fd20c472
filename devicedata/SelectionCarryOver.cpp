#include "devicedata/SelectionCarryOver.h"

#include <algorithm>

namespace otpix::devicedata {

bool StructureDiffers(const std::vector<TItem>& items, const std::vector<TItem>& backup) {
  // A row that keeps its first caption but changes its title or other captions changed too: the
  // panel built for the old items would go on showing them.
  return !std::ranges::equal(items, backup, [](const TItem& a, const TItem& b) {
    return a.Title == b.Title && a.OptionTitles == b.OptionTitles;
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
