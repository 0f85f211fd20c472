/*
 * Maps a typed chip name to a device name, first through the selection's name table (matched in
 * upper case), then through the window's chip buttons. It also builds program's refusal when the
 * selection ended on another chip.
 */
#include "cli/NamedChip.h"

#include "base/Text.h"
#include "families/ChipButtons.h"
#include "families/FamilyTable.h"

namespace otpix::cli {

std::string NamedChip(std::string_view typed) {
  const std::string upper = base::ToUpper(typed);
  for (const families::SelectionNameRow& line : families::SelectionNameRows()) {
    if (line.pattern == upper) return upper;
  }
  const families::ChipButton* button = families::FindChipButton(typed);
  return button != nullptr ? std::string(button->device) : std::string();
}

std::string WindowDevice(std::string_view typed) {
  const families::ChipButton* button = families::FindChipButton(typed);
  // Unlike NamedChip, the button comes first here: a name with both a table line and a button
  // gives the button's device.
  return button != nullptr ? std::string(button->device) : NamedChip(typed);
}

std::string OtherChipRefusal(std::string_view typed, std::string_view selectedBy,
                             std::string_view shownAs, const Answers& answers) {
  const std::string named = NamedChip(typed);
  if (base::EqualIgnoringCase(named, selectedBy) || answers.Accepts(editor::QuestionKind::Switch)) {
    return {};
  }
  const std::string asNamed =
      base::EqualIgnoringCase(named, typed) ? " named" : " that " + std::string(typed) + " selects";
  return "the chip in the tool is the " + std::string(shownAs) + ", not the " + named + asNamed +
         ": nothing was burned (--answer switch=yes programs the chip found)";
}

}  // namespace otpix::cli
