#include "physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

constexpr size_t k_Granule = 16;       // also the alignment every kept block gets
constexpr size_t k_SmallClasses = 64;  // blocks up to 1 KiB, in steps of 16 bytes
constexpr size_t k_LargeClasses = 6;   // then 2, 4, ... 64 KiB (tree rebuilds, pair arrays)
constexpr size_t k_Classes = k_SmallClasses + k_LargeClasses;

// The class of a block of `size` bytes (1-based), or 0 when it is too large to keep.
size_t ClassOf(size_t size) {
    if (size <= k_SmallClasses * k_Granule) return size == 0 ? 1 : (size + k_Granule - 1) / k_Granule;
    size_t capacity = k_SmallClasses * k_Granule * 2;
    for (size_t large = 1; large <= k_LargeClasses; ++large, capacity *= 2) {
        if (size <= capacity) return k_SmallClasses + large;
    }
    return 0;
}

size_t CapacityOf(size_t sizeClass) {
    if (sizeClass <= k_SmallClasses) return sizeClass * k_Granule;
    return (k_SmallClasses * k_Granule) << (sizeClass - k_SmallClasses);
}

// Before every block: its size class (0 for a large block) and, for a large one, what to free.
struct alignas(k_Granule) Header {
    uint32_t sizeClass;
    void* raw;
};
static_assert(sizeof(Header) == k_Granule);

struct FreeBlock {
    FreeBlock* next;
};

std::mutex g_Lock;  // Bullet runs on the main thread; the lock only keeps a stray thread safe
std::array<FreeBlock*, k_Classes + 1> g_Free{};
std::atomic<uint64_t> g_HeapAllocations{0};

// Small blocks come from the heap a slab at a time: a run reaching a new peak of colliders (a busier
// stretch of track than any before) then seldom takes from the heap in the middle of a frame.
constexpr size_t k_SlabBytes = 16 * 1024;

// A new block of `sizeClass`, with the rest of its slab put on the free list. Called under the lock.
void* NewBlock(size_t sizeClass) {
    size_t stride = k_Granule + CapacityOf(sizeClass);
    size_t count = sizeClass <= k_SmallClasses ? std::max<size_t>(1, k_SlabBytes / stride) : 1;
    char* slab = static_cast<char*>(std::aligned_alloc(k_Granule, stride * count));
    if (!slab) return nullptr;
    g_HeapAllocations.fetch_add(1, std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i) {
        auto* header = reinterpret_cast<Header*>(slab + i * stride);
        header->sizeClass = static_cast<uint32_t>(sizeClass);
        header->raw = header;
        if (i == 0) continue;
        auto* block = reinterpret_cast<FreeBlock*>(header + 1);
        block->next = g_Free[sizeClass];
        g_Free[sizeClass] = block;
    }
    return reinterpret_cast<Header*>(slab) + 1;
}

void* Allocate(size_t size, int alignment) {
    size_t align = alignment > static_cast<int>(k_Granule) ? static_cast<size_t>(alignment) : k_Granule;
    size_t sizeClass = ClassOf(size);
    if (align == k_Granule && sizeClass != 0) {
        std::lock_guard<std::mutex> lock(g_Lock);
        if (FreeBlock* block = g_Free[sizeClass]) {
            g_Free[sizeClass] = block->next;
            return block;
        }
        return NewBlock(sizeClass);
    }
    // Very large or over-aligned: straight from the heap, with room in front for the header.
    g_HeapAllocations.fetch_add(1, std::memory_order_relaxed);
    size_t total = (align + size + align - 1) / align * align;
    char* raw = static_cast<char*>(std::aligned_alloc(align, total));
    if (!raw) return nullptr;
    auto* header = reinterpret_cast<Header*>(raw + align) - 1;
    header->sizeClass = 0;
    header->raw = raw;
    return raw + align;
}

void Free(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    if (header->sizeClass == 0) {
        std::free(header->raw);
        return;
    }
    std::lock_guard<std::mutex> lock(g_Lock);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = g_Free[header->sizeClass];
    g_Free[header->sizeClass] = block;
}

} // namespace

void BulletMemory::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(Allocate, Free);
        return true;
    }();
    (void)installed;
}

uint64_t BulletMemory::HeapAllocations() { return g_HeapAllocations.load(std::memory_order_relaxed); }

} // namespace platform
