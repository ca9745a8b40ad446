#pragma once

#include <cstdint>

namespace platform_bench {

// Heap allocations made by this program so far (every operator new counts); benchmarks read it before
// and after a steady frame to show that the frame allocates nothing.
uint64_t AllocationCount();

} // namespace platform_bench
