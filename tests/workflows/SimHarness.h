#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/ManualClock.h"
#include "base/QueueDispatcher.h"
#include "drivers/DeviceInstances.h"
#include "sim/SimBench.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"
#include "workflows/HidToolPort.h"
#include "workflows/MainWindowModel.h"

namespace otpix::workflows::testing {

class NoStart : public ProgramStarter {
 public:
  bool StartProgram(const std::string&, const std::vector<std::string>&) override { return true; }
};

class IdleTimer : public editor::Timer {
 public:
  void Start(std::chrono::milliseconds, std::function<void()>) override {}
  void Stop() override {}
};

// The clock of the workflows and drivers: it sums their own waits and moves the shared
// simulated time on by them.
class WaitCountingClock : public base::Clock {
 public:
  explicit WaitCountingClock(base::Clock& time) : time_(time) {}
  std::chrono::steady_clock::time_point Now() const override { return time_.Now(); }
  void SleepFor(Duration duration) override {
    waited += duration;
    time_.SleepFor(duration);
  }
  Duration waited{0};

 private:
  base::Clock& time_;
};

// The main-window model on the simulator through the real tool link and drivers, with the
// firmware-update program installed in a scratch folder and the arrival of the tools handled.
class SimHarness {
 public:
  // error names a setup string the simulator refuses; the harness is then unusable.
  SimHarness(std::string_view setup, WorkflowUi& ui, std::string& error);
  ~SimHarness();

  base::ManualClock clock;
  base::QueueDispatcher dispatcher;
  WaitCountingClock workflowClock{clock};
  std::unique_ptr<sim::SimBench> bench;
  std::unique_ptr<toollink::TKelvraDevList> list;
  std::unique_ptr<toollink::TKelvraHidTool> tool;
  std::unique_ptr<drivers::TDeviceInstances> instances;
  std::unique_ptr<DriverComponents> components;
  std::unique_ptr<HidToolPort> port;
  std::unique_ptr<MainWindowModel> model;
  int reportsWritten = 0;
  int reportsRead = 0;

  // Lets the click guard of the last run expire.
  void Settle() { clock.Advance(std::chrono::milliseconds(300)); }

 private:
  std::filesystem::path folder_;
  NoStart starter_;
  IdleTimer timer_;
  base::FixedEnvironment environment_{
      {.dataFolder = {}, .executable = {}, .machineIni = folder_ / "software.ini"}};
};

}  // namespace otpix::workflows::testing
