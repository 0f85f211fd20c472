#include "drivers/Kvr50xCore.h"

namespace otpix::drivers {

namespace {
constexpr std::uint8_t kEntryStartupPulseTime = 0x02;
constexpr std::uint8_t kEntryAddress = 0x36;
constexpr std::uint8_t kEntryData = 0x80;
constexpr std::uint8_t kFuseControlRegister = 0x0A;
constexpr std::uint8_t kFuseDataRegister = 0x2B;
constexpr std::uint8_t kBurnSelect = 0x68;
constexpr std::uint8_t kBurnCommand = 0xE1;
constexpr std::uint8_t kIndirectPrefix = 0xFC;

const TCoreSetupRules kRules{.toolReportsSelectedVoltage = false,
                             .configI2CForI2C = true,
                             .configI2CFor448 = true,
                             .fuseBanks = 6};
}  // namespace

TKvr50xCore::TKvr50xCore(const TCoreFields& defaults, const T50xBurnProfile& profile)
    : TFuseBankForms(kRules, defaults), FProfile(profile) {}

std::uint16_t TKvr50xCore::EnterTestMode() {
  return EnterTestModeWith(kEntryStartupPulseTime);
}

std::uint16_t TKvr50xCore::EnterTestModeWith(std::uint8_t startupPulseTimeLSB) {
  switch (FICType) {
    case TICType::it445:
      return EnterByPulses(startupPulseTimeLSB);
    case TICType::it500:
      return EnterByI2CCommand();
    default:
      FRes = kResultSuccess;
      return kResultSuccess;
  }
}

std::uint16_t TKvr50xCore::EnterPulseModeOnly(std::uint8_t startupPulseTimeLSB) {
  if (FICType != TICType::it445) return kResultSuccess;
  return EnterByPulses(startupPulseTimeLSB);
}

std::uint16_t TKvr50xCore::EnterByI2CCommand() {
  auto& tool = Tool();
  std::uint16_t result = ConfigI2CWith(TI2CType::RDY_ActiveLow, TI2CStopCommand::scUseStop);
  if (result == kResultSuccess) result = tool.EnterTM(kEntryAddress, kEntryData);
  if (result == kResultSuccess) result = ConfigI2CWith(TI2CType::noRDY, TI2CStopCommand::scUseStop);
  if (result == kResultSuccess) result = tool.StopBitControl(TStopBitControl::sbOff);
  if (result == kResultSuccess) result = CheckHandshake();
  FRes = result;
  return result;
}

std::uint16_t TKvr50xCore::FirstCommsWrite(std::uint8_t Address, std::uint8_t DataByte) {
  if (FICType != TICType::it500) return kResultSuccess;
  std::uint16_t result = ConfigI2CWith(TI2CType::RDY_ActiveLow, TI2CStopCommand::scUseStop);
  if (result == kResultSuccess) result = Tool().EnterTM(Address, DataByte);
  FRes = result;
  return result;
}

std::uint16_t TKvr50xCore::ExitTestMode() {
  if (FICType == TICType::it445) return ExitPulseMode();
  std::uint16_t result = kResultSuccess;
  if (FICType == TICType::it500) {
    auto& tool = Tool();
    result = tool.StopBitControl(TStopBitControl::sbRestore);
    if (result == kResultSuccess) result = Transfer({0x75, 0x00});
    if (result == kResultSuccess)
      result = ConfigI2CWith(TI2CType::RDY_ActiveLow, TI2CStopCommand::scUseStop);
    if (result == kResultSuccess) result = tool.EventMode(true);
  }
  FRes = result;
  return result;
}

std::uint16_t TKvr50xCore::IndirectRead(std::uint8_t Address, std::uint8_t& Data) {
  FRes = kResultSuccess;
  auto& tool = Tool();
  std::uint16_t result = tool.StopBitControl(TStopBitControl::sbOff);
  if (result == kResultSuccess) result = Transfer({kIndirectPrefix, Address});
  // The stop condition comes back whatever the write did; only the read's result counts after.
  static_cast<void>(tool.StopBitControl(TStopBitControl::sbRestore));
  if (result == kResultSuccess) result = Receive(1);
  if (result == kResultSuccess) Data = Clocked(0);
  FRes = result;
  return result;
}

std::uint16_t TKvr50xCore::WriteBanks(std::span<const std::uint8_t> banks,
                                      const TBurnValues& burn) {
  return BurnBanks(banks, FProfile.pulsesPerBank, [this, &burn] { return BurnPulse(burn); });
}

std::uint16_t TKvr50xCore::BurnBanks(std::span<const std::uint8_t> banks, unsigned pulsesPerBank,
                                     const std::function<std::uint16_t()>& pulseStep) {
  std::uint16_t result = Transfer({0x0E, FProfile.prepareRegister0E});
  if (result == kResultSuccess) result = Transfer({0x0F, FProfile.prepareRegister0F});
  if (result == kResultSuccess) result = Transfer({kBurnCommand});
  for (std::size_t bank = 0; result == kResultSuccess && bank < banks.size(); ++bank) {
    result = WriteReg(kFuseDataRegister, banks[bank]);
    if (result == kResultSuccess)
      result = WriteReg(kFuseControlRegister, static_cast<std::uint8_t>(kBurnSelect + bank));
    for (unsigned pulse = 0; result == kResultSuccess && pulse < pulsesPerBank; ++pulse)
      result = pulseStep();
  }
  return result;
}

}  // namespace otpix::drivers
