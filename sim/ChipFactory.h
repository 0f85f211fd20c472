#pragma once

#include <cstdint>
#include <memory>

#include "sim/SimChip.h"

namespace otpix::sim {

// A chip of the model's core, with these fuses and faults.
[[nodiscard]] std::unique_ptr<SimChip> MakeChip(const ChipModel& model, std::uint64_t fuses,
                                                const ChipFaults& faults);

}  // namespace otpix::sim
