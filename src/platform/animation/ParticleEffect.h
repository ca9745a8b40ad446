#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <span>

namespace platform {

// One live particle, in world space.
struct LiveParticle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // world units per second
    glm::vec4 colour{1.0f};    // linear RGBA, interpolated from start to end colour over its life
    float size = 0.0f;         // world units across, interpolated from start to end size
    float age = 0.0f;          // seconds
    float lifetime = 1.0f;     // seconds
};

// A small CPU particle effect: while it plays it emits particles from its object's position for
// `duration` seconds (over and over when it loops), and simulates them in world space with gravity.
// A ParticleRenderer on the same object draws them: the effect hands it its live particles every frame. Its random draws come from a generator of its own, so effects
// never disturb the game's random sequence.
class ParticleEffect final : public Component {
    PLATFORM_COMPONENT(ParticleEffect)
public:
    static constexpr int k_MaxParticles = 128;

    float duration = 1.0f;       // seconds of one emission cycle
    bool loop = false;
    bool playOnEnable = true;    // plays each time its object becomes active
    float emissionRate = 20.0f;  // particles per second while emitting
    int burst = 0;               // particles emitted at once at the start of each cycle
    float lifetime = 1.0f;       // seconds each particle lives
    float startSpeed = 2.0f;     // world units per second
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // emission axis, in the object's local axes
    float spread = 0.3f;         // 0: along the axis; 1: anywhere in the hemisphere around it
    float gravity = 0.0f;        // world units per second squared, pulling down
    float startSize = 0.2f;
    float endSize = 0.0f;
    glm::vec4 startColour{1.0f};
    glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};

    // Starts a new emission from time 0 (live particles carry on).
    void Play();
    // Stops emitting; live particles finish their lives unless `clear` removes them now.
    void Stop(bool clear = false);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return m_Emitting || m_Count > 0; }
    bool IsEmitting() const { return m_Emitting; }
    // Seconds into the current emission cycle.
    float Time() const { return m_Time; }
    float Duration() const { return duration; }
    bool Loops() const { return loop; }

    // The live particles in world space, oldest first; valid until this effect next updates (its
    // per-frame hook, Play or Stop). Read-only: the renderer draws them after the per-frame updates.
    std::span<const LiveParticle> LiveParticles() const { return {m_Particles.data(), static_cast<size_t>(m_Count)}; }

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Emit(int count);
    // This frame's emission: the cycle's burst and the rate's share of `delta` seconds.
    void EmitForFrame(float delta);
    // The live particles into the object's particle renderer, if it has one.
    void Publish();
    float NextRandom();  // [0, 1)

    std::array<LiveParticle, k_MaxParticles> m_Particles{};
    int m_Count = 0;
    float m_Time = 0.0f;
    float m_EmitCarry = 0.0f;  // fraction of a particle owed to the next frame
    bool m_Emitting = false;
    uint32_t m_RandomState = 0x9E3779B9u;
};

} // namespace platform
