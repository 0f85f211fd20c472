/*
 * Accepts a choice only for an existing, enabled button, then closes the search list.
 */
#include "workflows/SelectionWindowState.h"

namespace otpix::workflows {

bool SelectionWindowState::Choose(const families::ChipButton* button) {
  if (button == nullptr || !ButtonEnabled(*button)) return false;
  selectedFileName_ = button->device;
  searchBox_.CloseList();
  return true;
}

}  // namespace otpix::workflows
