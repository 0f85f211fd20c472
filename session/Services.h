#pragma once

#include "base/Clock.h"
#include "base/Dispatcher.h"
#include "base/Environment.h"
#include "editor/Timer.h"

namespace otpix::session {

// What the front end hands to a session: a window passes its toolkit's, a program without an
// event loop passes Headless's. All outlive the session.
struct Services {
  base::Clock& clock;                    // every wait and deadline of the workflows and the tools
  base::Dispatcher& dispatcher;          // notices and input reports for the main thread
  editor::Timer& timer;                  // the fuse string entry's second run
  const base::Environment& environment;  // the settings folder and the machine settings
};

}  // namespace otpix::session
