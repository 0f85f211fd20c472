#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Transcript.h"
#include "editor/ConfigurationEditor.h"

namespace otpix::cli {

// Applies a selection to the editor step by step, as a user would in the window: a fuse string
// typed into the box and set, a configuration file loaded, a drop-down set to a caption. settle
// runs before every step and after the last (pending timers fire, the window calms down).
// Returns the problem that stopped it (the step is named), empty when every step was applied; a
// file refused that way takes back its "loaded" line from the transcript.
[[nodiscard]] std::string ApplySelection(editor::ConfigurationEditor& editor,
                                         const std::vector<SelectionStep>& steps,
                                         const std::string& deviceId, Transcript& transcript,
                                         const std::function<void()>& settle);

// The device ID the first configuration file among the steps records; none without such a file
// or when it cannot be read.
[[nodiscard]] std::optional<std::string> RecordedDeviceId(const std::vector<SelectionStep>& steps);

}  // namespace otpix::cli
