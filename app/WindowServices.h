#pragma once

#include "app/ModelGate.h"
#include "app/WindowClock.h"
#include "app/WindowDialogs.h"

namespace otpix::app {

// What the main window is given: its clock, the gate that keeps the model to one call at a time,
// and its modal dialogs. All outlive the window.
struct WindowServices {
  WindowClock& clock;
  ModelGate& gate;
  WindowDialogs& dialogs;
};

}  // namespace otpix::app
