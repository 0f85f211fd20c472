/*
 * Gives one process-wide environment, created on the first call from the machine backend and
 * shared by every caller until exit.
 */
#include "session/ThisProcess.h"

#include <memory>

#include "session/MachineBackend.h"

namespace otpix::session {

const base::Environment& ThisProcess() {
  static const std::unique_ptr<base::Environment> environment = MachineEnvironment();
  return *environment;
}

}  // namespace otpix::session
