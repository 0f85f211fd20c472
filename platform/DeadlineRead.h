#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "base/Clock.h"
#include "toollink/HidController.h"

namespace otpix::platform {

// The outcome of one low-level read attempt.
struct RawRead {
  enum class Outcome {
    Report,       // a report of `length` bytes was read
    Nothing,      // the wait ended without a report
    Interrupted,  // a signal cut the wait short; the device may still be there
    Failed,       // the device cannot be read any more
  };
  Outcome outcome = Outcome::Nothing;
  std::size_t length = 0;
};

// One read attempt that waits at most the given time.
using RawReader = std::function<RawRead(std::chrono::milliseconds wait)>;

struct DeadlineReadResult {
  toollink::HidReadResult result = toollink::HidReadResult::Timeout;
  std::size_t length = 0;  // bytes read when result is Report
};

// Reads one report within timeout. Attempts that end early without a report (a signal, a
// spurious wake-up) are repeated with the time left, so only a failed device counts as gone.
[[nodiscard]] DeadlineReadResult ReadWithin(const RawReader& read, const base::Clock& clock,
                                            std::chrono::milliseconds timeout);

}  // namespace otpix::platform
