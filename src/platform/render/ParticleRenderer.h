#pragma once

#include "core/Component.h"
#include "render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace platform {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.1f;            // world units across
    glm::vec4 color{1.0f};
};

// Draws a particle effect's live particles as camera-facing squares in the material's colour (times
// each particle's colour). The effect that simulates them fills Particles() every frame.
class ParticleRenderer final : public Component {
    PLATFORM_COMPONENT(ParticleRenderer)
public:
    ParticleRenderer() = default;
    explicit ParticleRenderer(std::shared_ptr<Material> material) : m_Material(std::move(material)) {}
    ParticleRenderer(const ParticleRenderer& other) : Component(other), m_Material(other.m_Material) {}

    std::vector<Particle>& Particles() { return m_Particles; }
    const std::vector<Particle>& Particles() const { return m_Particles; }
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }

    static const std::vector<ParticleRenderer*>& AllEnabled();
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> m_Material;
    std::vector<Particle> m_Particles;
};

} // namespace platform
