#pragma once

#include "content/run/PowerupKinds.h"

#include <span>

namespace platform {
class Engine;
class ParticleRenderer;
class SceneObject;
}
class ConsumableDatabase;

namespace content {

// The power-up templates in the engine's template library, one per row of `kinds`, listed in
// `catalogue`: each a pickup on the power-up layer (a trigger and a spinning model) carrying its kind's
// class, with its shop name and prices, duration, icon, sound while active and sparkles on the
// character. Call once per engine.
void BuildPowerups(platform::Engine& engine, ConsumableDatabase& catalogue,
                   std::span<const PowerupKind> kinds = PowerupKinds());

// Draws the particle effect on `object`: glowing squares in the particles' own colours.
platform::ParticleRenderer& AddParticleRenderer(platform::SceneObject& object);

} // namespace content
