/*
 * Builds the RAM program block once, on first call, by copying its range out of the loaded image;
 * a failed load is not retried.
 */
#include "sim/RamProgram.h"

#include "devicedata/RamImage.h"

namespace otpix::sim {

const std::vector<std::uint8_t>& RamProgramBlock() {
  static const std::vector<std::uint8_t> block = [] {
    devicedata::RamImage image;
    if (!devicedata::LoadRamImage(image, 0)) return std::vector<std::uint8_t>{};
    const auto* start = image.data() + devicedata::kRamBlockStart;
    return std::vector<std::uint8_t>(start, start + devicedata::kRamBlockSize);
  }();
  return block;
}

}  // namespace otpix::sim
