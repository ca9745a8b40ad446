#pragma once

namespace platform {
class Engine;
}

namespace content {

// Registers "IconPortrait": Tiny Cat before a big coin on a see-through background, framed for a
// square screen. scripts/render-pictures draws the desktop's icons from it.
void RegisterIconPortrait(platform::Engine& engine);

} // namespace content
