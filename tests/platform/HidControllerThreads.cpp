// Several tools' threads on the real HID controller at once, as `otpix-cli program --each-tool`
// runs them: each makes its own controller, lists the devices and runs the device-change notices
// it posts. Run under helgrind, which reports every race, also inside the HID library.
#include <thread>
#include <vector>

#include "base/ManualClock.h"
#include "base/QueueDispatcher.h"
#include "platform/LinuxHidController.h"

int main() {
  // libudev makes its hash key once, under pthread_once, whose ordering helgrind does not see:
  // the main thread's listing makes it first, as otpix-cli lists the tools before their threads
  // start.
  {
    otpix::base::QueueDispatcher dispatcher;
    otpix::base::ManualClock clock;
    otpix::platform::LinuxHidController lister(dispatcher, clock);
  }
  constexpr int kTools = 4;
  std::vector<std::thread> tools;
  for (int tool = 0; tool < kTools; ++tool) {
    tools.emplace_back([] {
      otpix::base::QueueDispatcher dispatcher;
      otpix::base::ManualClock clock;
      otpix::platform::LinuxHidController controller(dispatcher, clock);
      controller.SetDeviceChangeHandler(
          [&controller](bool) { static_cast<void>(controller.Enumerate()); });
      for (int round = 0; round < 3; ++round) {
        dispatcher.RunPending();
        controller.ProcessNotifications();
        static_cast<void>(controller.Enumerate());
      }
    });
  }
  for (std::thread& tool : tools) tool.join();
  return 0;
}
