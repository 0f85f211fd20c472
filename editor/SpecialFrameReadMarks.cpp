/*
 * Fills the frame's read marks from a chip's fuse bits. For each of the three drop-downs it finds
 * the option the chip carries and compares its title with what the frame shows. For each left-hand
 * slider it finds the point whose pattern matches the chip's option, and colours the mark by
 * whether the slider sits there. ReadChoice turns an item and the bits into an option index, and
 * ShowReadMarks reads the frame's current entries, so the marks reflect the frame as it stands at
 * the call.
 */
#include "editor/FuseBits.h"
#include "editor/SpecialFrame.h"

// The "IC Data:" area of the frame: the chip's choices beside the frame's controls.
namespace otpix::editor {
namespace {

// The choice the chip carries, as the read value boxes show it: a greyed-out item shows its
// first choice.
std::optional<int> ReadChoice(const devicedata::TItem& item, std::string_view readBits) {
  // A disabled item yields index 0 without looking at the bits, or nothing when it has no titles.
  if (!item.Enabled) return item.OptionTitles.empty() ? std::nullopt : std::optional<int>(0);
  const std::optional<int> choice = FindOptionByValue(item, FieldValue(readBits, item));
  // A found index past the item's titles counts as no choice, so callers can index OptionTitles
  // with it directly.
  if (!choice || static_cast<std::size_t>(*choice) >= item.OptionTitles.size()) return std::nullopt;
  return choice;
}

}  // namespace

void SpecialFrame::ShowReadMarks(std::string_view readBits) {
  const auto& list = model_.Definition().List;
  const auto readItem = [&](families::FieldRange range) -> const devicedata::TItem* {
    const std::optional<int> k = ItemIndex(range);
    return k ? &list[static_cast<std::size_t>(*k)] : nullptr;
  };
  const auto readText = [&](families::FieldRange range, std::string_view shown) {
    FrameReadText text;
    if (const devicedata::TItem* item = readItem(range)) {
      if (const std::optional<int> choice = ReadChoice(*item, readBits)) {
        text.text = item->OptionTitles[static_cast<std::size_t>(*choice)];
      }
    }
    // With no item or no choice the text stays empty, so it differs from any non-empty shown
    // caption.
    text.differs = text.text != shown;
    return text;
  };
  readMarks_.shown = true;
  readMarks_.sensitivity = readText(
      data_.sensitivity, families::kSensitivityEntries[static_cast<std::size_t>(sensitivity_)]);
  readMarks_.outputMode =
      readText(data_.outputMode, static_cast<std::size_t>(outputMode_) < outputModes_.size()
                                     ? outputModes_[static_cast<std::size_t>(outputMode_)]
                                     : std::string());
  readMarks_.proxLevel =
      readText(data_.proxLevel, families::kProxLevelEntries[static_cast<std::size_t>(proxLevel_)]);

  // The Prox marks use the scale of the chip's own Prox Level Selection.
  const devicedata::TItem* proxItem = readItem(data_.proxLevel);
  // Scale 1 unless the item is missing, has no titles, or the read text equals its first title; an
  // empty read text therefore picks scale 1 when the first title is non-empty.
  const int readProxScale = proxItem != nullptr && !proxItem->OptionTitles.empty() &&
                                    readMarks_.proxLevel.text != proxItem->OptionTitles.front()
                                ? 1
                                : 0;
  readMarks_.marks.clear();
  for (const Slider& slider : sliders_) {
    FrameReadMark mark;
    mark.against = slider.data->id;
    mark.scale = slider.data->scaleChoice == families::ScaleChoice::ProxLevel
                     ? readProxScale
                     : ScaleOf(slider.data->id);
    const devicedata::TItem* item = readItem(slider.data->item);
    const std::optional<int> choice = item ? ReadChoice(*item, readBits) : std::nullopt;
    if (choice) {
      const std::string& pattern = item->OptionData[static_cast<std::size_t>(*choice)];
      for (const families::ScalePoint& point :
           slider.data->scales[static_cast<std::size_t>(mark.scale)].points) {
        // There is no break, so when several points share the pattern the last one wins; with no
        // match or no choice the position stays 0.
        if (point.pattern == pattern) mark.position = point.position;
      }
    }
    mark.colour = mark.position == slider.position ? FrameColour::Highlight : FrameColour::Red;
    readMarks_.marks.push_back(mark);
  }
}

}  // namespace otpix::editor
