#pragma once

#include <array>

#include "sim/BurnSequence.h"
#include "sim/FuseRegisterFile.h"
#include "sim/SimChip.h"

namespace otpix::sim {

// Core KVR418 on SPI. Full duplex: the byte clocked back is the byte received before, except
// where a command puts an answer in its place (test-mode acknowledgement, version, register).
class Kvr418Chip : public SimChip {
 public:
  using SimChip::SimChip;

  [[nodiscard]] ChipBus Bus() const override { return ChipBus::Spi; }
  [[nodiscard]] std::uint8_t SpiTransfer(std::uint8_t in) override;

 protected:
  [[nodiscard]] bool AcceptsEntry(const EntryPulses& pulses) const override;
  void OnEnteredTestMode() override;
  void ResetVolatileState() override;
  void OnBurnPulse() override;

 private:
  [[nodiscard]] static FuseRegisterFile::Layout RegisterLayout();
  void StartCommand(std::uint8_t command);
  void TakeArgument(std::uint8_t argument);
  [[nodiscard]] std::uint8_t VersionByte() const;

  std::uint8_t out_ = 0xFF;
  std::uint8_t command_ = 0;
  int argumentsWanted_ = 0;
  std::array<std::uint8_t, 2> arguments_{};
  int argumentCount_ = 0;
  FuseRegisterFile registers_{RegisterLayout()};
  BurnSequence burn_;
};

}  // namespace otpix::sim
