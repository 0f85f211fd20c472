/*
 * Implements the KVR500-family core: test-mode entry and exit chosen by the IC type, an indirect
 * register read and the fuse burn. it445 silicon uses pulse entry, and it500 silicon is entered
 * with an I2C command between changes of the ready and stop settings. The burn writes the
 * profile's two preparation values, then for each bank loads the data, selects the bank and
 * repeats the pulse step.
 */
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

// The plain voltage form means set-up reports the configured adjustable voltage back, and
// ConfigI2C is sent during set-up for both ctI2C and ct448.
const TCoreSetupRules kRules{.toolReportsSelectedVoltage = false,
                             .configI2CForI2C = true,
                             .configI2CFor448 = true,
                             .fuseBanks = 6};
}  // namespace

TKvr50xCore::TKvr50xCore(const TCoreFields& defaults, const T50xBurnProfile& profile)
    : TFuseBankForms(kRules, defaults), FProfile(profile) {}

ToolResult TKvr50xCore::EnterTestMode() {
  return EnterTestModeWith(kEntryStartupPulseTime);
}

ToolResult TKvr50xCore::EnterTestModeWith(std::uint8_t startupPulseTimeLSB) {
  switch (FICType) {
    case TICType::it445:
      return EnterByPulses(startupPulseTimeLSB);
    case TICType::it500:
      return EnterByI2CCommand();
    default:
      // Other IC types send nothing but still record success in FRes.
      FRes = toollink::ResultOK;
      return toollink::ResultOK;
  }
}

ToolResult TKvr50xCore::EnterPulseModeOnly(std::uint8_t startupPulseTimeLSB) {
  if (FICType != TICType::it445) return toollink::ResultOK;
  return EnterByPulses(startupPulseTimeLSB);
}

ToolResult TKvr50xCore::EnterByI2CCommand() {
  auto& tool = Tool();
  // The entry command is sent with the ready line active-low; I2C then returns to no-ready and the
  // stop bit is turned off before CheckHandshake runs.
  ToolResult result = ConfigI2CWith(TI2CType::RDY_ActiveLow, TI2CStopCommand::scUseStop);
  if (result.Ok()) result = tool.EnterTM(kEntryAddress, kEntryData);
  if (result.Ok()) result = ConfigI2CWith(TI2CType::noRDY, TI2CStopCommand::scUseStop);
  if (result.Ok()) result = tool.StopBitControl(TStopBitControl::sbOff);
  if (result.Ok()) result = CheckHandshake();
  FRes = result;
  return result;
}

ToolResult TKvr50xCore::FirstCommsWrite(std::uint8_t Address, std::uint8_t DataByte) {
  if (FICType != TICType::it500) return toollink::ResultOK;
  ToolResult result = ConfigI2CWith(TI2CType::RDY_ActiveLow, TI2CStopCommand::scUseStop);
  if (result.Ok()) result = Tool().EnterTM(Address, DataByte);
  FRes = result;
  return result;
}

ToolResult TKvr50xCore::ExitTestMode() {
  if (FICType == TICType::it445) return ExitPulseMode();
  ToolResult result = toollink::ResultOK;
  if (FICType == TICType::it500) {
    auto& tool = Tool();
    // For it500 this reverses the entry: restore the stop bit, write 0x75 0x00, return to ready
    // active-low and turn event mode back on; other non-it445 types send nothing and record
    // success.
    result = tool.StopBitControl(TStopBitControl::sbRestore);
    if (result.Ok()) result = Transfer({0x75, 0x00});
    if (result.Ok()) result = ConfigI2CWith(TI2CType::RDY_ActiveLow, TI2CStopCommand::scUseStop);
    if (result.Ok()) result = tool.EventMode(true);
  }
  FRes = result;
  return result;
}

ToolResult TKvr50xCore::IndirectRead(std::uint8_t Address, std::uint8_t& Data) {
  FRes = toollink::ResultOK;
  auto& tool = Tool();
  ToolResult result = tool.StopBitControl(TStopBitControl::sbOff);
  if (result.Ok()) result = Transfer({kIndirectPrefix, Address});
  // The stop condition comes back whatever the write did; only the read's result counts after.
  static_cast<void>(tool.StopBitControl(TStopBitControl::sbRestore));
  // Data is set only when every step succeeded; on any failure it keeps its old value.
  if (result.Ok()) result = Receive(1);
  if (result.Ok()) Data = Clocked(0);
  FRes = result;
  return result;
}

ToolResult TKvr50xCore::WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) {
  return BurnBanks(banks, FProfile.pulsesPerBank, [this, &burn] { return BurnPulse(burn); });
}

ToolResult TKvr50xCore::BurnBanks(std::span<const std::uint8_t> banks, unsigned pulsesPerBank,
                                  const std::function<ToolResult()>& pulseStep) {
  ToolResult result = Transfer({0x0E, FProfile.prepareRegister0E});
  if (result.Ok()) result = Transfer({0x0F, FProfile.prepareRegister0F});
  if (result.Ok()) result = Transfer({kBurnCommand});
  // Bank i is selected by writing 0x68 + i, so the six banks use 0x68 to 0x6D; both loops stop at
  // the first failing step.
  for (std::size_t bank = 0; result.Ok() && bank < banks.size(); ++bank) {
    result = WriteReg(kFuseDataRegister, banks[bank]);
    if (result.Ok())
      result = WriteReg(kFuseControlRegister, static_cast<std::uint8_t>(kBurnSelect + bank));
    for (unsigned pulse = 0; result.Ok() && pulse < pulsesPerBank; ++pulse) result = pulseStep();
  }
  return result;
}

}  // namespace otpix::drivers
