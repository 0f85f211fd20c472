#pragma once

#include <array>

#include "sim/BurnSequence.h"
#include "sim/SimChip.h"

namespace otpix::sim {

// The register interface shared by the I2C cores: a write sets the register pointer from its
// first byte and stores the further bytes from there on; a one-byte write is a command; a read
// returns registers from the pointer on. Test mode shows the acknowledgement in register 0x0F,
// the version word in registers 0x34/0x35 (and 0x01/0x00) and the fuse bank chosen through the
// fuse control register 0x0A in register 0x0B.
class I2cRegisterChip : public SimChip {
 public:
  using SimChip::SimChip;

  [[nodiscard]] ChipBus Bus() const override { return ChipBus::I2c; }

 protected:
  static constexpr std::uint8_t FuseControl = 0x0A;

  [[nodiscard]] bool AcceptsEntry(const EntryPulses& pulses) const override;
  void ResetVolatileState() override;
  void OnBurnPulse() override;
  [[nodiscard]] bool OnI2cWrite(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] bool OnI2cRead(std::span<std::uint8_t> bytes) override;

  virtual void WriteRegister(std::uint8_t address, std::uint8_t value);
  virtual void OnCommand(std::uint8_t) {}
  [[nodiscard]] std::uint8_t Register(std::uint8_t address) const { return registers_[address]; }
  // Latches a normal or margin read of a bank when the control value asks for one; false when
  // the value is no read request.
  bool SelectFuseRead(std::uint8_t control);
  BurnSequence& Burn() { return burn_; }

 private:
  [[nodiscard]] std::uint8_t ReadRegister(std::uint8_t address) const;

  std::uint8_t pointer_ = 0;
  std::uint8_t fuseData_ = 0;
  std::array<std::uint8_t, 256> registers_{};
  BurnSequence burn_;
};

}  // namespace otpix::sim
