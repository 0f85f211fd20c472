#pragma once

#include <cstdint>

#include "drivers/FuseBankForms.h"
#include "drivers/KvrI2CCore.h"

namespace otpix::drivers {

// Core KVR445 (KSC432, KSC430, KSC440, KSC442): I2C registers, four fuse banks written through
// register 0x4B and burned with three pulses each.
class TKVR445Class : public TFuseBankForms<TKvrI2CCore, 4> {
 public:
  TKVR445Class();

  ToolResult EnterTestMode() override;
  ToolResult ExitTestMode() override;
  // Reads through the indirect prefix with the stop condition switched off (it stays off).
  ToolResult IndirectRead(std::uint8_t Address, std::uint8_t& Data);
  // Tool command 0xD2: stop or resume the tool's comms.
  ToolResult CommsControl448(TCommsControl448 Command);

 protected:
  TICType OwnICType() const override { return TICType::it445; }
  ToolResult WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) override;
};

}  // namespace otpix::drivers
