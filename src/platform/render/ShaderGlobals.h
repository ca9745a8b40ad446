#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Float values that every shader can read, by name or by the name's identifier (NameHash); the render
// system says which of them drive its shaders' effects. The values are process-wide, as a
// graphics card's global state is, and kept whether or not anything draws (headless runs read them
// too). A name never set reads 0. Main thread only.
class ShaderGlobals {
public:
    static int32_t PropertyToId(std::string_view name);
    static void SetGlobalFloat(int32_t id, float value);
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(int32_t id);
    static float GetGlobalFloat(std::string_view name);
    // Forgets every value; a new renderer starts from a clean state.
    static void Clear();
};

} // namespace platform
