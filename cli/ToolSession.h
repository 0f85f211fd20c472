#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "drivers/DeviceInstances.h"
#include "platform/QueueDispatcher.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"
#include "workflows/ChipDriver.h"
#include "workflows/ToolPort.h"
#include "workflows/WorkflowPorts.h"

namespace otpix::cli {

struct SessionOptions {
  std::optional<std::string> simulate;  // the simulator's setup string; none: the real tools
  std::filesystem::path simState;       // keeps the simulated chips' fuses; empty: none
  std::string toolSerial;               // empty: the first tool listed
  std::optional<int> timeoutMs;         // the transport's exchange deadline
  std::ostream* trace = nullptr;        // every report exchanged, when given
};

// Everything between the workflows and a configuration tool: the clock, the dispatcher, the HID
// controller (simulated or hidapi), the tool list, the tool command component, the device
// components and the ports the main-window model takes.
class ToolSession {
 public:
  // The session, or none with error naming the problem (a bad setup string or state file).
  [[nodiscard]] static std::unique_ptr<ToolSession> Open(const SessionOptions& options,
                                                         std::string& error);
  ~ToolSession();
  ToolSession(const ToolSession&) = delete;
  ToolSession& operator=(const ToolSession&) = delete;

  [[nodiscard]] bool Simulated() const;
  [[nodiscard]] toollink::Clock& Clock();
  [[nodiscard]] toollink::TKelvraDevList& List();
  [[nodiscard]] toollink::TKelvraHidTool& Tool();
  [[nodiscard]] workflows::ToolPort& Port();
  [[nodiscard]] workflows::DeviceComponents& Components();
  [[nodiscard]] workflows::ProgramStarter& Starter();
  // Runs the notices and input reports that wait for the main thread.
  void RunPending();
  // Writes the simulated chips' fuses to the state file now; the error text, empty on success.
  [[nodiscard]] std::string SaveState();

 private:
  struct Parts;
  explicit ToolSession(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

// One report as the trace shows it: "> " (written) or "< " (read), then its bytes from byte 0 in
// upper-case hexadecimal separated by blanks, without the zero bytes that end it after byte 3.
[[nodiscard]] std::string TraceLine(bool written, std::span<const std::uint8_t> report);

}  // namespace otpix::cli
