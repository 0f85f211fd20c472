#pragma once

#include "base/Environment.h"

namespace otpix::session {

// The environment of this process: its data folder, executable and machine settings, as this system
// keeps them.
[[nodiscard]] const base::Environment& ThisProcess();

}  // namespace otpix::session
