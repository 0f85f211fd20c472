#pragma once

#include <string>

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

// A chip the user can choose: the name shown, the device name the selection works with and
// the name of its picture.
struct ChipEntry {
  std::string name;
  std::string device;
  std::string picture;
};

}  // namespace otpix::app
