/*
 * Registers the simulated bench as the "sim" backend, running on simulated time. Its opener
 * creates the bench from the setup string, the clock, the dispatcher and an optional state file.
 * It wraps the bench in a backend that hands out the bench's controller, saves the bench's state
 * and never starts a program. Tool locks exist only when a state file is given; they lie beside
 * the file's resolved path, so every program using that file locks the same tools.
 */
#include "session/SimBackend.h"

#include "session/BackendRegistry.h"
#include "sim/SimBench.h"

namespace otpix::session {
namespace {

// The simulated bench has no firmware-update program to start.
class NoProgramStarter final : public workflows::ProgramStarter {
 public:
  // Every start fails, whatever the program and arguments.
  bool StartProgram(const std::string&, const std::vector<std::string>&) override { return false; }
};

class SimBackend final : public Backend {
 public:
  SimBackend(std::unique_ptr<sim::SimBench> bench, std::filesystem::path stateFile)
      : bench_(std::move(bench)), stateFile_(std::move(stateFile)) {}

  toollink::HidController& Controller() override { return bench_->Controller(); }
  workflows::ProgramStarter& Starter() override { return starter_; }
  // Always true: the bench has no firmware-update program to supply minimum versions.
  bool BuiltInFirmwareMinimums() const override { return true; }
  base::Status SaveState() override { return bench_->SaveState(); }
  // Without a state file the bench belongs to this program alone.
  std::optional<ToolLockPlace> ToolLocks() const override {
    if (stateFile_.empty()) return std::nullopt;
    return SimToolLocks(stateFile_);
  }

 private:
  std::unique_ptr<sim::SimBench> bench_;
  std::filesystem::path stateFile_;
  NoProgramStarter starter_;
};

}  // namespace

ToolLockPlace SimToolLocks(const std::filesystem::path& stateFile) {
  // Named after the real file: programs that reach one file by different names share the locks.
  const std::filesystem::path real = sim::RealStateFile(stateFile);
  // A resolved path with no folder part uses the current folder: for "bench.state" the locks go in
  // "." with the prefix "bench.state-", followed by each tool's serial.
  const std::filesystem::path folder = real.parent_path();
  return {folder.empty() ? std::filesystem::path(".") : folder, real.filename().string() + "-"};
}

void RegisterSimBackend(BackendRegistry& registry) {
  registry.Register({"sim", TimeKind::Simulated,
                     [](const BackendOptions& options, base::Clock& clock,
                        base::Dispatcher& dispatcher) -> base::Result<std::unique_ptr<Backend>> {
                       std::string error;
                       // On failure Create leaves the bench empty and the reason in error, which
                       // becomes the opener's failure.
                       auto bench = sim::SimBench::Create(options.setup, clock, dispatcher,
                                                          options.stateFile, error);
                       if (!bench) return base::Failure{error};
                       // The state file is passed again so the backend can decide whether its
                       // tools need locks.
                       return std::unique_ptr<Backend>(
                           std::make_unique<SimBackend>(std::move(bench), options.stateFile));
                     }});
}

}  // namespace otpix::session
