#pragma once

namespace platform {
class Engine;
class ParticleRenderer;
class SceneObject;
}
class ConsumableDatabase;

namespace content {

// The power-up templates in the engine's template library, one per kind, listed in `catalogue`: each
// a pickup on the power-up layer (a trigger and a spinning model) carrying its kind, with its duration,
// icon, sound while active and sparkles on the character. Call once per engine.
void BuildPowerups(platform::Engine& engine, ConsumableDatabase& catalogue);

// Draws the particle effect on `object`: glowing squares in the particles' own colours.
platform::ParticleRenderer& AddParticleRenderer(platform::SceneObject& object);

} // namespace content
