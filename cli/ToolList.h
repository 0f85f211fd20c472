#pragma once

#include "cli/CommandResult.h"
#include "cli/ToolSession.h"

namespace otpix::cli {

// The configuration tools listed: index, model, serial number, firmware version and status.
[[nodiscard]] CommandResult ListTools(ToolSession& session);

}  // namespace otpix::cli
