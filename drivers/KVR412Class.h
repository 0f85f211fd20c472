#pragma once

#include <cstdint>

#include "drivers/FuseBankForms.h"
#include "drivers/KvrCore.h"

namespace otpix::drivers {

// Core KVR412 (KSC412, KSC414, KSC416, KSC418): the core's own single-wire protocol, two fuse
// banks burned together with two pulses; no handshake, version, registers or streaming.
class TKVR412Class : public TFuseBankForms<TKvrCore, 2> {
 public:
  TKVR412Class();

  ToolResult EnterTestMode() override;
  // Normal read, then margin read into the outputs; 7 when they differ, else the end command.
  ToolResult ReadAndVerifyFuses(std::uint8_t& Fusebank0, std::uint8_t& FuseBank1);

 protected:
  TICType SetupICType() override { return TICType::it412; }
  ToolResult ReadBanks(std::span<std::uint8_t> banks) override;
  ToolResult VerifyBanks(std::span<std::uint8_t> banks) override;
  ToolResult WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) override;

 private:
  ToolResult ReadWith(std::uint8_t command, std::span<std::uint8_t> banks);
};

}  // namespace otpix::drivers
