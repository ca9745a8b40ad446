#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Mesh;
struct MeshVertex;
}

namespace content {

// Puts placed, coloured copies of simple meshes together into one mesh, so that a whole piece of
// scenery is one renderer with a white material and its colours in the vertices.
class MeshBuilder {
public:
    MeshBuilder();
    ~MeshBuilder();

    // Faces of a part, as they look in the part's own frame, that a piece of scenery leaves out
    // because nothing ever sees them: the underside, the ends that meet the next piece along z, the
    // sides along x that a neighbour covers.
    enum Hidden : uint8_t { k_ShowAll = 0, k_Bottom = 1, k_Ends = 2, k_Sides = 4 };

    // A copy of `part` scaled by `size`, turned by `rotation` and moved to `position`.
    void Add(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size, const glm::quat& rotation,
             const glm::vec4& color, uint8_t hidden = k_ShowAll);
    // The same, keeping the part's own vertex colours.
    void AddKeepingColors(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size,
                          const glm::quat& rotation);
    std::shared_ptr<platform::Mesh> Build(std::string name) const;

private:
    void Append(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size, const glm::quat& rotation,
                const uint32_t* color, uint8_t hidden);

    std::vector<platform::MeshVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};

} // namespace content
