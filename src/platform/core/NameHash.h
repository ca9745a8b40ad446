#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Stable identifier of a name (FNV-1a, 32 bits) for animator parameters, states and shader values:
// the same on every run and machine.
constexpr int32_t NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

} // namespace platform
