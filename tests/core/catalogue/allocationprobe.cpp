#include "allocationprobe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largestRequest{0};

}  // namespace

// Replaces the global allocation functions of this test program; the array and nothrow forms of
// the library forward to these.
void* operator new(std::size_t size) {
  if (watching.load(std::memory_order_relaxed)) {
    std::size_t seen = largestRequest.load(std::memory_order_relaxed);
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
    }
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

namespace velmora::test {

AllocationProbe::AllocationProbe() {
  largestRequest.store(0);
  watching.store(true);
}

AllocationProbe::~AllocationProbe() {
  watching.store(false);
}

std::size_t AllocationProbe::largest() const {
  return largestRequest.load();
}

}  // namespace velmora::test
