#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "drivers/DeviceInstances.h"
#include "sim/SimBench.h"
#include "tests/drivers/TamperingHid.h"
#include "tests/support/FakeClock.h"
#include "tests/support/QueueDispatcher.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"

namespace otpix::drivers::test {

// A simulated bench (setup string of the simulator) with the main window's device instances
// bound to its tools, optionally seen through a controller that changes replies.
class SimulatedBench {
 public:
  explicit SimulatedBench(const std::string& setup, ReplyTamper tamper = {});
  ~SimulatedBench();

  // False with the reason in Error() when the setup string was refused.
  [[nodiscard]] bool Ready() const { return bench_ != nullptr; }
  [[nodiscard]] const std::string& Error() const { return error_; }

  // The KSC620/KSC630 entry: KSC610Device1's set-up, then the RAM program block downloaded
  // into the chip, which then runs it and is in test mode.
  [[nodiscard]] std::uint16_t EnterRamTestMode();

  testsupport::FakeClock clock;
  testsupport::QueueDispatcher dispatcher;

 private:
  std::string error_;
  // The tool list outlives the tool component that is bound to it.
  std::unique_ptr<sim::SimBench> bench_;
  std::unique_ptr<TamperingController> tampering_;
  std::unique_ptr<toollink::TKelvraDevList> list_;

 public:
  toollink::TKelvraHidTool tool{clock};
  TDeviceInstances instances{tool, clock};
};

}  // namespace otpix::drivers::test
