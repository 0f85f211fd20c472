/*
 * Builds the chain of objects between the workflows and a configuration tool and keeps every link
 * alive in a single Parts bundle. Open chooses either the simulated bench with a simulated clock
 * or the Linux HID controller with the steady clock. It may wrap that controller in a serial
 * filter, then builds the tool list, the tool command component, the device instances, the driver
 * components and the tool port on top, each from the ones before it. The accessors return
 * references into Parts, so those references stay valid only while the session exists.
 */
#include "cli/ToolSession.h"

#include <cstdio>
#include <ostream>

#include "cli/SerialFilter.h"
#include "platform/LinuxHidController.h"
#include "platform/StartProgram.h"
#include "platform/SteadyClock.h"
#include "sim/SimBench.h"
#include "sim/SimulatedClock.h"
#include "workflows/HidToolPort.h"

namespace otpix::cli {
namespace {

// Starts the firmware-update program with its argument list; the program runs on its own.
class PlatformStarter final : public workflows::ProgramStarter {
 public:
  // Reports success when platform::StartProgram yields a value; the started program is not waited
  // for.
  bool StartProgram(const std::string& executable,
                    const std::vector<std::string>& arguments) override {
    return platform::StartProgram(executable, arguments).has_value();
  }
};

// The simulated bench has no firmware-update program to start.
class NoProgramStarter final : public workflows::ProgramStarter {
 public:
  bool StartProgram(const std::string&, const std::vector<std::string>&) override { return false; }
};

}  // namespace

// Trailing zero bytes are trimmed, but the first four bytes are always kept. A written report 02
// 05 00 00 00 00 gives "> 02 05 00 00", and a read report 01 00 02 00 00 gives "< 01 00 02 00".
std::string TraceLine(bool written, std::span<const std::uint8_t> report) {
  std::size_t length = report.size();
  while (length > 4 && report[length - 1] == 0) --length;
  std::string line = written ? ">" : "<";
  for (std::size_t k = 0; k < length; ++k) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned>(report[k]));
    line += hex;
  }
  return line;
}

// Members are destroyed in reverse order of declaration, so the port, components, instances and
// tool go before the list, controller, bench, dispatcher and clock they were built from.
struct ToolSession::Parts {
  std::unique_ptr<toollink::Clock> clock;
  platform::QueueDispatcher dispatcher;
  std::unique_ptr<sim::SimBench> bench;
  std::unique_ptr<platform::LinuxHidController> hid;
  std::unique_ptr<SerialFilter> filter;
  std::unique_ptr<toollink::TKelvraDevList> list;
  std::unique_ptr<toollink::TKelvraHidTool> tool;
  std::unique_ptr<drivers::TDeviceInstances> instances;
  std::unique_ptr<workflows::DriverComponents> components;
  std::unique_ptr<workflows::HidToolPort> port;
  std::unique_ptr<workflows::ProgramStarter> starter;
};

ToolSession::ToolSession(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
ToolSession::~ToolSession() = default;

// Returns null when SimBench::Create fails, with error filled in there. The hardware branch has no
// failure return.
std::unique_ptr<ToolSession> ToolSession::Open(const SessionOptions& options, std::string& error) {
  auto parts = std::make_unique<Parts>();
  toollink::HidController* controller = nullptr;
  if (options.simulate) {
    parts->clock = std::make_unique<sim::SimulatedClock>();
    parts->bench = sim::SimBench::Create(*options.simulate, *parts->clock, parts->dispatcher,
                                         options.simState, error);
    if (!parts->bench) return nullptr;
    controller = &parts->bench->Controller();
    parts->starter = std::make_unique<NoProgramStarter>();
  } else {
    parts->clock = std::make_unique<platform::SteadyClock>();
    parts->hid = std::make_unique<platform::LinuxHidController>(parts->dispatcher, *parts->clock);
    controller = parts->hid.get();
    parts->starter = std::make_unique<PlatformStarter>();
  }
  // The tool list is built on the filter instead of the bare controller.
  if (!options.toolSerial.empty()) {
    parts->filter = std::make_unique<SerialFilter>(*controller, options.toolSerial);
    controller = parts->filter.get();
  }
  parts->list = std::make_unique<toollink::TKelvraDevList>(*controller);
  parts->tool = std::make_unique<toollink::TKelvraHidTool>(*parts->clock);
  parts->tool->SetKelvraDevList(parts->list.get());
  // Without the option the tool keeps its own exchange deadline.
  if (options.timeoutMs) {
    parts->tool->SetExchangeTimeout(std::chrono::milliseconds(*options.timeoutMs));
  }
  // The tracer holds the raw stream pointer, so the stream must outlive every exchange the session
  // makes.
  if (std::ostream* trace = options.trace) {
    parts->tool->SetReportTracer(
        [trace](toollink::ReportDirection direction, std::span<const std::uint8_t> report) {
          *trace << TraceLine(direction == toollink::ReportDirection::Written, report) << '\n';
        });
  }
  parts->instances = std::make_unique<drivers::TDeviceInstances>(*parts->tool, *parts->clock);
  parts->components = std::make_unique<workflows::DriverComponents>(*parts->instances);
  parts->port = std::make_unique<workflows::HidToolPort>(*parts->tool, *parts->list);
  // Called once here, before any caller receives the session.
  parts->port->ChooseCurrentTool();
  // Uses new rather than make_unique because the constructor is private.
  return std::unique_ptr<ToolSession>(new ToolSession(std::move(parts)));
}

bool ToolSession::Simulated() const {
  return parts_->bench != nullptr;
}
toollink::Clock& ToolSession::Clock() {
  return *parts_->clock;
}
toollink::TKelvraDevList& ToolSession::List() {
  return *parts_->list;
}
toollink::TKelvraHidTool& ToolSession::Tool() {
  return *parts_->tool;
}
workflows::ToolPort& ToolSession::Port() {
  return *parts_->port;
}
workflows::DeviceComponents& ToolSession::Components() {
  return *parts_->components;
}
workflows::ProgramStarter& ToolSession::Starter() {
  return *parts_->starter;
}

void ToolSession::RunPending() {
  static_cast<void>(parts_->dispatcher.RunPending());  // how many ran does not matter
}

// Outside simulation there is nothing to save, and the empty string means success.
std::string ToolSession::SaveState() {
  return parts_->bench ? parts_->bench->SaveState() : std::string();
}

}  // namespace otpix::cli
