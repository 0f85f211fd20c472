#pragma once

#include <cstddef>

namespace otpix::bench {

// Counts of the program's operator new / delete calls since start.
struct AllocationCounts {
  std::size_t allocations = 0;
  std::size_t releases = 0;
  std::size_t Live() const { return allocations - releases; }
};

AllocationCounts CurrentAllocations();

}  // namespace otpix::bench
