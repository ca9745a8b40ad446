#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// How a surface looks: one flat colour (times the mesh's vertex colours), lit by the scene's light or
// not, fogged or not, bent with the world (ShaderEffect::Bend) or not, brightened by blinking
// (ShaderEffect::Brighten) or not. Shared by the renderers that use it; changes show on the next frame.
class Material {
public:
    explicit Material(std::string name, const glm::vec4& color = glm::vec4(1.0f));

    static std::shared_ptr<Material> Create(std::string name, const glm::vec4& color = glm::vec4(1.0f));

    const std::string& Name() const { return m_Name; }
    uint32_t Id() const { return m_Id; }

    glm::vec4 color;
    bool lit = true;
    bool fogged = true;
    bool curved = true;
    bool blinks = false;
    // Drawn after the solid surfaces, blended by the colour's alpha, without writing depth.
    bool transparent = false;
    // Drawn before every other surface, without the depth test and without writing depth (a sky):
    // what is drawn after covers it, and none of its pixels pays for a test.
    bool background = false;

private:
    std::string m_Name;
    uint32_t m_Id;
};

} // namespace platform
