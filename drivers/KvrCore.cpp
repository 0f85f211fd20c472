/*
 * Implements the shared core behaviour: binding a tool or falling back to an unconnected one, the
 * set-up sequence, power, fuse-bank length checks and buffered byte transfers. RunSetup sends the
 * IC type, supply, level shifter, comms and, when the rules ask, I2C, then the core's own last
 * step, and stores the outcome in FRes. Every transfer goes through one heap buffer: Transfer
 * clears and fills it, TransferAgain resends it and Receive overwrites it, so Clocked reads
 * whatever the latest exchange left.
 */
#include "drivers/KvrCore.h"

#include <algorithm>
#include <vector>

namespace otpix::drivers {

namespace {
// The clock of the stand-in tool of a core that has none; that tool never waits.
class TUnconnectedClock final : public base::Clock {
 public:
  std::chrono::steady_clock::time_point Now() const override { return {}; }
  void SleepFor(Duration) override {}
};
}  // namespace

TKvrCore::TKvrCore(const TCoreSetupRules& rules, const TCoreFields& defaults)
    : FRules(rules), FFields(defaults), FBuffer(std::make_unique<TKvrByteArray>()) {
  // The buffer starts zeroed, so a TransferAgain before any Transfer sends zeros.
  FBuffer->fill(0);
}

TKvrCore::~TKvrCore() = default;

void TKvrCore::SetHIDTool(TKelvraHidTool* tool) {
  if (tool == FHIDTool) return;
  FHIDTool = tool;
  if (tool != nullptr) ToolBound();
}

TKelvraHidTool& TKvrCore::Tool() {
  if (FHIDTool != nullptr) return *FHIDTool;
  // A core without a tool talks to a tool component with no tool list: every request ends
  // with "USB Hardware not found" instead of touching a missing object.
  static TUnconnectedClock clock;
  if (!FUnconnectedTool) FUnconnectedTool = std::make_unique<TKelvraHidTool>(clock);
  return *FUnconnectedTool;
}

ToolResult TKvrCore::SetupCT() {
  double selectedVoltage = 0.0;
  return RunSetup(selectedVoltage);
}

ToolResult TKvrCore::SetupCT(double& SelectedAdjustableVoltage) {
  return RunSetup(SelectedAdjustableVoltage);
}

ToolResult TKvrCore::RunSetup(double& selectedVoltage) {
  FRes = toollink::ResultOK;
  // Zeroed first, so a failure before the supply step still reports 0.
  selectedVoltage = 0.0;
  auto& tool = Tool();
  ToolResult result = tool.SetICType(SetupICType());
  if (result.Ok()) result = SetSupply(selectedVoltage);
  if (result.Ok()) result = tool.SetLSVoltage(FFields.FLSVoltage);
  if (result.Ok()) result = tool.SetupComms(FFields.FCommsType, FFields.FCommsSpeed);
  if (result.Ok() && NeedsI2CStep()) {
    const auto& i2c = FFields.FI2C;
    result = tool.ConfigI2C(i2c.I2CType, i2c.PullUpResistors, i2c.I2CAddress, i2c.ReadyPin,
                            i2c.StopCommand, i2c.Polling);
  }
  if (result.Ok()) result = FinishSetup();
  FRes = result;
  return result;
}

ToolResult TKvrCore::SetSupply(double& selectedVoltage) {
  auto& tool = Tool();
  ToolResult result = toollink::ResultOK;
  if (!FFields.FUseAdjust) {
    result = tool.SetDUTVoltage(FFields.FDUTVoltage);
    // With a fixed supply, the configured adjustable voltage is still reported unless the core
    // uses the reporting form; for example, a fixed 3.3 V supply with FAdjustableVoltage 5.0
    // reports 5.0.
    selectedVoltage = FRules.toolReportsSelectedVoltage ? 0.0 : FFields.FAdjustableVoltage;
  } else if (FRules.toolReportsSelectedVoltage) {
    result = tool.SetDUTVoltage(FFields.FAdjustableVoltage, selectedVoltage);
  } else {
    result = tool.SetDUTVoltage(FFields.FAdjustableVoltage);
    selectedVoltage = FFields.FAdjustableVoltage;
  }
  // A supply failure reports 0 whichever branch ran.
  if (!result.Ok()) selectedVoltage = 0.0;
  return result;
}

bool TKvrCore::NeedsI2CStep() const {
  return (FRules.configI2CForI2C && FFields.FCommsType == TCommsType::ctI2C) ||
         (FRules.configI2CFor448 && FFields.FCommsType == TCommsType::ct448);
}

ToolResult TKvrCore::PowerOn() {
  return Tool().PowerOnDUT();
}

ToolResult TKvrCore::PowerOff() {
  return Tool().PowerOffDUT();
}

ToolResult TKvrCore::ReadFuseBanks(std::span<std::uint8_t> banks) {
  if (banks.size() != FuseBankCount()) return toollink::InvalidParameterCode;
  return ReadBanks(banks);
}

ToolResult TKvrCore::VerifyFuseBanks(std::span<std::uint8_t> banks) {
  if (banks.size() != FuseBankCount()) return toollink::InvalidParameterCode;
  return VerifyBanks(banks);
}

ToolResult TKvrCore::WriteFuseBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) {
  if (banks.size() != FuseBankCount()) return toollink::InvalidParameterCode;
  return WriteBanks(banks, burn);
}

ToolResult TKvrCore::Transfer(std::initializer_list<std::uint8_t> bytes) {
  // Only the first ReportDataBytes bytes are cleared before the bytes are copied from the start;
  // their count, cast to one byte, becomes the write size.
  std::fill_n(FBuffer->begin(), toollink::ReportDataBytes, std::uint8_t{0});
  std::copy(bytes.begin(), bytes.end(), FBuffer->begin());
  return TransferAgain(static_cast<std::uint8_t>(bytes.size()));
}

ToolResult TKvrCore::TransferAgain(std::uint8_t size) {
  return Tool().CommsWrite(size, *FBuffer);
}

ToolResult TKvrCore::Receive(std::uint8_t size) {
  return Tool().CommsRead(size, *FBuffer);
}

ToolResult TKvrCore::BurnPulse(const TBurnValues& burn) {
  return Tool().FuseBurnConnect(burn.BurnVoltage, burn.BurnTime, burn.BurnPin, burn.VDDState);
}

ToolResult TKvrCore::ConfigI2CWith(TI2CType type, TI2CStopCommand stop) {
  const auto& i2c = FFields.FI2C;
  return Tool().ConfigI2C(type, i2c.PullUpResistors, i2c.I2CAddress, i2c.ReadyPin, stop,
                          i2c.Polling);
}

ToolResult TKvrCore::OnBanks(std::initializer_list<std::uint8_t*> banks,
                             const std::function<ToolResult(std::span<std::uint8_t>)>& op) {
  std::vector<std::uint8_t> values;
  // For example, OnBanks({&a, &b}, op) hands op the vector {a, b}; whatever op leaves in it is
  // copied back to a and b even when op fails.
  for (const auto* bank : banks) values.push_back(*bank);
  const ToolResult result = op(values);
  auto value = values.begin();
  for (auto* bank : banks) *bank = *value++;
  return result;
}

}  // namespace otpix::drivers
