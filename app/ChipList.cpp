/*
 * Turns the chip button table into chooser entries in table order. It skips buttons not marked
 * shown and adds the "Chip" prefix to each picture name.
 */
#include "app/ChipList.h"

#include "families/ChipButtons.h"

namespace otpix::app {

std::vector<ChipEntry> OfferedChips() {
  std::vector<ChipEntry> chips;
  for (const families::ChipButton& button : families::ChipButtons()) {
    if (!button.shown) continue;
    chips.push_back({std::string(button.name), std::string(button.device),
                     "Chip" + std::string(button.picture)});
  }
  return chips;
}

}  // namespace otpix::app
