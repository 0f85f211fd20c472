#pragma once

#include <array>
#include <cstddef>

#include "sim/BurnSequence.h"
#include "sim/SimChip.h"

namespace otpix::sim {

// Core KVR412 on its own single-wire protocol: two fuse banks read together, burned together
// with two pulses; it refuses commands while it is not in test mode.
class Kvr412Chip : public SimChip {
 public:
  using SimChip::SimChip;

  [[nodiscard]] ChipBus Bus() const override { return ChipBus::SingleWire412; }
  [[nodiscard]] WireStatus WireWrite(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] WireStatus WireRead(std::span<std::uint8_t> bytes) override;

 protected:
  [[nodiscard]] bool AcceptsEntry(const EntryPulses& pulses) const override;
  void ResetVolatileState() override;
  void OnBurnPulse() override;

 private:
  std::array<std::uint8_t, 2> answer_{};
  std::size_t answerLength_ = 0;
  BurnSequence burn_;
};

}  // namespace otpix::sim
