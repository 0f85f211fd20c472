#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/ManualClock.h"
#include "base/QueueDispatcher.h"
#include "drivers/DeviceInstances.h"
#include "sim/SimBench.h"
#include "tests/drivers/TamperingHid.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"

namespace otpix::drivers::test {

// One main-window instance with a chip it serves and what the program workflow burns into it.
struct TSimulatedInstance {
  DeviceInstance instance;
  const char* chip;                       // chip name of the simulator's setup string
  std::optional<std::uint16_t> version;   // the chip's version word; none: the family has none
  std::optional<std::uint8_t> entryTime;  // the component's timed entry, where the family uses it
  bool ramEntry;                          // entered by downloading the RAM program (KSC620/630)
  std::vector<std::uint8_t> burn;         // bank values to burn, bank 0 first
  TBurnValues burnValues;                 // the program workflow's burn values
};

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const TSimulatedInstance& c, std::ostream* os) {
  *os << c.chip;
}

// One row per instance, in the order of DeviceInstance.
const std::vector<TSimulatedInstance>& SimulatedInstances();

// A simulated bench (setup string of the simulator) with the main window's device instances
// bound to its tools, optionally seen through a controller that changes replies.
class SimulatedBench {
 public:
  explicit SimulatedBench(const std::string& setup, ReplyTamper tamper = {});
  ~SimulatedBench();

  // False with the reason in Error() when the setup string was refused.
  [[nodiscard]] bool Ready() const { return bench_ != nullptr; }
  [[nodiscard]] const std::string& Error() const { return error_; }

  // Set-up of the instance's component, then its test-mode entry.
  toollink::ToolResult SetupCT(const TSimulatedInstance& instance);
  toollink::ToolResult EnterTestMode(const TSimulatedInstance& instance);
  // The KSC620/KSC630 entry after set-up: the RAM program block downloaded into the chip, which
  // then runs it and is in test mode. (The program's own routine adds the chip's reset and
  // configuration writes around the download.)
  toollink::ToolResult EnterRamTestMode();

  base::ManualClock clock;
  base::QueueDispatcher dispatcher;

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
