/*
 * Keeps float values in a small process-wide array searched from the front; the overloads that
 * take a name hash it and go through the ones that take an id, so both reach the same entry.
 */
#include "render/ShaderGlobals.h"

#include "core/Log.h"
#include "core/NameHash.h"

#include <array>

namespace platform {

namespace {

// A fixed table: setting a value never allocates, so a steady frame stays allocation-free.
constexpr size_t k_Capacity = 64;

struct Entry {
    int32_t id;
    float value;
};

std::array<Entry, k_Capacity> s_Entries;
size_t s_Count = 0;

Entry* FindEntry(int32_t id) {
    for (size_t i = 0; i < s_Count; ++i) {
        if (s_Entries[i].id == id) return &s_Entries[i];
    }
    return nullptr;
}

} // namespace

int32_t ShaderGlobals::PropertyToId(std::string_view name) { return NameHash(name); }

void ShaderGlobals::SetGlobalFloat(int32_t id, float value) {
    if (Entry* entry = FindEntry(id)) {
        entry->value = value;
        return;
    }
    // Only a new id gets this far, so a full table still takes new values for the 64 it holds.
    if (s_Count == k_Capacity) {
        Log::Error("Too many global shader values (at most {}): {} is not kept", k_Capacity, id);
        return;
    }
    s_Entries[s_Count++] = {id, value};
}

void ShaderGlobals::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(NameHash(name), value); }

float ShaderGlobals::GetGlobalFloat(int32_t id) {
    const Entry* entry = FindEntry(id);
    return entry ? entry->value : 0.0f;
}

float ShaderGlobals::GetGlobalFloat(std::string_view name) { return GetGlobalFloat(NameHash(name)); }

// Resetting the count is enough: FindEntry stops at s_Count, and later values overwrite the old
// entries.
void ShaderGlobals::Clear() { s_Count = 0; }

} // namespace platform
