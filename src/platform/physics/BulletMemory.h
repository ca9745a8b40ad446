#pragma once

#include <cstdint>

namespace platform {

// Where Bullet's memory comes from. Blocks up to 64 KiB go back to free lists by size instead of to
// the heap, so that colliders coming and going all the time (pooled coins: Bullet makes and drops a
// broadphase proxy and tree nodes for each) allocate nothing once warm; blocks up to 1 KiB are taken
// from the heap 16 KiB at a time. Installed before Bullet's first allocation and for the rest of the
// process.
class BulletMemory {
public:
    static void Install();
    // Blocks taken from the heap so far (for the benchmarks).
    static uint64_t HeapAllocations();
};

} // namespace platform
