/*
 * Returns the caption at the drop-down's shown index, or an empty string when that index is out of
 * range.
 */
#include "editor/OptionPanel.h"

namespace otpix::editor {

std::string PanelRow::ShownCaption() const {
  return shown >= 0 && static_cast<std::size_t>(shown) < captions.size()
             ? captions[static_cast<std::size_t>(shown)]
             : std::string();
}

}  // namespace otpix::editor
