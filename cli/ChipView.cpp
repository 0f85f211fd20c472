/*
 * Fills a CommandResult with the selected chip as the editor shows it: its identity, the fuse
 * string, the special frame's control values and one OptionLine per panel row. Each row is paired
 * by index with the device definition's item list and with the read values.
 */
#include "cli/ChipView.h"

#include "cli/FrameInput.h"
#include "devicedata/AnsiText.h"

namespace otpix::cli {

using devicedata::AnsiToUtf8;

void ShowChip(CommandResult& result, editor::ConfigurationEditor& editor, const ChipIdentity& chip,
              const std::vector<workflows::ReadValueBox>& readValues) {
  result.showsChip = true;
  result.displayName = AnsiToUtf8(chip.displayName);
  result.deviceId = chip.deviceId;
  result.catalogueDeviceId = chip.catalogueDeviceId;
  result.nearestVersion = chip.nearestVersion;
  result.fuseString = editor.Box().Text();
  // The result is overwritten, not appended to, so repeated calls leave only the latest view.
  result.frame.clear();
  if (editor::SpecialFrame* frame = editor.Frame()) result.frame = FrameControlValues(*frame);
  const auto& rows = editor.Model().Panel().rows;
  const auto& items = editor.Model().Definition().List;
  result.options.clear();
  // Rows, items and read values are matched by position k. A row past the end of items gets no
  // fuse range or bits, and one past the end of readValues gets no read text.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const editor::PanelRow& row = rows[k];
    OptionLine line;
    line.title = AnsiToUtf8(row.title);
    line.caption = AnsiToUtf8(row.ShownCaption());
    for (const std::string& caption : row.captions) line.choices.push_back(AnsiToUtf8(caption));
    line.enabled = row.enabled;
    if (k < items.size()) {
      const devicedata::TItem& item = items[k];
      line.from = item.FromFuse;
      line.to = item.ToFuse;
      // shown is the index of the displayed choice. If it is negative or past OptionData, bits
      // stays unset.
      if (row.shown >= 0 && static_cast<std::size_t>(row.shown) < item.OptionData.size()) {
        line.bits = item.OptionData[static_cast<std::size_t>(row.shown)];
      }
    }
    if (k < readValues.size()) {
      line.read = AnsiToUtf8(readValues[k].text);
      line.differs = readValues[k].differs;
    }
    result.options.push_back(std::move(line));
  }
}

}  // namespace otpix::cli
