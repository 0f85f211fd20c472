// Tool set-up and power commands.
#include <algorithm>

#include "sim/SimTool.h"
#include "sim/ToolCodes.h"

namespace otpix::sim {
namespace {

// These codes are used in refusals and match the dispatch-table entries.
constexpr std::uint8_t kIcType = 0x01, kPowerOn = 0x02, kPowerOff = 0x03, kComms = 0x05,
                       kLevelShifter = 0x06, kVoltage = 0x07, kToolId = 0x08, kI2c = 0x0F,
                       kStopBit = 0x13, kBus = 0x1F, kWaitForRdy = 0x30;
// This speed byte selects the Hz value given in the five-byte form of SetupComms.
constexpr std::uint8_t CustomSpeed = 4;

bool InRange(std::uint8_t value, std::uint8_t low, std::uint8_t high) {
  return value >= low && value <= high;
}

// The comms types each IC type can use.
bool CommsAvailable(std::uint8_t icType, std::uint8_t commsType) {
  // An IC type not listed here allows no comms type, so SetupComms refuses it with 0x01.
  switch (icType) {
    case wire::it412:
      return commsType == wire::ct412;
    case wire::it418:
      return commsType == wire::ctSPI || commsType == wire::ctI2C;
    case wire::it420:
      return commsType == wire::ct420 || commsType == wire::ctUART_1WIRE;
    case wire::it445:
    case wire::it500:
      return commsType == wire::ctI2C || commsType == wire::ct448 || commsType == wire::ct420 ||
             commsType == wire::ct1WIRE_Bus || commsType == wire::ctI2CPolling;
    default:
      return false;
  }
}

// Volts of a 12-bit voltage code (full scale 6.6 V).
double Volts(std::uint16_t code) {
  // For example, code 2048 is 3.3 V and code 3103 is about 5.0 V.
  return code * 6.6 / 4096.0;
}

}  // namespace

toollink::ToolResult SimTool::SetIcType(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 2) return InvalidParameter(kIcType);
  // The two bytes are big-endian, and the value must lie between it412 and it500 as those
  // constants order them.
  const unsigned icType = (r.parameters[0] << 8) | r.parameters[1];
  if (icType < wire::it412 || icType > wire::it500) return Refusal(kIcType, 0x01);
  // The supply stays on when the same IC type is announced again; a different one is refused.
  if (state_.dutPowered && icType != state_.icType) return Refusal(kIcType, 0x02);
  // A new IC type drops the comms type and the I2C settings, so SetupComms and ConfigI2c must
  // follow; announcing the same type again keeps them.
  if (icType != state_.icType) {
    state_.commsType = 0;
    state_.i2c = I2cSettings{};
  }
  state_.icType = static_cast<std::uint8_t>(icType);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::PowerOn(const ToolRequest& r, std::span<std::uint8_t>) {
  // Length 1 with parameter 1 switches the PSU and skips every chip-supply check below.
  if (r.length == 1 && r.parameters[0] == 1) {
    state_.psuPowered = true;
    return toollink::ResultOK;
  }
  if (r.length != 0) return InvalidParameter(kPowerOn);
  // The chip supply needs SetVoltage and SetLevelShifter first, and switching on twice is refused;
  // the order of the checks decides the code.
  if (!state_.dutVoltageSet) return Refusal(kPowerOn, 0x01);
  if (state_.levelShifter == 0) return Refusal(kPowerOn, 0x02);
  if (state_.dutPowered) return Refusal(kPowerOn, 0x03);
  SwitchDutPower(true);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::PowerOff(const ToolRequest& r, std::span<std::uint8_t>) {
  // Switching off what is already off succeeds: every workflow ends by switching the chip off,
  // whatever state an earlier failure left it in.
  if (r.length == 1 && r.parameters[0] == 1) {
    state_.psuPowered = false;
    return toollink::ResultOK;
  }
  if (r.length != 0) return InvalidParameter(kPowerOff);
  SwitchDutPower(false);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SetupComms(const ToolRequest& r, std::span<std::uint8_t>) {
  if (state_.icType == 0) return Refusal(kComms, 0x03);
  const std::uint8_t commsType = r.parameters[0];
  // The five-byte form allows only I2C at the custom speed, with a 24-bit Hz value from 1 to
  // 1000000; for example, 0x01 0x86 0xA0 is 100000 Hz.
  if (r.length == 5) {
    if (commsType != wire::ctI2C || !CommsAvailable(state_.icType, commsType))
      return Refusal(kComms, 0x01);
    const std::uint32_t hz = (r.parameters[2] << 16) | (r.parameters[3] << 8) | r.parameters[4];
    if (r.parameters[1] != CustomSpeed || hz == 0 || hz > 1'000'000) return Refusal(kComms, 0x02);
    // This form keeps the I2C settings even when the comms type changes.
    state_.commsType = commsType;
    state_.commsSpeed = CustomSpeed;
    state_.customSpeedHz = hz;
    return toollink::ResultOK;
  }
  if (r.length != 2) return InvalidParameter(kComms);
  if (!CommsAvailable(state_.icType, commsType)) return Refusal(kComms, 0x01);
  if (!InRange(r.parameters[1], 1, 3)) return Refusal(kComms, 0x02);
  // Changing to a different comms type drops the ConfigI2c settings, while repeating the same type
  // keeps them.
  if (commsType != state_.commsType) state_.i2c = I2cSettings{};
  state_.commsType = commsType;
  state_.commsSpeed = r.parameters[1];
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SetLevelShifter(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 1) return InvalidParameter(kLevelShifter);
  if (!InRange(r.parameters[0], 1, 2)) return Refusal(kLevelShifter, 0x01);
  state_.levelShifter = r.parameters[0];
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SetVoltage(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length == 1) {
    if (!InRange(r.parameters[0], 1, 2)) return Refusal(kVoltage, 0x01);
    state_.dutVoltageSet = true;
    // The shorthand form sets only the chip supply, with the codes that Volts turns into 3.3 V and
    // 5 V.
    state_.dutVoltageCode = r.parameters[0] == 1 ? 2048 : 3103;  // 3.3 V, 5 V
    return toollink::ResultOK;
  }
  if (r.length != 2) return InvalidParameter(kVoltage);
  // The 12-bit code is byte 0 followed by the high nibble of byte 1, and the low nibble picks the
  // target; for example, 0x80 0x01 gives code 0x800 (3.3 V) for the PSU.
  const auto code = static_cast<std::uint16_t>((r.parameters[0] << 4) | (r.parameters[1] >> 4));
  const unsigned target = r.parameters[1] & 0x0F;  // 0 the chip's supply, 1 the PSU
  if (target > 1) return InvalidParameter(kVoltage);
  // The same 1.5 V to 5.6 V window applies to both targets, and 1.5 V is about code 931.
  if (Volts(code) < 1.5 || Volts(code) > 5.6) return Refusal(kVoltage, 0x01);
  if (target == 1) {
    state_.psuVoltageCode = code;
  } else {
    state_.dutVoltageSet = true;
    state_.dutVoltageCode = code;
  }
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SetToolId(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 1) return InvalidParameter(kToolId);
  // The ID must fit the 4-bit nibble that Answer packs into each reply header.
  if (r.parameters[0] > 0x0F) return Refusal(kToolId, 0x01);
  toolId_ = r.parameters[0];
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::ConfigI2c(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 6 && r.length != 7) return InvalidParameter(kI2c);
  const auto p = r.parameters;
  // This needs an I2C comms type, so SetupComms must come first; each field is checked in order,
  // and the first bad one picks the code.
  if (!I2cSelected()) return Refusal(kI2c, 0x01);
  if (!InRange(p[0], 1, 4)) return Refusal(kI2c, 0x02);
  if (!InRange(p[1], 1, 2)) return Refusal(kI2c, 0x03);
  if (p[2] > 0x7F) return Refusal(kI2c, 0x04);
  // Length 7 adds an address-size byte, and with length 6 the size is 0.
  const std::uint8_t addressSize = r.length == 7 ? p[6] : 0;
  if (!InRange(p[3], 1, 3) || !InRange(p[4], 1, 2) || !InRange(p[5], 1, 2) || addressSize > 1)
    return InvalidParameter(kI2c);
  // A successful call replaces every I2C setting at once.
  state_.i2c = I2cSettings{true, p[0], p[1], p[2], p[3], p[4], p[5], addressSize};
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::ConfigBus(const ToolRequest& r, std::span<std::uint8_t>) {
  // Thirteen parameter bytes follow a length byte of 12.
  if (r.length != 12) return InvalidParameter(kBus);
  // This is allowed only while the comms type is ct1WIRE_Bus; the fields are checked, but nothing
  // is stored.
  if (state_.commsType != wire::ct1WIRE_Bus) return Refusal(kBus, 0x01);
  if (!InRange(r.parameters[1], 1, 2)) return Refusal(kBus, 0x03);
  if (r.parameters[2] > 0x7F) return Refusal(kBus, 0x04);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::StopBit(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 1 || r.parameters[0] > 1) return InvalidParameter(kStopBit);
  // A value of 0 suppresses the stop bit, and 1 restores it.
  state_.stopBitSuppressed = r.parameters[0] == 0;
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::WaitForRdy(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 1 || r.parameters[0] > 1) return InvalidParameter(kWaitForRdy);
  // A value of 1 turns RDY waiting on, and 0 turns it off.
  state_.waitForRdy = r.parameters[0] == 1;
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SoftReset(const ToolRequest&, std::span<std::uint8_t>) {
  // Power goes off first so the chip is powered down, and then every setting returns to its
  // default; toolId_ and the socketed chip are kept outside state_ and survive the reset.
  SwitchDutPower(false);
  state_ = ToolState{};
  return toollink::ResultOK;
}

}  // namespace otpix::sim
