#pragma once

#include <cstddef>

namespace velmora::test {

// Watches the sizes asked of operator new in this test program while a probe lives, to show that
// a reader turns a count it cannot hold away before it allocates for it.
class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  // The largest single request since the probe was made.
  [[nodiscard]] std::size_t largest() const;
};

}  // namespace velmora::test
