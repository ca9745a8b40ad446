#pragma once

namespace platform {
class Engine;
class Scene;
}

namespace content {

// The real-money store of the main scene: a popup with a page of four coin packs and a page of four
// premium packs, each pack a button with its amount and price; prev/next (arrows), close (Escape, B).
void BuildStore(platform::Scene& scene);
// What the sandbox store's console sells: the packs with their titles and prices.
void RegisterStoreProducts(platform::Engine& engine);

} // namespace content
