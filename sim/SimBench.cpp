#include "sim/SimBench.h"

#include <algorithm>

#include "base/Text.h"
#include "sim/ChipFactory.h"

namespace otpix::sim {
namespace {

bool Holds(const ToolSetup& tool, const ChipState& state) {
  return tool.chip && tool.serial == state.tool &&
         base::EqualIgnoringCase(tool.chip->model.name, state.chip);
}

}  // namespace

SimBench::SimBench(base::Clock& clock, base::Dispatcher& dispatcher)
    : controller_(clock, dispatcher) {}

std::unique_ptr<SimBench> SimBench::Create(std::string_view setup, base::Clock& clock,
                                           base::Dispatcher& dispatcher,
                                           const std::filesystem::path& stateFile,
                                           std::string& error) {
  BenchSetup bench = ParseSetupString(setup);
  if (!bench.error.empty()) {
    error = "setup string: " + bench.error;
    return nullptr;
  }
  std::unique_ptr<SimBench> created(new SimBench(clock, dispatcher));
  created->stateFile_ = stateFile;
  if (!stateFile.empty()) {
    StateRead state = ReadStateFile(stateFile);
    if (!state.error.empty()) {
      error = state.error;
      return nullptr;
    }
    for (const ChipState& chip : state.chips) {
      const auto holder = std::ranges::find_if(
          bench.tools, [&](const ToolSetup& tool) { return Holds(tool, chip); });
      if (holder == bench.tools.end()) continue;  // the file keeps it
      // Burned fuses stay burned: the chip carries what it had and what the file recorded.
      const int bits = 8 * BankCount(holder->chip->model.core);
      if ((chip.fuses >> bits) != 0) {
        error = "state file " + stateFile.string() + ": the fuses kept for " + chip.chip +
                " in tool " + chip.tool + " do not fit its " + std::to_string(bits) + " fuses";
        return nullptr;
      }
      holder->chip->fuses |= chip.fuses;
    }
  }
  for (ToolSetup& tool : bench.tools) {
    const toollink::HidDeviceInfo info{tool.device.vendorId, tool.device.productId,
                                       tool.device.productString, tool.serial};
    std::unique_ptr<SimTool> simTool;
    if (tool.device.isTool) {
      simTool = std::make_unique<SimTool>(tool.device.productId, tool.firmware);
      if (tool.chip)
        simTool->InsertChip(MakeChip(tool.chip->model, tool.chip->fuses, tool.chip->faults));
    }
    created->controller_.Plug(info, std::move(simTool), tool.faults);
  }
  if (!stateFile.empty()) {
    SimBench* self = created.get();
    created->controller_.SetFusesChangedHandler(
        [self] { self->lastSaveError_ = self->SaveState(); });
  }
  return created;
}

std::string SimBench::SaveState() {
  if (stateFile_.empty()) return {};
  std::vector<ChipState> chips;
  for (const auto& device : controller_.Devices()) {
    const SimTool* tool = device->Tool();
    if (tool != nullptr && tool->Chip() != nullptr)
      chips.push_back({device->Info().serialNumber, std::string(tool->Chip()->Model().name),
                       tool->Chip()->FuseValue()});
  }
  return UpdateStateFile(stateFile_, chips);
}

}  // namespace otpix::sim
