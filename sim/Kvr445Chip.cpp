/*
 * After the base class stores a write, a test-mode write to the fuse control register does one of
 * three things. It latches a fuse read, starts a burn from register 0x4B, or feeds 0x0A00 plus the
 * value as a burn token. Test-mode writes to other registers abort the burn.
 */
#include "sim/Kvr445Chip.h"

namespace otpix::sim {
namespace {

constexpr std::uint8_t FuseDataRegister = 0x4B;

// Writes of the fuse control register as burn tokens.
constexpr std::uint32_t ControlTokens = 0x0A00;

}  // namespace

void Kvr445Chip::WriteRegister(std::uint8_t address, std::uint8_t value) {
  I2cRegisterChip::WriteRegister(address, value);
  if (!InTestMode()) return;
  if (address != FuseControl) {
    Burn().Abort();
    return;
  }
  if (SelectFuseRead(value)) {
    Burn().Abort();
  } else if ((value & 0xFC) == 0x20) {
    Burn().StartThreePulseBurn(value & 0x03, Register(FuseDataRegister), ControlTokens, false);
  } else if (Burn().Feed(BurnStep::Token(ControlTokens + value))) {
    Fuses().Burn(Burn().Bank(), static_cast<std::uint8_t>(Burn().Value()));
  }
}

}  // namespace otpix::sim
