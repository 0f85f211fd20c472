/*
 * Opens a tool session by building a chain over a backend found in the registry. The backend's
 * controller, optionally filtered to one serial and wrapped in tool locks, feeds the device list,
 * the tool command component, the driver instances and the workflow port. Parts owns every piece,
 * so they all live and die with the session. Attach connects the list's device-change notices to a
 * window model and activates the list; Detach, also run by the destructor, undoes that.
 * ListSerials opens a backend only to read the accepted tools' serials and builds no session.
 */
#include "session/ToolSession.h"

#include "drivers/DeviceInstances.h"
#include "platform/LockingHidController.h"
#include "session/ReportTracer.h"
#include "session/SerialFilter.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"
#include "toollink/ToolIdentity.h"
#include "workflows/HidToolPort.h"

namespace otpix::session {

// Members are destroyed in reverse order, so the port, the components, the instances and the tool
// go before the list, the lock and filter layers and the backend they refer to.
struct ToolSession::Parts {
  explicit Parts(const Services& injected) : services(injected) {}

  // Holds references only; the clock, dispatcher, timer and environment must outlive the session.
  Services services;
  std::unique_ptr<Backend> backend;
  std::unique_ptr<SerialFilter> filter;
  std::unique_ptr<platform::LockingHidController> locks;
  std::unique_ptr<toollink::TKelvraDevList> list;
  std::unique_ptr<toollink::TKelvraHidTool> tool;
  std::unique_ptr<drivers::TDeviceInstances> instances;
  std::unique_ptr<workflows::DriverComponents> components;
  std::unique_ptr<workflows::HidToolPort> port;
};

ToolSession::ToolSession(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
ToolSession::~ToolSession() {
  // Clears the list's callback, which refers to the model, before any part is destroyed.
  Detach();
}

namespace {

base::Result<std::unique_ptr<Backend>> OpenBackend(const SessionOptions& options,
                                                   const Services& services,
                                                   const BackendRegistry& registry) {
  const BackendEntry* entry = registry.Find(options.backend);
  // An unknown name fails with a message naming it; there is no fallback to another backend.
  if (entry == nullptr) return base::Failure{"no backend is called '" + options.backend + "'"};
  return entry->open(options.backendOptions, services.clock, services.dispatcher);
}

}  // namespace

base::Result<std::vector<std::string>> ToolSession::ListSerials(const SessionOptions& options,
                                                                const Services& services,
                                                                const BackendRegistry& registry) {
  const base::Result<std::unique_ptr<Backend>> backend = OpenBackend(options, services, registry);
  if (!backend) return backend.Error();
  std::vector<std::string> serials;
  // Devices come straight from the backend's controller, without the serial filter or the lock
  // layer; null entries are skipped.
  for (const toollink::HidDevicePtr& device : (*backend)->Controller().Enumerate()) {
    if (device == nullptr) continue;
    const toollink::HidDeviceInfo& info = device->Info();
    // Only devices whose vendor and product IDs name an accepted tool are counted.
    if (toollink::IsAcceptedTool(info.vendorId, info.productId)) {
      serials.push_back(info.serialNumber);
    }
  }
  return serials;
}

base::Result<std::unique_ptr<ToolSession>> ToolSession::Open(const SessionOptions& options,
                                                             const Services& services,
                                                             const BackendRegistry& registry) {
  base::Result<std::unique_ptr<Backend>> backend = OpenBackend(options, services, registry);
  if (!backend) return backend.Error();
  auto parts = std::make_unique<Parts>(services);
  // The backend is stored before anything refers to its controller, and it is destroyed after
  // every layer built on it.
  parts->backend = std::move(backend).Value();
  toollink::HidController* controller = &parts->backend->Controller();
  // An empty serial leaves every tool visible; otherwise the filter hides all others.
  if (!options.toolSerial.empty()) {
    parts->filter = std::make_unique<SerialFilter>(*controller, options.toolSerial);
    controller = parts->filter.get();
  }
  // The lock layer wraps the filter, so it only ever sees the devices the filter lets through.
  if (const std::optional<ToolLockPlace> place = parts->backend->ToolLocks()) {
    parts->locks =
        std::make_unique<platform::LockingHidController>(*controller, place->folder, place->prefix);
    controller = parts->locks.get();
  }
  // The list reaches the devices through the outermost layer in controller.
  parts->list = std::make_unique<toollink::TKelvraDevList>(*controller);
  parts->tool = std::make_unique<toollink::TKelvraHidTool>(services.clock);
  parts->tool->SetKelvraDevList(parts->list.get());
  // Without a timeout option, the tool keeps its own exchange timeout.
  if (options.timeoutMs) {
    parts->tool->SetExchangeTimeout(std::chrono::milliseconds(*options.timeoutMs));
  }
  // Tracing writes to options.trace, which must outlive the session.
  if (options.trace != nullptr) TraceReports(*parts->tool, *options.trace);
  parts->instances = std::make_unique<drivers::TDeviceInstances>(*parts->tool, services.clock);
  parts->components = std::make_unique<workflows::DriverComponents>(*parts->instances);
  parts->port = std::make_unique<workflows::HidToolPort>(*parts->tool, *parts->list);
  // Runs only after the whole chain exists, because the port works through both the tool and the
  // list.
  parts->port->ChooseCurrentTool();
  return std::unique_ptr<ToolSession>(new ToolSession(std::move(parts)));
}

// The context refers to this session's parts and to the injected services, so it must not outlive
// the session.
workflows::WorkflowContext ToolSession::Context(workflows::WorkflowUi& ui) {
  return {ui,
          *parts_->port,
          *parts_->components,
          parts_->services.clock,
          parts_->backend->Starter(),
          parts_->services.timer,
          parts_->services.environment};
}

void ToolSession::Attach(workflows::MainWindowModel& model, NoticeRunner run) {
  // The handler captures the model by reference, so Detach must run before the model goes; the
  // arrival flag is ignored.
  parts_->list->OnDeviceChange = [&model, run](toollink::TKelvraDevList&, bool) {
    const auto notice = [&model] { model.KelvraDevList1DeviceChange(); };
    // A given runner decides where the notice runs, such as on a window's thread; without one, the
    // notice runs at once on the thread that raised it.
    if (run) {
      run(notice);
    } else {
      notice();
    }
  };
  // The handler is set before activation, so a change reported on activation already reaches it.
  parts_->list->Activate();
  if (parts_->backend->BuiltInFirmwareMinimums()) model.UseBuiltInFirmwareMinimums();
}

void ToolSession::Detach() {
  // Only an active list is deactivated, so Detach may run twice: once by hand and once from the
  // destructor.
  if (parts_->list->Activated()) parts_->list->Deactivate();
  parts_->list->OnDeviceChange = nullptr;
}

std::size_t ToolSession::ToolCount() const {
  return static_cast<std::size_t>(parts_->list->CTData().Count());
}

std::vector<ToolSummary> ToolSession::Tools() {
  return SummarizeTools(*parts_->list, *parts_->tool);
}

std::string ToolSession::CurrentSerial() const {
  return parts_->tool->SerialNumber();
}

base::Status ToolSession::SaveState() {
  return parts_->backend->SaveState();
}

std::vector<std::string> ToolSession::TakeLockRefusals() {
  // Without a lock layer there are no refusals, so the result is an empty list.
  return parts_->locks ? parts_->locks->TakeRefusals() : std::vector<std::string>{};
}

int ToolSession::NotificationFd() const {
  return parts_->backend->NotificationFd();
}

void ToolSession::ProcessNotifications() {
  parts_->backend->ProcessNotifications();
}

}  // namespace otpix::session
