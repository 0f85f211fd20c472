#pragma once

#include "cli/CommandResult.h"
#include "session/ToolSession.h"

namespace otpix::cli {

// The configuration tools listed: index, model, serial number, firmware version and status.
[[nodiscard]] CommandResult ListTools(session::ToolSession& session);

}  // namespace otpix::cli
