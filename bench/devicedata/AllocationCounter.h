#pragma once

#include <cstddef>
#include <cstdio>

namespace otpix::bench {

// Counts of the program's operator new / delete calls since start.
struct AllocationCounts {
  std::size_t allocations = 0;
  std::size_t releases = 0;
  std::size_t Live() const { return allocations - releases; }
};

AllocationCounts CurrentAllocations();

// Runs action (given the round number) warmUp times, then rounds times, and prints how many
// allocations the measured rounds left alive: a repeated operation must not grow its memory.
template <typename Action>
void PrintAllocationGrowth(const char* what, int warmUp, int rounds, Action action) {
  for (int i = 0; i < warmUp; ++i) action(i);
  const auto before = CurrentAllocations();
  for (int i = warmUp; i < warmUp + rounds; ++i) action(i);
  const auto after = CurrentAllocations();
  std::printf("%s: live allocations before/after %d rounds: %zu / %zu (growth %lld)\n", what,
              rounds, before.Live(), after.Live(),
              static_cast<long long>(after.Live()) - static_cast<long long>(before.Live()));
}

}  // namespace otpix::bench
