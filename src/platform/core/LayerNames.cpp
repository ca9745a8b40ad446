/*
 * Keeps a table of 32 layer names and turns names into indices or bit masks by a linear,
 * case-sensitive search, with an empty string marking a layer that has no name.
 */
#include "core/LayerNames.h"

#include "core/Log.h"

namespace platform {

LayerNames::LayerNames() {
    m_Names[0] = "Default";
    m_Names[5] = "UI";
}

int LayerNames::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 1 at the start.
    if (name.empty()) return -1;
    for (int i = 0; i < k_Count; ++i) {
        if (m_Names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& LayerNames::LayerToName(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= k_Count) return none;
    return m_Names[static_cast<size_t>(layer)];
}

void LayerNames::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= k_Count) {
        Log::Error("There is no layer {} to name", layer);
        return;
    }
    m_Names[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t LayerNames::Mask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

} // namespace platform
