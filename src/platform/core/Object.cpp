/*
 * Keeps a table of slots that gives every Object a handle for its lifetime. Register takes a slot
 * from the free list, or adds one when the list is empty; Unregister clears it, raises its
 * generation and puts it at the head of the list, so the slot freed last is reused first.
 */
#include "core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {
// Slot storage only ever grows; index 0 is reserved so that a zero handle means none.
std::vector<ObjectRegistry::Slot>& Storage();
uint32_t g_FirstFree = 0;
uint32_t g_Live = 0;
uint64_t g_Made = 0;
}

ObjectRegistry::Slot* ObjectRegistry::s_Slots = nullptr;
uint32_t ObjectRegistry::s_Count = 0;

namespace {
std::vector<ObjectRegistry::Slot>& Storage() {
    static std::vector<ObjectRegistry::Slot> slots(1);
    return slots;
}
}

Handle ObjectRegistry::Register(Object* object) {
    auto& slots = Storage();
    uint32_t index = g_FirstFree;
    if (index != 0) {
        g_FirstFree = slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
        // Growing may move the vector's storage, and the inline Resolve reads through these two
        // copies, so both are refreshed here.
        s_Slots = slots.data();
        s_Count = static_cast<uint32_t>(slots.size());
    }
    Slot& slot = slots[index];
    slot.object = object;
    slot.nextFree = 0;
    ++g_Live;
    ++g_Made;
    return Handle{index, slot.generation};
}

void ObjectRegistry::Unregister(Handle handle) {
    auto& slots = Storage();
    if (handle.index == 0 || handle.index >= slots.size() || slots[handle.index].generation != handle.generation) {
        std::fprintf(stderr, "ObjectRegistry: unregistering an unknown handle\n");
        std::abort();
    }
    Slot& slot = slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    // Generation 0 belongs to the none handle, so a counter that wraps goes on from 1.
    if (slot.generation == 0) slot.generation = 1;
    slot.nextFree = g_FirstFree;
    g_FirstFree = handle.index;
    --g_Live;
}

uint32_t ObjectRegistry::LiveCount() { return g_Live; }

uint64_t ObjectRegistry::MadeCount() { return g_Made; }

} // namespace platform
