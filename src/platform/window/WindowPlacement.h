#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace platform {

class SettingsStore;

// Where a desktop window stands and how large it is, in the desktop's points. A fullscreen window
// covers its display at the desktop's resolution; its size and position are then those of the window
// it comes back to.
struct WindowPlacement {
    // A rectangle of the desktop: a display's usable area.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool Contains(glm::ivec2 point) const;
    };

    int width = 1280;
    int height = 720;
    std::optional<glm::ivec2> position;  // the top-left corner; none: centred
    bool fullscreen = false;

    // This placement fitted to the displays there are now: no larger than the display it is on, and
    // centred when its corner is on none of them (as after a display was unplugged).
    WindowPlacement FittedTo(const std::vector<Area>& displays) const;
    // The placement remembered in `store` under keys of its own ("window.width", "window.height",
    // "window.x", "window.y", "window.fullscreen"), `fallback`'s where none is or one makes no sense.
    static WindowPlacement Remembered(const SettingsStore& store, const WindowPlacement& fallback);
    // Writes this placement under those keys; unchanged values are not written again.
    void Remember(SettingsStore& store) const;
};

} // namespace platform
