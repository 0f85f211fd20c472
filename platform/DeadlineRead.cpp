/*
 * Turns one read with a timeout into raw attempts against a fixed deadline, so early wake-ups are
 * retried with only the time left.
 */
#include "platform/DeadlineRead.h"

#include <algorithm>

namespace otpix::platform {
namespace {

// Longer waits are cut to this, which keeps the deadline within the clock's range.
constexpr std::chrono::milliseconds kLongestWait = std::chrono::hours(24);

}  // namespace

DeadlineReadResult ReadWithin(const RawReader& read, const base::Clock& clock,
                              std::chrono::milliseconds timeout) {
  using std::chrono::milliseconds;
  // A negative timeout becomes zero, so one attempt is still made without waiting.
  const auto deadline = clock.Now() + std::clamp(timeout, milliseconds::zero(), kLongestWait);
  for (;;) {
    // Rounded up: 0.4 ms left waits 1 ms rather than spinning at 0; once past the deadline the
    // negative rest is sent as zero.
    const auto left = std::chrono::ceil<milliseconds>(deadline - clock.Now());
    const RawRead attempt = read(std::max(left, milliseconds::zero()));
    switch (attempt.outcome) {
      case RawRead::Outcome::Report:
        return {toollink::HidReadResult::Report, attempt.length};
      case RawRead::Outcome::Failed:
        return {toollink::HidReadResult::Gone, 0};
      case RawRead::Outcome::Nothing:
      case RawRead::Outcome::Interrupted:
        // With a zero timeout the first empty attempt ends here.
        if (clock.Now() >= deadline) return {toollink::HidReadResult::Timeout, 0};
        break;
    }
  }
}

}  // namespace otpix::platform
