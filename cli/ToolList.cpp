/*
 * Turns the session's tool summaries into the "tools" listing, with one row per tool in the order
 * Tools returns them. The status is always done, even when no tool is listed.
 */
#include "cli/ToolList.h"

namespace otpix::cli {

CommandResult ListTools(session::ToolSession& session) {
  CommandResult result;
  result.exitStatus = kExitDone;
  result.listingName = "tools";
  for (const session::ToolSummary& tool : session.Tools()) {
    result.listing.push_back({{"index", std::to_string(tool.index)},
                              {"model", tool.model},
                              {"serial", tool.serial},
                              {"firmware", tool.firmware},
                              {"status", tool.status}});
  }
  return result;
}

}  // namespace otpix::cli
