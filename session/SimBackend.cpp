#include "session/SimBackend.h"

#include "session/BackendRegistry.h"
#include "sim/SimBench.h"

namespace otpix::session {
namespace {

// The simulated bench has no firmware-update program to start.
class NoProgramStarter final : public workflows::ProgramStarter {
 public:
  bool StartProgram(const std::string&, const std::vector<std::string>&) override { return false; }
};

class SimBackend final : public Backend {
 public:
  explicit SimBackend(std::unique_ptr<sim::SimBench> bench) : bench_(std::move(bench)) {}

  toollink::HidController& Controller() override { return bench_->Controller(); }
  workflows::ProgramStarter& Starter() override { return starter_; }
  bool BuiltInFirmwareMinimums() const override { return true; }
  std::string SaveState() override { return bench_->SaveState(); }
  bool ToolsSharedWithOtherPrograms() const override { return false; }

 private:
  std::unique_ptr<sim::SimBench> bench_;
  NoProgramStarter starter_;
};

}  // namespace

void RegisterSimBackend(BackendRegistry& registry) {
  registry.Register(
      {"sim", TimeKind::Simulated,
       [](const BackendOptions& options, base::Clock& clock, base::Dispatcher& dispatcher,
          std::string& error) -> std::unique_ptr<Backend> {
         auto bench =
             sim::SimBench::Create(options.setup, clock, dispatcher, options.stateFile, error);
         if (!bench) return nullptr;
         return std::make_unique<SimBackend>(std::move(bench));
       }});
}

}  // namespace otpix::session
