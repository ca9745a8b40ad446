#pragma once

#include <cstdint>

namespace platform {

// Index and generation of a live object in the registry; {0, 0} is none.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

class Object;

// The process-wide table that turns handles back into objects. A slot's generation grows when its
// object dies, so every handle to a dead object reads as none from then on, whatever engine made it.
// Main thread only.
class ObjectRegistry {
public:
    static Handle Register(Object* object);
    static void Unregister(Handle handle);
    static Object* Resolve(Handle handle) {
        if (handle.index == 0 || handle.index >= s_Count) return nullptr;
        const Slot& slot = s_Slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static uint32_t LiveCount();
    // Objects registered since the process started: what a frame made, as the difference.
    static uint64_t MadeCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };

private:
    static Slot* s_Slots;
    static uint32_t s_Count;
};

// Base of everything a Ref can point at: scene objects and components. Copying an Object gives the
// copy a handle of its own.
class Object {
public:
    Object() : m_Handle(ObjectRegistry::Register(this)) {}
    Object(const Object&) : m_Handle(ObjectRegistry::Register(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectRegistry::Unregister(m_Handle); }

    Handle GetHandle() const { return m_Handle; }

private:
    Handle m_Handle;
};

} // namespace platform
