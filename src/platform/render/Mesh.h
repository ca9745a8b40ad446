#pragma once

#include "render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One vertex of a mesh: position and normal in the mesh's own units, and a colour (RGBA, 8 bits each,
// red in the lowest byte) that multiplies the material colour.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    uint32_t color = 0xffffffffu;
};

// Packs a colour with components in [0, 1] into MeshVertex::color.
uint32_t PackColor(const glm::vec4& color);
glm::vec4 UnpackColor(uint32_t packed);

// Triangles built in code (see MeshFactory), shared by the renderers that draw them. Triangles wind
// counter-clockwise as seen from their front. The renderer uploads a mesh when it first draws it and
// again after each change (Version()).
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    const std::string& Name() const { return m_Name; }
    const std::vector<MeshVertex>& Vertices() const { return m_Vertices; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }
    void Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    // The box around every vertex, in the mesh's own units.
    const Bounds& LocalBounds() const { return m_Bounds; }
    // Unique for the process; never reused.
    uint32_t Id() const { return m_Id; }
    uint32_t Version() const { return m_Version; }

    // A level of detail: `coarser` (which may have a coarser one of its own) is drawn instead while
    // the object's bounding sphere covers fewer than `pixels` pixels of the screen's height. None
    // removes it.
    void SetCoarser(std::shared_ptr<const Mesh> coarser, float pixels);
    const Mesh* Coarser() const { return m_Coarser.get(); }
    // The mesh to draw for an object whose bounding sphere covers `pixels` of the screen's height.
    const Mesh& ForPixels(float pixels) const;

private:
    void ComputeBounds();

    std::string m_Name;
    std::vector<MeshVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    Bounds m_Bounds;
    std::shared_ptr<const Mesh> m_Coarser;
    float m_CoarserBelow = 0.0f;  // pixels
    uint32_t m_Id;
    uint32_t m_Version = 1;
};

} // namespace platform
