// Tool set-up and power of the chip under test.
#include "toollink/KelvraHidTool.h"
#include "toollink/VoltageCodes.h"

namespace otpix::toollink {
namespace {

constexpr std::uint8_t SetICTypeCommand = 0x01;
constexpr std::uint8_t PowerOnCommand = 0x02;
constexpr std::uint8_t PowerOffCommand = 0x03;
constexpr std::uint8_t SetLSVoltageCommand = 0x06;
constexpr std::uint8_t SetVoltageCommand = 0x07;
constexpr std::uint8_t SetCTIDCommand = 0x08;
// Low nibble of the second voltage byte: the chip's supply or the tool's PSU output.
constexpr std::uint8_t DUTSupply = 0;
// Used as the single parameter byte that turns the power on and off commands from the chip's
// supply to the PSU output.
constexpr std::uint8_t PSUSupply = 1;
constexpr std::uint8_t PSUSelector = 1;

}  // namespace

ToolResult TKelvraHidTool::SetICType(TICType ICType) {
  // The enum form always sends 0 as the high byte. The numeric overload below sends its value high
  // byte first, so 0x1234 goes out as 0x12, 0x34.
  return Command(SetICTypeCommand, 2, {0, WireCode(ICType)});
}

ToolResult TKelvraHidTool::SetICType(std::uint16_t ICType) {
  return Command(SetICTypeCommand, 2,
                 {static_cast<std::uint8_t>(ICType >> 8), static_cast<std::uint8_t>(ICType)});
}

ToolResult TKelvraHidTool::SetDUTVoltage(TDUTVoltage DUTVoltage) {
  return Command(SetVoltageCommand, 1, {WireCode(DUTVoltage)});
}

// The code is split across two bytes: its bits above the low nibble fill the first byte, and its
// low nibble becomes the high nibble of the second byte, with the supply in the low nibble. Code
// 0x123 for the PSU gives 0x12, 0x31. A voltage with no code is refused and nothing is sent.
ToolResult TKelvraHidTool::SetAdjustableVoltage(double volts, std::uint8_t supply) {
  const auto code = AdjustableVoltageCode(volts);
  if (!code) return InvalidParameterCode;
  return Command(SetVoltageCommand, 2,
                 {static_cast<std::uint8_t>(*code >> 4),
                  static_cast<std::uint8_t>((*code & 0x0F) << 4 | supply)});
}

ToolResult TKelvraHidTool::SetDUTVoltage(double DUTVoltage) {
  return SetAdjustableVoltage(DUTVoltage, DUTSupply);
}

// SelectedVoltage is derived from SupplyStep before anything is sent. It is untouched when the
// step is invalid and reset to 0 when the command fails.
ToolResult TKelvraHidTool::SetDUTVoltage(double DUTVoltage, double& SelectedVoltage) {
  const auto step = SupplyStep(DUTVoltage);
  if (!step) return InvalidParameterCode;
  SelectedVoltage = StepVoltage(*step);
  const ToolResult result = SetDUTVoltage(DUTVoltage);
  if (!result.Ok()) SelectedVoltage = 0;
  return result;
}

ToolResult TKelvraHidTool::SetPSUVoltage(double DUTVoltage) {
  return SetAdjustableVoltage(DUTVoltage, PSUSupply);
}

ToolResult TKelvraHidTool::SetLSVoltage(TVoltageFollow VoltageFollow) {
  return Command(SetLSVoltageCommand, 1, {WireCode(VoltageFollow)});
}

ToolResult TKelvraHidTool::PowerOnDUT() {
  const ToolResult result = Command(PowerOnCommand, 0);
  // FIsPowerOn tracks only the chip's supply; the PSU commands below never change it.
  if (result.Ok()) FIsPowerOn = true;
  return result;
}

ToolResult TKelvraHidTool::PowerOffDUT() {
  const ToolResult result = Command(PowerOffCommand, 0);
  if (result.Ok()) FIsPowerOn = false;
  return result;
}

ToolResult TKelvraHidTool::PowerOnPSU() {
  return Command(PowerOnCommand, 1, {PSUSelector});
}

ToolResult TKelvraHidTool::PowerOffPSU() {
  return Command(PowerOffCommand, 1, {PSUSelector});
}

ToolResult TKelvraHidTool::SetCTID(std::uint8_t CTID) {
  return Command(SetCTIDCommand, 1, {CTID});
}

}  // namespace otpix::toollink
