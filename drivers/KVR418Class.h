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

  [[nodiscard]] std::uint16_t EnterTestMode() override;
  [[nodiscard]] std::uint16_t ExitTestMode() override;
  [[nodiscard]] std::uint16_t GetVersion(std::uint16_t& ICVersion) override;
  [[nodiscard]] std::uint16_t ReadReg(std::uint8_t Address, std::uint8_t& Data) override;
  [[nodiscard]] std::uint16_t WriteReg(std::uint8_t Address, std::uint8_t Data) override;

 protected:
  TICType SetupICType() override { return TICType::it418; }
  [[nodiscard]] std::uint16_t ReadBanks(std::span<std::uint8_t> banks) override;
  [[nodiscard]] std::uint16_t VerifyBanks(std::span<std::uint8_t> banks) override;
  [[nodiscard]] std::uint16_t WriteBanks(std::span<const std::uint8_t> banks,
                                         const TBurnValues& burn) override;

  // The exit command alone; the device components clear the test-mode bit first.
  [[nodiscard]] std::uint16_t SendExitCommand();

 private:
  // One command byte whose clocked-back byte must be the previous command of the sequence.
  [[nodiscard]] std::uint16_t SendChecked(std::uint8_t command, std::uint8_t expectedEcho);
};

}  // namespace otpix::drivers
