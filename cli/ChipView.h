#pragma once

#include <string>
#include <vector>

#include "cli/CommandResult.h"
#include "editor/ConfigurationEditor.h"
#include "workflows/WorkflowUi.h"

namespace otpix::cli {

// Which chip the result shows.
struct ChipIdentity {
  std::string displayName;        // as shown above the options
  std::string deviceId;           // the chip's
  std::string catalogueDeviceId;  // the catalogue row's in use
  bool nearestVersion = false;    // the chip's own ID has no row: the nearest version's is used
};

// Puts the selected chip into the result: its names and device IDs, the fuse string and one line
// per option row as the panel shows it, with the chip's values beside them when a read has shown
// some.
void ShowChip(CommandResult& result, editor::ConfigurationEditor& editor, const ChipIdentity& chip,
              const std::vector<workflows::ReadValueBox>& readValues);

}  // namespace otpix::cli
