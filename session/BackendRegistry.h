#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "base/Dispatcher.h"
#include "base/Status.h"
#include "session/Backend.h"

namespace otpix::session {

// How time passes for a backend's tools: really, or only as far as the program waits.
enum class TimeKind { Real, Simulated };

// Opens a backend, or fails naming the problem. The clock and the dispatcher outlive the backend.
using BackendOpener = std::function<base::Result<std::unique_ptr<Backend>>(
    const BackendOptions& options, base::Clock& clock, base::Dispatcher& dispatcher)>;

struct BackendEntry {
  std::string name;
  TimeKind time = TimeKind::Real;
  BackendOpener open;
};

// The backends a program can open by name.
class BackendRegistry {
 public:
  // Adds a backend; one already registered under the name is replaced.
  void Register(BackendEntry entry);
  [[nodiscard]] const BackendEntry* Find(std::string_view name) const;
  // Real time for a name nobody registered.
  [[nodiscard]] TimeKind TimeOf(std::string_view name) const;

  // The tools plugged into this machine (MachineBackendName()) and the simulated bench ("sim").
  [[nodiscard]] static const BackendRegistry& Builtin();

 private:
  std::vector<BackendEntry> entries_;
};

}  // namespace otpix::session
