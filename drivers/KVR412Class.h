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

  [[nodiscard]] std::uint16_t EnterTestMode() override;
  // Normal read, then margin read into the outputs; 7 when they differ, else the end command.
  [[nodiscard]] std::uint16_t ReadAndVerifyFuses(std::uint8_t& Fusebank0, std::uint8_t& FuseBank1);

 protected:
  TICType SetupICType() override { return TICType::it412; }
  [[nodiscard]] std::uint16_t ReadBanks(std::span<std::uint8_t> banks) override;
  [[nodiscard]] std::uint16_t VerifyBanks(std::span<std::uint8_t> banks) override;
  [[nodiscard]] std::uint16_t WriteBanks(std::span<const std::uint8_t> banks,
                                         const TBurnValues& burn) override;

 private:
  [[nodiscard]] std::uint16_t ReadWith(std::uint8_t command, std::span<std::uint8_t> banks);
};

}  // namespace otpix::drivers
