#pragma once

#include <cstdint>

#include "drivers/Kvr50xCore.h"

namespace otpix::drivers {

// Settings of the tool's single-wire bus, sent when the comms type is ct1WIRE_Bus.
struct TOneWireBusSettings {
  std::uint8_t FBusSyncTime = 11;
  TPullUpResistors FBusPullUps = TPullUpResistors::prConnected;
  std::uint8_t FBusDevAddr = 0x43;
  std::uint8_t FBusBaseTime = 36;
  std::uint8_t FBusDeadTime = 10;
  std::uint8_t FBusFETs = 2;
  std::uint8_t FBusEventModeType = 2;
  std::uint16_t FBusPollTime = 500;
  std::uint8_t FBusResetCount = 10;
  std::uint8_t FBusStartAddr = 0x40;
  std::uint8_t FBusEndAddr = 0x50;
  std::uint8_t FBusWakeupPulse = 2;
};

// Core KVR500 (KSC536 and KSC526 groups): six pulses per bank, burn variants and the
// single-wire bus set-up.
class TKVR500Class : public TKvr50xCore {
 public:
  TKVR500Class();

  using TKvr50xCore::EnterTestMode;
  using TKvr50xCore::WriteFuses;
  // The entry with WaitTime as the startup pulse time of it445 silicon.
  ToolResult EnterTestMode(std::uint8_t WaitTime);
  // The burn; with ReadBeforeBurn every pulse is preceded by a one-byte read whose result and
  // value are ignored.
  ToolResult WriteFuses(std::uint8_t FuseBank0, std::uint8_t FuseBank1, std::uint8_t FuseBank2,
                        std::uint8_t FuseBank3, std::uint8_t FuseBank4, std::uint8_t FuseBank5,
                        std::uint8_t BurnVoltage, std::uint8_t BurnPin, std::uint8_t VDDState,
                        std::uint8_t BurnTime, bool ReadBeforeBurn);
  // The same over an array of the six banks (any other length: 0x00FE, nothing sent).
  ToolResult WriteFuseBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn,
                            bool ReadBeforeBurn);
  using TKvr50xCore::WriteFuseBanks;
  // The burn with three pulses per bank.
  ToolResult WriteFusesFast(std::uint8_t FuseBank0, std::uint8_t FuseBank1, std::uint8_t FuseBank2,
                            std::uint8_t FuseBank3, std::uint8_t FuseBank4, std::uint8_t FuseBank5,
                            std::uint8_t BurnVoltage, std::uint8_t BurnPin, std::uint8_t VDDState,
                            std::uint8_t BurnTime);
  // The burn with the burn command sequence repeated before every pulse.
  ToolResult WriteFuses_TEMP(std::uint8_t FuseBank0, std::uint8_t FuseBank1, std::uint8_t FuseBank2,
                             std::uint8_t FuseBank3, std::uint8_t FuseBank4, std::uint8_t FuseBank5,
                             std::uint8_t BurnVoltage, std::uint8_t BurnPin, std::uint8_t VDDState,
                             std::uint8_t BurnTime);
  // Passes the twelve bus values unchanged to the tool.
  ToolResult Config1WireBus(std::uint8_t SyncTime, std::uint8_t PullUps, std::uint8_t DevAddr,
                            std::uint8_t BaseTime, std::uint8_t DeadTime, std::uint8_t FETs,
                            std::uint8_t EventModeType, std::uint16_t PollTime,
                            std::uint8_t ResetCount, std::uint8_t StartAddr, std::uint8_t EndAddr,
                            std::uint8_t WakeupPulse);

  TOneWireBusSettings& BusSettings() { return FBus; }

 protected:
  ToolResult FinishSetup() override;

 private:
  TOneWireBusSettings FBus;
};

}  // namespace otpix::drivers
