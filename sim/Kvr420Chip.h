#pragma once

#include <array>
#include <optional>

#include "sim/BurnSequence.h"
#include "sim/FuseRegisterFile.h"
#include "sim/SimChip.h"

namespace otpix::sim {

// Core KVR420 on its own single-wire protocol: register writes and reads, a test-mode check
// command, fuse control and data registers and a burn prepared through register 0x0F.
class Kvr420Chip : public SimChip {
 public:
  using SimChip::SimChip;

  [[nodiscard]] ChipBus Bus() const override { return ChipBus::SingleWire420; }
  [[nodiscard]] WireStatus WireWrite(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] WireStatus WireRead(std::span<std::uint8_t> bytes) override;

 protected:
  [[nodiscard]] bool AcceptsEntry(const EntryPulses& pulses) const override;
  void ResetVolatileState() override;
  void OnBurnPulse() override;

 private:
  [[nodiscard]] static FuseRegisterFile::Layout RegisterLayout();
  void BurnStepCommand(std::uint8_t command);

  std::optional<std::uint8_t> answer_;
  FuseRegisterFile registers_{RegisterLayout()};
  BurnSequence burn_;
};

}  // namespace otpix::sim
