#include "window/WindowPlacement.h"

#include "settings/SettingsStore.h"

#include <algorithm>

namespace platform {

namespace {

constexpr const char* k_WidthKey = "window.width";
constexpr const char* k_HeightKey = "window.height";
constexpr const char* k_XKey = "window.x";
constexpr const char* k_YKey = "window.y";
constexpr const char* k_FullscreenKey = "window.fullscreen";

// Sides a remembered window may have, in points: smaller is a window nobody can use, larger no display.
constexpr int32_t k_MinSide = 64;
constexpr int32_t k_MaxSide = 16384;
// Of the window's top-left corner this much must lie on a display for it to be reached and moved.
constexpr int k_GrabMargin = 32;

bool IsInt(const SettingsStore& store, const char* key) { return store.TypeOf(key) == SettingValue::Type::Int; }

void Write(SettingsStore& store, const char* key, int32_t value) {
    if (!IsInt(store, key) || store.GetInt(key) != value) store.SetInt(key, value);
}

} // namespace

bool WindowPlacement::Area::Contains(glm::ivec2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
}

WindowPlacement WindowPlacement::FittedTo(const std::vector<Area>& displays) const {
    WindowPlacement fitted = *this;
    if (displays.empty()) return fitted;
    const Area* home = &displays.front();
    if (position) {
        auto on = std::find_if(displays.begin(), displays.end(),
                               [&](const Area& area) { return area.Contains(*position + glm::ivec2(k_GrabMargin)); });
        if (on == displays.end()) {
            fitted.position.reset();
        } else {
            home = &*on;
        }
    }
    fitted.width = std::clamp(width, static_cast<int>(k_MinSide), std::max(home->width, static_cast<int>(k_MinSide)));
    fitted.height = std::clamp(height, static_cast<int>(k_MinSide), std::max(home->height, static_cast<int>(k_MinSide)));
    return fitted;
}

WindowPlacement WindowPlacement::Remembered(const SettingsStore& store, const WindowPlacement& fallback) {
    WindowPlacement placement = fallback;
    auto side = [&](const char* key, int fallbackSide) {
        if (!IsInt(store, key)) return fallbackSide;
        int32_t value = store.GetInt(key);
        return value >= k_MinSide && value <= k_MaxSide ? static_cast<int>(value) : fallbackSide;
    };
    // A size is taken whole or not at all: half of one with half of another is nobody's window.
    int width = side(k_WidthKey, 0);
    int height = side(k_HeightKey, 0);
    if (width && height) {
        placement.width = width;
        placement.height = height;
    }
    if (IsInt(store, k_XKey) && IsInt(store, k_YKey)) placement.position = glm::ivec2(store.GetInt(k_XKey), store.GetInt(k_YKey));
    if (IsInt(store, k_FullscreenKey)) placement.fullscreen = store.GetInt(k_FullscreenKey) != 0;
    return placement;
}

void WindowPlacement::Remember(SettingsStore& store) const {
    Write(store, k_WidthKey, width);
    Write(store, k_HeightKey, height);
    if (position) {
        Write(store, k_XKey, position->x);
        Write(store, k_YKey, position->y);
    } else {
        store.DeleteKey(k_XKey);
        store.DeleteKey(k_YKey);
    }
    Write(store, k_FullscreenKey, fullscreen ? 1 : 0);
}

} // namespace platform
