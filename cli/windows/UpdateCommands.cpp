#include "cli/Commands.h"

namespace otpix::cli {

// The download side of web updates (HTTPS, zip archives, digests) is built on Linux only so far.
CommandResult RunUpdatesCommand(RunContext&) {
  return BadInput("web updates are not available on Windows");
}

}  // namespace otpix::cli
