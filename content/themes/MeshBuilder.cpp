#include "content/themes/MeshBuilder.h"

#include "platform/render/Mesh.h"

namespace content {

MeshBuilder::MeshBuilder() = default;
MeshBuilder::~MeshBuilder() = default;

void MeshBuilder::Add(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size,
                      const glm::quat& rotation, const glm::vec4& color) {
    uint32_t packed = platform::PackColor(color);
    Append(part, position, size, rotation, &packed);
}

void MeshBuilder::AddKeepingColors(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size,
                                   const glm::quat& rotation) {
    Append(part, position, size, rotation, nullptr);
}

void MeshBuilder::Append(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size,
                         const glm::quat& rotation, const uint32_t* color) {
    auto base = static_cast<uint32_t>(m_Vertices.size());
    for (const platform::MeshVertex& vertex : part.Vertices()) {
        platform::MeshVertex placed;
        placed.position = position + rotation * (vertex.position * size);
        placed.normal = glm::normalize(rotation * (vertex.normal / size));
        placed.color = color ? *color : vertex.color;
        m_Vertices.push_back(placed);
    }
    for (uint32_t index : part.Indices()) m_Indices.push_back(base + index);
}

std::shared_ptr<platform::Mesh> MeshBuilder::Build(std::string name, bool twoSided) const {
    std::vector<uint32_t> indices = m_Indices;
    if (twoSided) {
        for (size_t i = 0; i + 2 < m_Indices.size(); i += 3) {
            indices.push_back(m_Indices[i]);
            indices.push_back(m_Indices[i + 2]);
            indices.push_back(m_Indices[i + 1]);
        }
    }
    return std::make_shared<platform::Mesh>(std::move(name), m_Vertices, std::move(indices));
}

} // namespace content
