/*
 * Holds checked triangle data with its bounding box, a version and a chain of coarser meshes. The
 * constructor and later edits both go through Set, so no stored index lies outside the vertices.
 * SetCoarser refuses loops, which ForPixels relies on to come to an end.
 */
#include "render/Mesh.h"

#include "core/Log.h"

#include <algorithm>

namespace platform {

namespace {
uint32_t NextMeshId() {
    static uint32_t next = 0;
    return ++next;
}
// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, not 127.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }
}

uint32_t PackColor(const glm::vec4& color) {
    return static_cast<uint32_t>(ToByte(color.x)) | static_cast<uint32_t>(ToByte(color.y)) << 8 |
           static_cast<uint32_t>(ToByte(color.z)) << 16 | static_cast<uint32_t>(ToByte(color.w)) << 24;
}

glm::vec4 UnpackColor(uint32_t packed) {
    return glm::vec4(packed & 0xff, (packed >> 8) & 0xff, (packed >> 16) & 0xff, (packed >> 24) & 0xff) / 255.0f;
}

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : m_Name(std::move(name)), m_Id(NextMeshId()) {
    Set(std::move(vertices), std::move(indices));
}

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    // A bad index would read outside the vertex buffer on the graphics card: drop the triangles instead.
    bool valid = indices.size() % 3 == 0 &&
                 std::all_of(indices.begin(), indices.end(), [&](uint32_t index) { return index < vertices.size(); });
    if (!valid) {
        Log::Error("Mesh {} has indices outside its {} vertices or a partial triangle: it is drawn empty", m_Name,
                   vertices.size());
        indices.clear();
    }
    m_Vertices = std::move(vertices);
    m_Indices = std::move(indices);
    // The constructor's own call already takes this from 1 to 2.
    ++m_Version;
    ComputeBounds();
}

void Mesh::SetCoarser(std::shared_ptr<const Mesh> coarser, float pixels) {
    // A chain that came back here would never end.
    for (const Mesh* level = coarser.get(); level; level = level->Coarser()) {
        if (level == this) {
            Log::Error("Mesh {} can't be its own coarser level: it keeps its detail", m_Name);
            return;
        }
    }
    m_Coarser = std::move(coarser);
    m_CoarserBelow = pixels;
}

// Each level is tested against its own threshold: with 100 and then 30, 50 pixels gives the second
// mesh and 20 the third, while exactly 100 keeps the first.
const Mesh& Mesh::ForPixels(float pixels) const {
    const Mesh* mesh = this;
    while (mesh->m_Coarser && pixels < mesh->m_CoarserBelow) mesh = mesh->m_Coarser.get();
    return *mesh;
}

void Mesh::ComputeBounds() {
    if (m_Vertices.empty()) {
        m_Bounds = {};
        return;
    }
    glm::vec3 min = m_Vertices[0].position;
    glm::vec3 max = min;
    // Vertices count whether or not a triangle uses them, so a mesh whose indices were dropped
    // keeps its box.
    for (const MeshVertex& vertex : m_Vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    m_Bounds = Bounds::FromMinMax(min, max);
}

} // namespace platform
