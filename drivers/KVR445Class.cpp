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

std::uint16_t TKVR445Class::EnterTestMode() {
  return EnterByPulses(kEntryStartupPulseTime);
}

std::uint16_t TKVR445Class::ExitTestMode() {
  return ExitPulseMode();
}

std::uint16_t TKVR445Class::IndirectRead(std::uint8_t Address, std::uint8_t& Data) {
  FRes = kResultSuccess;
  std::uint16_t result = ConfigI2CWith(Fields().FI2C.I2CType, TI2CStopCommand::scNoStop);
  if (result == kResultSuccess) result = Transfer({kIndirectPrefix, Address});
  if (result == kResultSuccess) result = Receive(1);
  if (result == kResultSuccess) Data = Clocked(0);
  FRes = result;
  return result;
}

std::uint16_t TKVR445Class::CommsControl448(TCommsControl448 Command) {
  return SendToolCommand(kCommsControlCommand, {static_cast<std::uint8_t>(Command)});
}

std::uint16_t TKVR445Class::WriteBanks(std::span<const std::uint8_t> banks,
                                       const TBurnValues& burn) {
  for (std::size_t bank = 0; bank < banks.size(); ++bank) {
    const auto i = static_cast<std::uint8_t>(bank);
    std::uint16_t result = WriteReg(kFuseDataRegister, banks[bank]);
    if (result == kResultSuccess)
      result = WriteReg(kFuseControlRegister, static_cast<std::uint8_t>(kBurnStart + i));
    if (result == kResultSuccess)
      result = BurnThreePulses(i, burn, [this](std::uint8_t command, std::uint8_t) {
        return WriteReg(kFuseControlRegister, command);
      });
    if (result != kResultSuccess) return result;
  }
  return kResultSuccess;
}

}  // namespace otpix::drivers
