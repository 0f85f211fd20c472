/*
 * Tracks a bank burn as a fixed array of expected steps plus a cursor. Each Start variant fills
 * the array and resets the cursor; Feed moves the cursor forward or abandons the sequence at the
 * first mismatch.
 */
#include "sim/BurnSequence.h"

#include <algorithm>

namespace otpix::sim {

void BurnSequence::Start(int bank, std::uint32_t value, std::initializer_list<BurnStep> steps) {
  // Steps beyond MaxSteps are dropped.
  count_ = std::min(steps.size(), MaxSteps);
  std::copy_n(steps.begin(), count_, steps_.begin());
  next_ = 0;
  bank_ = bank;
  value_ = value;
}

void BurnSequence::StartThreePulseBurn(int bank, std::uint32_t value, std::uint32_t tokenBase,
                                       bool withArm) {
  // For example, with tokenBase 0x100 and bank 2 the stage tokens are 0x122, 0x1A2, 0x1E2 and
  // 0x102.
  const auto stage = [&](std::uint32_t command) {
    return BurnStep::Token(tokenBase + command + bank);
  };
  const std::array<BurnStep, 7> steps{stage(0x20),       BurnStep::Pulse(), stage(0xA0),
                                      BurnStep::Pulse(), stage(0xE0),       BurnStep::Pulse(),
                                      stage(0x00)};
  const std::size_t first = withArm ? 0 : 1;
  count_ = steps.size() - first;
  std::copy(steps.begin() + first, steps.end(), steps_.begin());
  next_ = 0;
  bank_ = bank;
  value_ = value;
}

void BurnSequence::StartPulses(int bank, std::uint32_t value, std::size_t pulseCount) {
  count_ = std::min(pulseCount, MaxSteps);
  std::fill_n(steps_.begin(), count_, BurnStep::Pulse());
  next_ = 0;
  bank_ = bank;
  value_ = value;
}

bool BurnSequence::Feed(BurnStep event) {
  // While no sequence is running, including after a start with zero steps, every event is ignored.
  if (count_ == 0) return false;
  if (!(steps_[next_] == event)) {
    Abort();
    return false;
  }
  if (++next_ < count_) return false;
  // Completion ends the sequence but keeps the bank and value so that Bank and Value can still
  // report them.
  Abort();
  return true;
}

}  // namespace otpix::sim
