#pragma once

#include <vector>

#include "app/WindowServices.h"

namespace otpix::app {

// The chips the selection offers with a button of their own, in the window's group and grid
// order.
[[nodiscard]] std::vector<ChipEntry> OfferedChips();

}  // namespace otpix::app
