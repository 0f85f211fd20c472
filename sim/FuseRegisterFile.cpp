/*
 * Simulates a register file in which writing a read request to the fuse control register copies a
 * fuse bank into the fuse data register.
 */
#include "sim/FuseRegisterFile.h"

namespace otpix::sim {

std::optional<std::uint8_t> LatchFuseRead(OtpFuses& fuses, std::uint8_t control) {
  // For example, control 0x93 asks for a margin read of bank 3 and 0x13 asks for a normal read of
  // bank 3.
  if ((control & 0x10) == 0) return std::nullopt;
  const int bank = control & 0x07;
  return (control & 0x80) != 0 ? fuses.MarginRead(bank) : fuses.NormalRead(bank);
}

void FuseRegisterFile::Write(std::uint8_t address, std::uint8_t value, OtpFuses& fuses) {
  registers_[address] = value;
  if (address != layout_.fuseControl) return;
  // A control value without bit 4 leaves the fuse data register unchanged.
  if (const auto read = LatchFuseRead(fuses, value)) registers_[layout_.fuseData] = *read;
}

std::uint8_t FuseRegisterFile::Read(std::uint8_t address, std::uint16_t deviceId) const {
  // The version registers always report the device ID, whatever was written to them.
  if (address == layout_.versionHigh) return static_cast<std::uint8_t>(deviceId >> 8);
  if (address == layout_.versionLow) return static_cast<std::uint8_t>(deviceId);
  return registers_[address];
}

void FuseRegisterFile::Clear() {
  registers_.fill(0);
}

}  // namespace otpix::sim
