#pragma once

#include <cstdint>

#include "sim/ChipCatalog.h"

namespace otpix::sim {

// The fuses a chip leaves the factory with: the bits that tell variants of one silicon apart
// (and the KSC532's I2C address), burned before any user gets the chip. A simulated chip always
// carries them.
[[nodiscard]] std::uint64_t FactoryFuses(const ChipModel& chip);

}  // namespace otpix::sim
