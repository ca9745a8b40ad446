#pragma once

namespace platform {
class Engine;
}

namespace content {

// Registers "RenderDemo": a curved, fogged track of boxes, a blinking runner, a few particles, and a
// UI panel with every control (text, images, button, slider, input field, canvas group, layout
// containers, a panel hidden and shown by scale).
void RegisterRenderDemo(platform::Engine& engine);

} // namespace content
