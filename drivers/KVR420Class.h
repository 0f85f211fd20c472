#pragma once

#include <cstdint>

#include "drivers/FuseBankForms.h"
#include "drivers/KvrStreamingCore.h"

namespace otpix::drivers {

// Core KVR420 (KSC420 family, KSC424, KSC910, KSC410): the core's own single-wire protocol,
// a register interface, a 16-bit version and four fuse banks burned with three pulses each.
class TKVR420Class : public TFuseBankForms<TKvrStreamingCore, 4> {
 public:
  TKVR420Class();

  // Test-mode entry with a startup pulse time of 21, 32 (the Ostra timing) or WaitTime.
  ToolResult EnterTestMode() override;
  ToolResult OstraEnterTestMode();
  ToolResult EnterTestMode(std::uint16_t WaitTime);
  ToolResult ExitTestMode() override;
  ToolResult GetVersion(std::uint16_t& ICVersion) override;
  ToolResult ReadReg(std::uint8_t Address, std::uint8_t& Data) override;
  ToolResult WriteReg(std::uint8_t Address, std::uint8_t Data) override;

 protected:
  TICType SetupICType() override { return TICType::it420; }
  ToolResult ReadBanks(std::span<std::uint8_t> banks) override;
  ToolResult VerifyBanks(std::span<std::uint8_t> banks) override;
  ToolResult WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) override;
};

}  // namespace otpix::drivers
