#include "sim/SimBench.h"

#include <algorithm>

#include "base/Text.h"
#include "sim/ChipFactory.h"

namespace otpix::sim {
namespace {

// The fuses the state keeps for the chip in the tool with this serial number, or an error when
// they do not fit the chip.
std::string KeptFuses(const StateRead& state, const std::filesystem::path& stateFile,
                      const std::string& tool, const ChipModel& chip, std::uint64_t& fuses) {
  fuses = 0;
  const int bits = 8 * BankCount(chip.core);
  for (const ChipState& kept : state.chips) {
    if (kept.tool != tool || !base::EqualIgnoringCase(chip.name, kept.chip)) continue;
    if ((kept.fuses >> bits) != 0) {
      return "state file " + stateFile.string() + ": the fuses kept for " + kept.chip +
             " in tool " + kept.tool + " do not fit its " + std::to_string(bits) + " fuses";
    }
    fuses |= kept.fuses;
  }
  return {};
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
    // A file this bench cannot use stops it before any tool is reached; the chips take their
    // fuses from it later, when their tools are checked out.
    const StateRead state = ReadStateFile(stateFile);
    error = state.error;
    for (const ToolSetup& tool : bench.tools) {
      std::uint64_t fuses = 0;
      if (error.empty() && tool.chip)
        error = KeptFuses(state, stateFile, tool.serial, tool.chip->model, fuses);
    }
    if (!error.empty()) return nullptr;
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
        [self] { self->lastSaveError_ = self->SaveState().Reason(); });
    created->controller_.SetCheckOutHandler(
        [self](SimHidDevice& device) { return self->TakeKeptFuses(device); });
  }
  return created;
}

bool SimBench::TakeKeptFuses(SimHidDevice& device) const {
  SimChip* chip = device.Tool() != nullptr ? device.Tool()->Chip() : nullptr;
  if (chip == nullptr) return true;
  // Burned fuses stay burned: the chip carries what it had and what the file recorded. A file
  // that cannot be read now keeps the tool from being used; saving names the problem.
  const StateRead state = ReadStateFile(stateFile_);
  std::uint64_t fuses = 0;
  if (!state.error.empty() ||
      !KeptFuses(state, stateFile_, device.Info().serialNumber, chip->Model(), fuses).empty())
    return false;
  chip->AddBurned(fuses);
  return true;
}

base::Status SimBench::SaveState() {
  if (stateFile_.empty()) return {};
  std::vector<ChipState> chips;
  for (const auto& device : controller_.Devices()) {
    const SimTool* tool = device->Tool();
    if (tool != nullptr && tool->Chip() != nullptr)
      chips.push_back({device->Info().serialNumber, std::string(tool->Chip()->Model().name),
                       tool->Chip()->FuseValue()});
  }
  if (std::string error = UpdateStateFile(stateFile_, chips); !error.empty()) {
    return base::Failure{std::move(error)};
  }
  return {};
}

}  // namespace otpix::sim
