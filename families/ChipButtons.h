#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace otpix::families {

// The four channel groups of the selection window, in the order of their toggle buttons.
enum class ChipGroup { OneChannel, TwoChannels, ThreeChannels, FourPlusChannels };

struct ChipGroupRow {
  ChipGroup group;
  std::string_view toggleCaption;  // the group's toggle button
  std::string_view boxCaption;     // the group box around its chip buttons
  std::string_view listingName;    // how the command line names the group
};

// A place in a group's grid of five columns, both counted from 1.
struct GridCell {
  int row;
  int column;
};

// One chip button of the selection window.
struct ChipButton {
  std::string_view name;    // the button's name, which the search box reaches; empty: none does
  std::string_view device;  // the device name a click passes on to the selection
  ChipGroup group;
  std::optional<GridCell> cell{};  // hidden development buttons have no place
  std::string_view caption{};      // shown under the picture; empty for hidden buttons
  std::string_view hintTitle{};    // the balloon hint's title; empty: no hint
  std::string_view picture{};      // normal picture; + "Hot" and + "Disabled" name the others
  bool shown = true;               // hidden buttons answer to their name only
  bool switchedWithTool = true;    // enabled and disabled with the search box by the tool state
  bool claimsButtonObj = false;    // the development KSC424 button marks itself as pressed
  std::string_view alias{};        // another name that reaches this button ("KSC528")
};

// The groups in toggle-button order.
[[nodiscard]] std::span<const ChipGroupRow> ChipGroups();
[[nodiscard]] const ChipGroupRow& ChipGroupOf(ChipGroup group);

// Every chip button: the shown ones and KSC630 by group and grid order, then the hidden ones.
[[nodiscard]] std::span<const ChipButton> ChipButtons();

// The button a name reaches (letter case ignored; an alias reaches its button); nullptr for a
// name without a button.
[[nodiscard]] const ChipButton* FindChipButton(std::string_view name);

// "Connect an " + hint title + " Device and click to open".
[[nodiscard]] std::string HintText(const ChipButton& button);

// The search box's entries, in the order the box lists them.
[[nodiscard]] std::span<const std::string_view> SearchBoxEntries();

}  // namespace otpix::families
