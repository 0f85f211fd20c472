#pragma once

#include <cstdint>

#include "drivers/FuseBankForms.h"
#include "drivers/KvrStreamingCore.h"

namespace otpix::drivers {

// Core KVR418 (KSC520, KSC540): SPI commands answered in the bytes clocked back, four fuse
// banks burned with three pulses each and an echo check after every pulse.
class TKVR418Class : public TFuseBankForms<TKvrStreamingCore, 4> {
 public:
  TKVR418Class();

  ToolResult EnterTestMode() override;
  ToolResult ExitTestMode() override;
  ToolResult GetVersion(std::uint16_t& ICVersion) override;
  ToolResult ReadReg(std::uint8_t Address, std::uint8_t& Data) override;
  ToolResult WriteReg(std::uint8_t Address, std::uint8_t Data) override;

 protected:
  TICType SetupICType() override { return TICType::it418; }
  ToolResult ReadBanks(std::span<std::uint8_t> banks) override;
  ToolResult VerifyBanks(std::span<std::uint8_t> banks) override;
  ToolResult WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) override;

  // The exit command alone; the device components clear the test-mode bit first.
  ToolResult SendExitCommand();

 private:
  // One command byte whose clocked-back byte must be the previous command of the sequence.
  ToolResult SendChecked(std::uint8_t command, std::uint8_t expectedEcho);
};

}  // namespace otpix::drivers
