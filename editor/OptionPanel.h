#pragma once

#include <string>
#include <vector>

#include "devicedata/DefinitionTypes.h"

namespace otpix::editor {

// One row of the option panel: the item's label and drop-down as the window shows them. The
// rules read what the drop-down shows, which can differ from the item's Selected until a
// selection pass has run.
struct PanelRow {
  std::string title;
  devicedata::StringList captions;
  int shown = -1;       // index of the caption the drop-down shows; -1 for none
  bool enabled = true;  // the drop-down accepts a choice

  // The caption the drop-down shows; empty when it shows none.
  std::string ShownCaption() const;
};

// The option panel's state; a window only mirrors it.
struct OptionPanel {
  std::vector<PanelRow> rows;  // one per item of List, in list order
  bool labelsEnabled = true;   // false while a special-frame chip is in Simple mode
  bool silverLines = false;    // the lines of a special-frame chip in Simple mode
  bool advancedMode = false;  // special-frame chips: Advanced mode (the button reads "Simple Mode")
  bool starting = false;      // set by every rebuild, cleared when the device selection completes
};

}  // namespace otpix::editor
