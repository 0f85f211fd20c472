#pragma once

#include "base/Environment.h"

namespace otpix::session {

// The environment of this process: its data folder, executable and machine settings file.
[[nodiscard]] const base::Environment& ThisProcess();

}  // namespace otpix::session
