/*
 * Builds the main-window model on the simulated bench. The constructor creates the simulator from
 * a setup string and writes the files the firmware check reads into a scratch folder. It then
 * builds device list, HID tool, driver instances, components, port and model, each on top of the
 * one before. It ends by delivering one device change and running the dispatcher until idle, so
 * tests begin with the tool already announced.
 */
#include "SimHarness.h"

#include <atomic>
#include <fstream>

#include "tests/support/TestFiles.h"

namespace otpix::workflows::testing {
namespace {

std::filesystem::path ScratchFolder() {
  return otpix::testfiles::NewTempFolder("otpix-workflows-sim");
}

}  // namespace

SimHarness::SimHarness(std::string_view setup, WorkflowUi& ui, std::string& error)
    : folder_(ScratchFolder()) {
  bench = sim::SimBench::Create(setup, clock, dispatcher, {}, error);
  // A refused setup leaves bench null and error filled, and nothing else is built.
  if (!bench) return;
  std::filesystem::create_directories(folder_);
  std::ofstream(folder_ / "software.ini")
      << "[Kelvra_Reflash]\nInstall_Dir=" << folder_.string() << "\nVersion=1.0\n";
  std::ofstream(folder_ / "Kelvra Reflash") << "";
  std::ofstream(folder_ / "minver.ini") << "[CT]\n";

  list = std::make_unique<toollink::TKelvraDevList>(bench->Controller());
  tool = std::make_unique<toollink::TKelvraHidTool>(clock);
  tool->SetKelvraDevList(list.get());
  tool->SetReportTracer([this](toollink::ReportDirection direction, auto) {
    // Counts each report by its direction.
    ++(direction == toollink::ReportDirection::Written ? reportsWritten : reportsRead);
  });
  instances = std::make_unique<drivers::TDeviceInstances>(*tool, workflowClock);
  components = std::make_unique<DriverComponents>(*instances);
  port = std::make_unique<HidToolPort>(*tool, *list);
  model = std::make_unique<MainWindowModel>(
      WorkflowContext{ui, *port, *components, workflowClock, starter_, timer_, environment_});
  // Later arrivals and removals go to the model; the handler is set before Activate.
  list->OnDeviceChange = [this](toollink::TKelvraDevList&, bool) {
    model->KelvraDevList1DeviceChange();
  };
  list->Activate();
  model->KelvraDevList1DeviceChange();
  dispatcher.RunUntilIdle();
}

SimHarness::~SimHarness() {
  // The model is released before the remaining members are destroyed, and removal errors go to
  // ignored rather than being thrown.
  model.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace otpix::workflows::testing
