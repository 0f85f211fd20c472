/*
 * Replaces the global operator new and delete with malloc and free, counting each allocation and
 * each real release so the benchmarks can read totals.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> releases{0};

// A zero-byte request still gets a non-null block of its own, because malloc is asked for one
// byte.
void* CountedAllocation(std::size_t size) {
  // Relaxed order is enough: the counters are plain totals and order no other memory.
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void CountedRelease(void* memory) {
  // Deleting null counts as nothing, so Live stays allocations minus real frees.
  if (memory == nullptr) return;
  releases.fetch_add(1, std::memory_order_relaxed);
  std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) {
  return CountedAllocation(size);
}
void* operator new[](std::size_t size) {
  return CountedAllocation(size);
}
void operator delete(void* memory) noexcept {
  CountedRelease(memory);
}
void operator delete[](void* memory) noexcept {
  CountedRelease(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  CountedRelease(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  CountedRelease(memory);
}

namespace otpix::bench {

AllocationCounts CurrentAllocations() {
  return {allocations.load(std::memory_order_relaxed), releases.load(std::memory_order_relaxed)};
}

}  // namespace otpix::bench
