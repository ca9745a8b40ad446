/*
 * Emits and simulates particles in a fixed array whose first m_Count entries are alive, oldest
 * first. Each frame ages, moves and packs the live particles, then emits new ones, then copies the
 * result into the ParticleRenderer on the same object. Because emission follows ageing, particles
 * emitted during a frame update are handed over at their starting position before they first move.
 * Play restarts the clock and the random sequence, and OnDisable empties both the array and the
 * renderer's list.
 */
#include "animation/ParticleEffect.h"

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "render/ParticleRenderer.h"
#include "settings/Json.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Different effects start their own sequences at different places, in a reproducible order.
uint32_t NextSeed() {
    static uint32_t counter = 0;
    // The counter is shared by all effects, so a seed depends on the order of Play calls. Setting
    // the low bit keeps the seed from being 0, a state xorshift can never leave. The second call,
    // for example, gives 0x3C6EF372, which becomes 0x3C6EF373.
    return 0x9E3779B9u * (++counter) | 1u;
}

} // namespace

float ParticleEffect::NextRandom() {
    // xorshift32
    uint32_t x = m_RandomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_RandomState = x;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(x >> 8) / 16777216.0f;
}

void ParticleEffect::Play() {
    m_RandomState = NextSeed();
    m_Time = 0.0f;
    m_EmitCarry = 0.0f;
    m_Emitting = true;
    // The first cycle's burst has to come from here, as EmitForFrame emits one only when a loop
    // wraps.
    Emit(burst);
}

void ParticleEffect::Stop(bool clear) {
    m_Emitting = false;
    if (clear) m_Count = 0;
}

void ParticleEffect::OnEnable() {
    // Room for every particle it can hold, now: a burst later in the run makes no allocation.
    if (ParticleRenderer* renderer = Owner().GetComponent<ParticleRenderer>()) renderer->Particles().reserve(m_Particles.size());
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    m_Emitting = false;
    m_Count = 0;
    // Hands over an empty list; without this the renderer would still hold the last particles it
    // was given.
    Publish();
}

void ParticleEffect::Publish() {
    ParticleRenderer* renderer = Owner().GetComponent<ParticleRenderer>();
    if (!renderer) return;
    std::vector<Particle>& drawn = renderer->Particles();
    drawn.clear();
    drawn.reserve(m_Particles.size());
    for (int i = 0; i < m_Count; ++i) {
        const LiveParticle& live = m_Particles[static_cast<size_t>(i)];
        drawn.push_back({live.position, live.size, live.colour});
    }
}

void ParticleEffect::Emit(int count) {
    if (count <= 0) return;
    const Transform& transform = GetTransform();
    glm::vec3 origin = transform.Position();
    glm::vec3 axis = transform.TransformDirection(direction);
    float axisLength = glm::length(axis);
    axis = axisLength > 1e-6f ? axis / axisLength : glm::vec3(0.0f, 1.0f, 0.0f);
    // Two directions across the axis, for the spread.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 across1 = glm::normalize(glm::cross(axis, helper));
    glm::vec3 across2 = glm::cross(axis, across1);
    for (int i = 0; i < count; ++i) {
        if (m_Count == k_MaxParticles) {
            // Full: the oldest particle makes room.
            std::move(m_Particles.begin() + 1, m_Particles.end(), m_Particles.begin());
            // The shift frees the last slot, which the new particle then takes, so age order
            // holds.
            --m_Count;
        }
        float angle = NextRandom() * 6.2831853f;
        // Tilt away from the axis in radians, at most a quarter turn. With spread 0.3 and a draw
        // of 0.5 it is about 0.236, or 13.5 degrees.
        float tilt = std::clamp(spread, 0.0f, 1.0f) * NextRandom() * 1.5707963f;
        glm::vec3 across = std::cos(angle) * across1 + std::sin(angle) * across2;
        glm::vec3 heading = std::cos(tilt) * axis + std::sin(tilt) * across;
        LiveParticle& particle = m_Particles[static_cast<size_t>(m_Count++)];
        particle.position = origin;
        particle.velocity = heading * startSpeed;
        particle.age = 0.0f;
        // Fixed at birth, so a later change of the field affects new particles only; sizes and
        // colours are read afresh from the fields every frame.
        particle.lifetime = std::max(lifetime, 1e-3f);
        particle.size = startSize;
        particle.colour = startColour;
    }
}

void ParticleEffect::OnFrame() {
    float delta = DeltaTime();
    // Age and move the live particles, keeping them packed and in age order.
    int kept = 0;
    for (int i = 0; i < m_Count; ++i) {
        LiveParticle particle = m_Particles[static_cast<size_t>(i)];
        particle.age += delta;
        if (particle.age >= particle.lifetime) continue;
        // Velocity changes before position, so this frame's move already includes this frame's
        // gravity.
        particle.velocity.y -= gravity * delta;
        particle.position += particle.velocity * delta;
        float t = particle.age / particle.lifetime;
        particle.size = startSize + (endSize - startSize) * t;
        particle.colour = glm::mix(startColour, endColour, t);
        // The write index never passes the read index, so no unread particle is overwritten.
        m_Particles[static_cast<size_t>(kept++)] = particle;
    }
    m_Count = kept;

    if (m_Emitting) EmitForFrame(delta);
    Publish();
}

void ParticleEffect::EmitForFrame(float delta) {
    float cycle = std::max(duration, 1e-3f);
    float emitTime = delta;
    m_Time += delta;
    if (m_Time >= cycle) {
        if (loop) {
            // A long frame may span several cycles but gives one burst: with a cycle of 1, a time
            // of 3.2 wraps to 0.2.
            m_Time = std::fmod(m_Time, cycle);
            Emit(burst);
        } else {
            // Emission ends exactly at the end of the duration.
            emitTime = std::max(0.0f, delta - (m_Time - cycle));
            m_Time = cycle;
            m_Emitting = false;
        }
    }
    // Carrying the fraction keeps the rate independent of frame length: 20 per second at 60 frames
    // per second adds a third of a particle per frame, so about one appears every third frame.
    m_EmitCarry += emitTime * std::max(emissionRate, 0.0f);
    int due = static_cast<int>(m_EmitCarry);
    m_EmitCarry -= static_cast<float>(due);
    Emit(std::min(due, k_MaxParticles));
}

void ParticleEffect::Describe(nlohmann::ordered_json& out) const {
    out["playing"] = IsPlaying();
    out["emitting"] = m_Emitting;
    out["particles"] = m_Count;
    out["time"] = Json::Float(m_Time);
    out["duration"] = Json::Float(duration);
    out["loop"] = loop;
}

} // namespace platform
