#pragma once

#include "cli/Cli.h"
#include "cli/Commands.h"

namespace otpix::cli {

// program on several tools at once (--each-tool, or --tool given more than once): each tool in
// its own session and model on its own thread, holding its lock; questions are answered only by
// --yes, --no and --answer, never on the terminal. Prints one block per tool, each line prefixed
// by the tool's serial (--json: one document with a tools array), then which tools failed;
// returns 0 only when every tool succeeded.
[[nodiscard]] int RunEachTool(const Invocation& invocation, base::AppendOnlyFile* log,
                              Streams streams);

}  // namespace otpix::cli
