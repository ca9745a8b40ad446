/*
 * Merges placed copies of mesh parts into one growing list of vertices and indices. Add and
 * AddKeepingColors both go through Append, which drops the triangles on hidden sides and copies
 * the rest; they differ in whether a colour is passed. Build leaves the lists as they are, so a
 * builder can go on growing after it.
 */
#include "content/themes/MeshBuilder.h"

#include "platform/render/Mesh.h"

#include <cmath>
#include <cstdint>

namespace content {

MeshBuilder::MeshBuilder() = default;
MeshBuilder::~MeshBuilder() = default;

void MeshBuilder::Add(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size,
                      const glm::quat& rotation, const glm::vec4& color, uint8_t hidden) {
    uint32_t packed = platform::PackColor(color);
    Append(part, position, size, rotation, &packed, hidden);
}

void MeshBuilder::AddKeepingColors(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size,
                                   const glm::quat& rotation) {
    Append(part, position, size, rotation, nullptr, k_ShowAll);
}

namespace {

bool IsHidden(const glm::vec3& normal, uint8_t hidden) {
    // Just under the cosine of 45 degrees (0.707), so a face tilted halfway between two axes
    // counts for both.
    constexpr float k_Facing = 0.7f;
    return ((hidden & MeshBuilder::k_Bottom) && normal.y < -k_Facing) ||
           ((hidden & MeshBuilder::k_Ends) && std::abs(normal.z) > k_Facing) ||
           ((hidden & MeshBuilder::k_Sides) && std::abs(normal.x) > k_Facing);
}

} // namespace

void MeshBuilder::Append(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size,
                         const glm::quat& rotation, const uint32_t* color, uint8_t hidden) {
    const auto& vertices = part.Vertices();
    const auto& indices = part.Indices();
    // Only the vertices of the faces kept, each once.
    constexpr uint32_t k_Unused = UINT32_MAX;
    std::vector<uint32_t> placedAt(vertices.size(), k_Unused);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec3 normal = vertices[indices[i]].normal + vertices[indices[i + 1]].normal + vertices[indices[i + 2]].normal;
        // The normal is tested before the rotation, so the hidden sides are those of the part
        // itself, not of the placed result.
        if (hidden != k_ShowAll && IsHidden(glm::normalize(normal), hidden)) continue;
        for (size_t corner = i; corner < i + 3; ++corner) {
            uint32_t index = indices[corner];
            if (placedAt[index] == k_Unused) {
                const platform::MeshVertex& vertex = vertices[index];
                platform::MeshVertex placed;
                placed.position = position + rotation * (vertex.position * size);
                // Normals are divided by the size so that they stay at right angles to a stretched
                // surface; no component of the size may be 0.
                placed.normal = glm::normalize(rotation * (vertex.normal / size));
                placed.color = color ? *color : vertex.color;
                // Counts from the start of the merged list, earlier parts included, so the index
                // needs no offset later.
                placedAt[index] = static_cast<uint32_t>(m_Vertices.size());
                m_Vertices.push_back(placed);
            }
            m_Indices.push_back(placedAt[index]);
        }
    }
}

std::shared_ptr<platform::Mesh> MeshBuilder::Build(std::string name) const {
    return std::make_shared<platform::Mesh>(std::move(name), m_Vertices, m_Indices);
}

} // namespace content
