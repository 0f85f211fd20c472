/*
 * Sets up the KVR500 core on the shared 50x core with I2C defaults and a six-pulse burn profile.
 * It offers several burn variants that all go through BurnBanks and differ only in the action run
 * before or as each pulse. The plain burn can read one byte before each pulse, the fast burn uses
 * three pulses per bank, and WriteFuses_TEMP sends a fixed command sequence before every pulse.
 * FinishSetup sends the stored single-wire bus settings to the tool only when the comms type is
 * ct1WIRE_Bus.
 */
#include "drivers/KVR500Class.h"

namespace otpix::drivers {

namespace {
// The profile-based burns pass pulsesPerBank to BurnBanks as the pulse count; the fast burn uses
// kFastPulsesPerBank instead.
const T50xBurnProfile kBurn{
    .prepareRegister0E = 0x05, .prepareRegister0F = 0x0F, .pulsesPerBank = 6};
constexpr unsigned kFastPulsesPerBank = 3;
}  // namespace

TKVR500Class::TKVR500Class()
    : TKvr50xCore(I2CCoreDefaults(TI2CType::noRDY, 0x20, TI2CPolling::ipPollingByAddress), kBurn) {}

ToolResult TKVR500Class::EnterTestMode(std::uint8_t WaitTime) {
  return EnterTestModeWith(WaitTime);
}

ToolResult TKVR500Class::WriteFuses(std::uint8_t FuseBank0, std::uint8_t FuseBank1,
                                    std::uint8_t FuseBank2, std::uint8_t FuseBank3,
                                    std::uint8_t FuseBank4, std::uint8_t FuseBank5,
                                    std::uint8_t BurnVoltage, std::uint8_t BurnPin,
                                    std::uint8_t VDDState, std::uint8_t BurnTime,
                                    bool ReadBeforeBurn) {
  // The order is kept, so FuseBank0 becomes banks[0] and FuseBank5 becomes banks[5].
  const std::uint8_t banks[] = {FuseBank0, FuseBank1, FuseBank2, FuseBank3, FuseBank4, FuseBank5};
  return WriteFuseBanks(banks, {BurnVoltage, BurnPin, VDDState, BurnTime}, ReadBeforeBurn);
}

ToolResult TKVR500Class::WriteFuseBanks(std::span<const std::uint8_t> banks,
                                        const TBurnValues& burn, bool ReadBeforeBurn) {
  // Any length other than the core's bank count returns InvalidParameterCode before anything is
  // sent.
  if (banks.size() != FuseBankCount()) return toollink::InvalidParameterCode;
  // The lambda is the per-pulse action. burn is captured by reference and used only while
  // BurnBanks runs.
  return BurnBanks(banks, BurnProfile().pulsesPerBank, [this, &burn, ReadBeforeBurn] {
    // The read only gives the chip time; its outcome does not matter.
    if (ReadBeforeBurn) static_cast<void>(Receive(1));
    return BurnPulse(burn);
  });
}

ToolResult TKVR500Class::WriteFusesFast(std::uint8_t FuseBank0, std::uint8_t FuseBank1,
                                        std::uint8_t FuseBank2, std::uint8_t FuseBank3,
                                        std::uint8_t FuseBank4, std::uint8_t FuseBank5,
                                        std::uint8_t BurnVoltage, std::uint8_t BurnPin,
                                        std::uint8_t VDDState, std::uint8_t BurnTime) {
  const std::uint8_t banks[] = {FuseBank0, FuseBank1, FuseBank2, FuseBank3, FuseBank4, FuseBank5};
  const TBurnValues burn{BurnVoltage, BurnPin, VDDState, BurnTime};
  // This path skips the length check of WriteFuseBanks: the array is always the six arguments,
  // burned with three pulses per bank.
  return BurnBanks(banks, kFastPulsesPerBank, [this, &burn] { return BurnPulse(burn); });
}

ToolResult TKVR500Class::WriteFuses_TEMP(std::uint8_t FuseBank0, std::uint8_t FuseBank1,
                                         std::uint8_t FuseBank2, std::uint8_t FuseBank3,
                                         std::uint8_t FuseBank4, std::uint8_t FuseBank5,
                                         std::uint8_t BurnVoltage, std::uint8_t BurnPin,
                                         std::uint8_t VDDState, std::uint8_t BurnTime) {
  const std::uint8_t banks[] = {FuseBank0, FuseBank1, FuseBank2, FuseBank3, FuseBank4, FuseBank5};
  const TBurnValues burn{BurnVoltage, BurnPin, VDDState, BurnTime};
  return BurnBanks(banks, BurnProfile().pulsesPerBank, [this, &burn] {
    // Five transfers precede each pulse. The first failure skips the remaining transfers and the
    // pulse, and its result goes back to BurnBanks.
    ToolResult result = Transfer({0x0E, 0x06, 0x03});
    if (result.Ok()) result = Transfer({0xE1});
    if (result.Ok()) result = Transfer({0x06, 0x03});
    if (result.Ok()) result = Transfer({0x0E, 0x06, 0x07});
    if (result.Ok()) result = Transfer({0xE1});
    if (result.Ok()) result = BurnPulse(burn);
    return result;
  });
}

ToolResult TKVR500Class::Config1WireBus(std::uint8_t SyncTime, std::uint8_t PullUps,
                                        std::uint8_t DevAddr, std::uint8_t BaseTime,
                                        std::uint8_t DeadTime, std::uint8_t FETs,
                                        std::uint8_t EventModeType, std::uint16_t PollTime,
                                        std::uint8_t ResetCount, std::uint8_t StartAddr,
                                        std::uint8_t EndAddr, std::uint8_t WakeupPulse) {
  return Tool().Config1WireBus(SyncTime, PullUps, DevAddr, BaseTime, DeadTime, FETs, EventModeType,
                               PollTime, ResetCount, StartAddr, EndAddr, WakeupPulse);
}

ToolResult TKVR500Class::FinishSetup() {
  // No other comms type needs a bus set-up, so setup finishes with ResultOK.
  if (Fields().FCommsType != TCommsType::ct1WIRE_Bus) return toollink::ResultOK;
  // The stored settings are passed in declaration order, with the pull-up enum cast to its byte
  // value.
  return Config1WireBus(FBus.FBusSyncTime, static_cast<std::uint8_t>(FBus.FBusPullUps),
                        FBus.FBusDevAddr, FBus.FBusBaseTime, FBus.FBusDeadTime, FBus.FBusFETs,
                        FBus.FBusEventModeType, FBus.FBusPollTime, FBus.FBusResetCount,
                        FBus.FBusStartAddr, FBus.FBusEndAddr, FBus.FBusWakeupPulse);
}

}  // namespace otpix::drivers
