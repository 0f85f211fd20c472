/*
 * Builds the KVR418 device components with fixed supply and speed defaults and leaves test mode by
 * reading, changing and writing back the control register before the core's exit command.
 */
#include "drivers/Kvr418Devices.h"

namespace otpix::drivers {

namespace {
constexpr std::uint8_t kTestModeControlRegister = 0x10;
constexpr std::uint8_t kClearTestModeBit = 0xFD;  // clears bit 1
const TKscSettings kDefaults{TKSCDUTVoltage::v5V, 5.0, TVoltageFollow::vfVDDHI,
                             TCommsSpeed::csFast};
}  // namespace

TKvr418Device::TKvr418Device(std::uint8_t streamingBytes)
    : TKscStreamingDevice(kDefaults, streamingBytes) {}

ToolResult TKvr418Device::ExitTestMode() {
  std::uint8_t control = 0;
  // Any failing read or write returns at once, so SendExitCommand runs only after the register is
  // written back; for example, a read of 0x0F is written back as 0x0D.
  if (const auto result = ReadReg(kTestModeControlRegister, control); !result.Ok()) return result;
  const auto cleared = static_cast<std::uint8_t>(control & kClearTestModeBit);
  if (const auto result = WriteReg(kTestModeControlRegister, cleared); !result.Ok()) return result;
  return SendExitCommand();
}

}  // namespace otpix::drivers
