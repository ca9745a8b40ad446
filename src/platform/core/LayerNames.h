#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Names of the 32 object layers. Layer 0 is "Default" and 5 "UI" (the UI system's) from the start;
// content names the others.
class LayerNames {
public:
    static constexpr int k_Count = 32;

    LayerNames();
    // The layer's index, or -1 when no layer has this name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    // Bit mask of the named layers; unknown names add nothing.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, k_Count> m_Names;
};

} // namespace platform
