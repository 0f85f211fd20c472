/*
 * Builds the services of a program without an event loop. The backend's time kind chooses the
 * clock, the timer runs on that clock, and work queued for the main thread runs only when
 * RunPending is called.
 */
#include "session/Headless.h"

#include "base/ManualClock.h"
#include "platform/SteadyClock.h"
#include "session/MachineBackend.h"

namespace otpix::session {
namespace {

std::unique_ptr<base::Clock> ClockFor(TimeKind time) {
  // Simulated time gets a manual clock that moves only when the program waits; real time gets a
  // steady clock.
  if (time == TimeKind::Simulated) return std::make_unique<base::ManualClock>();
  return std::make_unique<platform::SteadyClock>();
}

}  // namespace

Headless::Headless(TimeKind time) : Headless(ClockFor(time)) {}

Headless::Headless(std::unique_ptr<base::Clock> clock)
    : clock_(std::move(clock)), timer_(*clock_), environment_(MachineEnvironment()) {}

void Headless::RunPending() {
  static_cast<void>(dispatcher_.RunPending());  // how many ran does not matter
}

}  // namespace otpix::session
