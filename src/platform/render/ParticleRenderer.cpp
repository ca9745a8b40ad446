/*
 * Keeps the process-wide list of enabled particle renderers, which the frame builder reads for
 * each camera.
 */
#include "render/ParticleRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

namespace {
std::vector<ParticleRenderer*>& EnabledParticleRenderers() {
    static std::vector<ParticleRenderer*> renderers;
    return renderers;
}
}

const std::vector<ParticleRenderer*>& ParticleRenderer::AllEnabled() { return EnabledParticleRenderers(); }

void ParticleRenderer::OnEnable() { EnabledParticleRenderers().push_back(this); }

// Later entries shift down, so the rest keep the order in which they were enabled; a renderer that
// is not listed changes nothing.
void ParticleRenderer::OnDisable() {
    auto& renderers = EnabledParticleRenderers();
    renderers.erase(std::remove(renderers.begin(), renderers.end(), this), renderers.end());
}

void ParticleRenderer::Describe(nlohmann::ordered_json& out) const {
    out["particles"] = m_Particles.size();
    out["material"] = m_Material ? m_Material->Name() : "";
}

} // namespace platform
