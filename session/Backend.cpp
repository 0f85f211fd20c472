/*
 * Gives the real tools' lock place: the platform's tool-lock folder with an empty prefix, so lock
 * file names come from the serial number alone.
 */
#include "session/Backend.h"

#include "platform/ToolLock.h"

namespace otpix::session {

ToolLockPlace MachineToolLocks() {
  return {platform::ToolLockFolder(), {}};
}

}  // namespace otpix::session
