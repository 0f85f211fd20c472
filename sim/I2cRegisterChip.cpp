/*
 * Implements the register interface shared by the I2C cores. A write stores bytes from the pointer
 * on through the virtual WriteRegister. A one-byte write goes to OnCommand instead. A read answers
 * through ReadRegister. Both writes and reads advance the same pointer_.
 */
#include "sim/I2cRegisterChip.h"

#include "sim/FuseRegisterFile.h"

namespace otpix::sim {
namespace {

constexpr std::uint8_t FuseRead = 0x0B;
constexpr std::uint8_t HandshakeRegister = 0x0F;

}  // namespace

bool I2cRegisterChip::AcceptsEntry(const EntryPulses& p) const {
  // it445 silicon: a startup pulse of any length and no pulse train.
  return p.startupPulseTime != 0 && p.pulseWidth == 0 && p.startState == 0 && p.pulseCount == 0 &&
         p.mclrLowTime == 0;
}

void I2cRegisterChip::ResetVolatileState() {
  pointer_ = 0;
  fuseData_ = 0;
  registers_.fill(0);
  burn_.Abort();
}

void I2cRegisterChip::OnBurnPulse() {
  // Feed returns true only when this pulse completes the sequence. Only then is the sequence's
  // bank burned with the low byte of its value.
  if (burn_.Feed(BurnStep::Pulse()))
    Fuses().Burn(burn_.Bank(), static_cast<std::uint8_t>(burn_.Value()));
}

bool I2cRegisterChip::OnI2cWrite(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return true;
  pointer_ = bytes[0];
  if (bytes.size() == 1) {
    OnCommand(bytes[0]);
    return true;
  }
  // pointer_ is a uint8_t and registers_ has 256 entries, so every address is in range and the
  // pointer wraps. For example, pointer 0xFE with three data bytes stores to 0xFE, 0xFF and 0x00.
  for (const std::uint8_t value : bytes.subspan(1)) WriteRegister(pointer_++, value);
  return true;
}

bool I2cRegisterChip::OnI2cRead(std::span<std::uint8_t> bytes) {
  for (std::uint8_t& value : bytes) value = ReadRegister(pointer_++);
  return true;
}

void I2cRegisterChip::WriteRegister(std::uint8_t address, std::uint8_t value) {
  registers_[address] = value;
}

bool I2cRegisterChip::SelectFuseRead(std::uint8_t control) {
  const auto read = LatchFuseRead(Fuses(), control);
  if (read) fuseData_ = *read;
  return read.has_value();
}

std::uint8_t I2cRegisterChip::ReadRegister(std::uint8_t address) const {
  // Outside test mode the handshake register always reads 0, whatever was stored there.
  if (!InTestMode()) return address == HandshakeRegister ? 0 : registers_[address];
  switch (address) {
    case HandshakeRegister:
      return HandshakeByte();
    case FuseRead:
      return fuseData_;
    case 0x34:
    case 0x01:
      return IdHigh();
    case 0x35:
    case 0x00:
      return IdLow();
    default:
      return registers_[address];
  }
}

}  // namespace otpix::sim
