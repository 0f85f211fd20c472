/*
 * Compares the editor's option panel with its model row by row and with the fuse bits the model
 * composes, and returns a message for the first mismatch it finds; FixedBit exempts bits that fall
 * in the definition's fixed ranges.
 */
#include "tests/support/ShownIsBurned.h"

namespace otpix::testsupport {
namespace {

std::string RowName(std::size_t k, const devicedata::TItem& item) {
  return "row " + std::to_string(k) + " '" + item.Title + "'";
}

}  // namespace

bool FixedBit(const devicedata::TExternalFuseRecord& fixed, int b) {
  for (std::size_t k = 0; k < fixed.FromFuse.size(); ++k) {
    // The ranges are inclusive and stored as strings parsed with std::stoi, which throws on text
    // that is not a number; a range from "4" to "7" covers bits 4 through 7.
    if (std::stoi(fixed.FromFuse[k]) <= b && b <= std::stoi(fixed.ToFuse[k])) return true;
  }
  return false;
}

std::optional<std::string> ShownIsBurnedProblem(editor::ConfigurationEditor& editor) {
  const editor::OptionModel& model = editor.Model();
  const auto& items = model.Definition().List;
  const auto& rows = model.Panel().rows;
  if (rows.size() != items.size()) {
    return "the panel has " + std::to_string(rows.size()) + " rows for " +
           std::to_string(items.size()) + " items";
  }
  const std::string bits = model.ComposeFuseBits();
  for (std::size_t k = 0; k < items.size(); ++k) {
    const devicedata::TItem& item = items[k];
    const editor::PanelRow& row = rows[k];
    if (row.title != item.Title || row.captions != item.OptionTitles) {
      return RowName(k, item) + " shows the title or captions of another item";
    }
    const auto selected = static_cast<std::size_t>(item.Selected);
    if (item.Selected < 0 || selected >= item.OptionData.size()) {
      return RowName(k, item) + " selects no choice";
    }
    // Of two equal captions the first counts: what the row shows is a caption.
    if (row.ShownCaption() != item.OptionTitles[selected]) {
      return RowName(k, item) + " shows '" + row.ShownCaption() + "' but '" +
             item.OptionTitles[selected] + "' is selected";
    }
    if (row.enabled && !item.Enabled) return RowName(k, item) + " takes a choice but is greyed out";
    // For a disabled item only the shown caption has to match; its bits are not compared.
    if (!item.Enabled) continue;
    const std::string& pattern = item.OptionData[selected];
    for (int b = item.FromFuse; b <= item.ToFuse; ++b) {
      // Bit 0 is the last character of the string: in a 16-character string, bit 3 is index 12.
      const char burned = bits[bits.size() - 1 - static_cast<std::size_t>(b)];
      // The pattern is indexed from its own lowest bit, FromFuse: with FromFuse 4, bit 5 is the
      // second-to-last character.
      const char shown = pattern[pattern.size() - 1 - static_cast<std::size_t>(b - item.FromFuse)];
      if (burned != shown && !FixedBit(model.Definition().FExternalFuse, b)) {
        return RowName(k, item) + " shows '" + item.OptionTitles[selected] + "' but bit " +
               std::to_string(b) + " is burned otherwise";
      }
    }
  }
  if (editor.Box().Text() != model.FuseString()) {
    return "the fuse string box shows " + editor.Box().Text() + " but the selection is " +
           model.FuseString();
  }
  return std::nullopt;
}

}  // namespace otpix::testsupport
