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

    // A copy of `part` scaled by `size`, turned by `rotation` and moved to `position`.
    void Add(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size, const glm::quat& rotation,
             const glm::vec4& color);
    // The same, keeping the part's own vertex colours.
    void AddKeepingColors(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size,
                          const glm::quat& rotation);
    // Every triangle also facing the other way: a mirrored copy of the mesh then still shows its outside.
    std::shared_ptr<platform::Mesh> Build(std::string name, bool twoSided = false) const;

private:
    void Append(const platform::Mesh& part, const glm::vec3& position, const glm::vec3& size, const glm::quat& rotation,
                const uint32_t* color);

    std::vector<platform::MeshVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};

} // namespace content
