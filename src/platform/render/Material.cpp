/*
 * Builds materials and numbers them from 1 with a plain counter, so two threads must not construct
 * them at the same time.
 */
#include "render/Material.h"

namespace platform {

namespace {
uint32_t NextMaterialId() {
    static uint32_t next = 0;
    return ++next;
}
}

Material::Material(std::string name, const glm::vec4& color)
    : color(color), m_Name(std::move(name)), m_Id(NextMaterialId()) {}

std::shared_ptr<Material> Material::Create(std::string name, const glm::vec4& color) {
    return std::make_shared<Material>(std::move(name), color);
}

} // namespace platform
