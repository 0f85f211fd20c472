#pragma once

#include <string>

#include "families/ChipButtons.h"
#include "workflows/SelectionSearchBox.h"

namespace otpix::workflows {

// What the selection window keeps between its showings, apart from any toolkit: the channel
// group in front, whether the chips can be chosen, the search box and the last choice. The
// window is created once, so showing it again brings back the last group, search text and choice.
class SelectionWindowState {
 public:
  [[nodiscard]] families::ChipGroup Group() const { return group_; }
  void ClickGroup(families::ChipGroup group) { group_ = group; }

  // The tool state enables or disables every chip button (but "420SAA" and the development
  // KSC424) and the search box together; the group buttons, Exit and the menu stay usable.
  void EnableICs() { chipsEnabled_ = true; }
  void DisableICs() { chipsEnabled_ = false; }
  [[nodiscard]] bool SearchBoxEnabled() const { return chipsEnabled_; }
  [[nodiscard]] bool ButtonEnabled(const families::ChipButton& button) const {
    return !button.switchedWithTool || chipsEnabled_;
  }

  [[nodiscard]] SelectionSearchBox& SearchBox() { return searchBox_; }
  [[nodiscard]] const SelectionSearchBox& SearchBox() const { return searchBox_; }

  // A chip button clicked, or reached through the search box: an enabled button's device name
  // becomes the choice the main window reads (true); a disabled or missing one does nothing.
  [[nodiscard]] bool Choose(const families::ChipButton* button);
  [[nodiscard]] const std::string& SelectedFileName() const { return selectedFileName_; }

 private:
  families::ChipGroup group_ = families::ChipGroup::OneChannel;
  bool chipsEnabled_ = false;
  SelectionSearchBox searchBox_;
  std::string selectedFileName_;
};

}  // namespace otpix::workflows
