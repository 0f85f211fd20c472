#pragma once

#include "sim/SimulatedClock.h"

namespace otpix::testsupport {

// A clock that never waits: SleepFor and Advance move the time on at once, Now() reads it.
using FakeClock = sim::SimulatedClock;

}  // namespace otpix::testsupport
