#pragma once

#include <string>
#include <vector>

#include "workflows/WorkflowUi.h"

namespace otpix::workflows {

// The chip's fuses as last read (the identity fuses of a selection or the whole chip) and the
// value boxes shown for them, one per option; empty when none are shown.
struct ChipReadout {
  std::string fuseBits;
  std::vector<ReadValueBox> values;
};

}  // namespace otpix::workflows
