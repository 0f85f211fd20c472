#pragma once

#include "cli/CommandResult.h"
#include "workflows/Outcome.h"

namespace otpix::cli {

// The exit status of a workflow's outcome: by its kind alone, whatever the workflow said.
[[nodiscard]] inline int ExitStatusOf(const workflows::Outcome& outcome) {
  return outcome.IsDone() ? kExitDone : kExitFailed;
}

}  // namespace otpix::cli
