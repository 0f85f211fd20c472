/*
 * Drives the KVR445 core over I2C through TFuseBankForms with four fuse banks, entering and
 * leaving test mode by pulses. Each bank's burn writes the bank value to the data register and a
 * start command, offset by the bank index, to the control register. BurnThreePulses then sends its
 * later commands to that same register. IndirectRead reconfigures I2C and reads one byte after the
 * indirect prefix.
 */
#include "drivers/KVR445Class.h"

namespace otpix::drivers {

namespace {
constexpr std::uint8_t kEntryStartupPulseTime = 0x14;
constexpr std::uint8_t kFuseControlRegister = 0x0A;
constexpr std::uint8_t kFuseDataRegister = 0x4B;
constexpr std::uint8_t kBurnStart = 0x20;
constexpr std::uint8_t kIndirectPrefix = 0xFC;
constexpr std::uint8_t kCommsControlCommand = 0xD2;

const TCoreSetupRules kRules{.toolReportsSelectedVoltage = true,
                             .configI2CForI2C = true,
                             .configI2CFor448 = true,
                             .fuseBanks = 4};

}  // namespace

TKVR445Class::TKVR445Class()
    : TFuseBankForms(kRules,
                     I2CCoreDefaults(TI2CType::noRDY, 0x20, TI2CPolling::ipPollingByAddress)) {}

ToolResult TKVR445Class::EnterTestMode() {
  return EnterByPulses(kEntryStartupPulseTime);
}

ToolResult TKVR445Class::ExitTestMode() {
  return ExitPulseMode();
}

ToolResult TKVR445Class::IndirectRead(std::uint8_t Address, std::uint8_t& Data) {
  // FRes is cleared before the attempt and holds its outcome afterwards. Data is written only on
  // success.
  FRes = toollink::ResultOK;
  ToolResult result = ConfigI2CWith(Fields().FI2C.I2CType, TI2CStopCommand::scNoStop);
  if (result.Ok()) result = Transfer({kIndirectPrefix, Address});
  if (result.Ok()) result = Receive(1);
  if (result.Ok()) Data = Clocked(0);
  FRes = result;
  return result;
}

ToolResult TKVR445Class::CommsControl448(TCommsControl448 Command) {
  return SendToolCommand(kCommsControlCommand, {static_cast<std::uint8_t>(Command)});
}

ToolResult TKVR445Class::WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) {
  for (std::size_t bank = 0; bank < banks.size(); ++bank) {
    const auto i = static_cast<std::uint8_t>(bank);
    ToolResult result = WriteReg(kFuseDataRegister, banks[bank]);
    if (result.Ok())
      result = WriteReg(kFuseControlRegister, static_cast<std::uint8_t>(kBurnStart + i));
    if (result.Ok())
      result = BurnThreePulses(i, burn, [this](std::uint8_t command, std::uint8_t) {
        // There is no echo check here, so the previous command is ignored.
        return WriteReg(kFuseControlRegister, command);
      });
    if (!result.Ok()) return result;
  }
  return toollink::ResultOK;
}

}  // namespace otpix::drivers
