#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "platform/DeadlineRead.h"
#include "platform/windows/HidSystem.h"

namespace otpix::platform::windows {

// Reads one input report into `report` (at least the input report length), waiting at most
// `wait`. On expiry the read is cancelled and its end awaited before the buffer is handed back;
// a report that completed just as the wait ran out is still delivered.
[[nodiscard]] RawRead ReadOnce(HidFile& file, std::span<std::uint8_t> report,
                               std::chrono::milliseconds wait);

// Writes one whole output report, giving up (and cancelling) after `limit`. True when all of it
// was written.
[[nodiscard]] bool WriteWithin(HidFile& file, std::span<const std::uint8_t> report,
                               std::chrono::milliseconds limit);

}  // namespace otpix::platform::windows
