#pragma once

#include <cstdint>
#include <functional>

#include "drivers/FuseBankForms.h"
#include "drivers/KvrI2CCore.h"

namespace otpix::drivers {

// How a core of the KVR500 family prepares and pulses a burn.
struct T50xBurnProfile {
  std::uint8_t prepareRegister0E;  // value written to register 0x0E before the banks
  std::uint8_t prepareRegister0F;  // value written to register 0x0F before the banks
  unsigned pulsesPerBank;
};

// Base of the cores KVR500, KVR502 and KVR504: six fuse banks, and two kinds of silicon chosen
// by the IC type: it445, entered by pulses, and it500, entered by an I2C command.
class TKvr50xCore : public TFuseBankForms<TKvrI2CCore, 6> {
 public:
  // The silicon kind (it445 or it500); set before the set-up.
  TICType CoreICType() const { return FICType; }
  void SetCoreICType(TICType value) { FICType = value; }

  // it445: pulse entry; it500: I2C entry command; any other type: nothing is sent, result 0.
  ToolResult EnterTestMode() override;
  ToolResult ExitTestMode() override;
  // First command to it500 silicon (0 without sending for other kinds).
  ToolResult FirstCommsWrite(std::uint8_t Address, std::uint8_t DataByte);
  // Reads through the indirect prefix; the stop condition is restored after the write even
  // when the write failed.
  ToolResult IndirectRead(std::uint8_t Address, std::uint8_t& Data);

 protected:
  TKvr50xCore(const TCoreFields& defaults, const T50xBurnProfile& profile);

  TICType OwnICType() const override { return FICType; }
  ToolResult WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) override;

  // The entry with the given startup pulse time for it445 silicon.
  ToolResult EnterTestModeWith(std::uint8_t startupPulseTimeLSB);
  // The entry of the device components: pulses for it445 silicon, nothing (0) otherwise.
  ToolResult EnterPulseModeOnly(std::uint8_t startupPulseTimeLSB);
  // Prepares the burn, then for each bank loads the value, selects the bank and runs pulseStep
  // pulsesPerBank times.
  ToolResult BurnBanks(std::span<const std::uint8_t> banks, unsigned pulsesPerBank,
                       const std::function<ToolResult()>& pulseStep);
  const T50xBurnProfile& BurnProfile() const { return FProfile; }

 private:
  ToolResult EnterByI2CCommand();

  TICType FICType = TICType::it445;
  T50xBurnProfile FProfile;
};

}  // namespace otpix::drivers
