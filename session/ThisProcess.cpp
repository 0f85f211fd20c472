#include "session/ThisProcess.h"

#include "platform/ProcessEnvironment.h"

namespace otpix::session {

const base::Environment& ThisProcess() {
  static const platform::ProcessEnvironment environment;
  return environment;
}

}  // namespace otpix::session
