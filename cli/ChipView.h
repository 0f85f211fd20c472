#pragma once

#include <string>
#include <vector>

#include "cli/CommandResult.h"
#include "editor/ConfigurationEditor.h"
#include "workflows/WorkflowUi.h"

namespace otpix::cli {

// Puts the selected chip into the result: its names, the fuse string and one line per option
// row as the panel shows it, with the chip's values beside them when a read has shown some.
void ShowChip(CommandResult& result, editor::ConfigurationEditor& editor,
              const std::string& displayName, const std::string& deviceId,
              const std::vector<workflows::ReadValueBox>& readValues);

}  // namespace otpix::cli
