#include "core/Log.h"
#include "render/MeshFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace platform;

struct MeshCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;
};

// Every mesh the game builds in code: its size, valid indices, unit normals, and triangles that wind
// counter-clockwise as seen from the side their normals face (the renderer culls the other side);
// none of them without area (where a sphere's rows meet at a pole).
TEST(MeshFactoryTest, MeshesHaveTheirSizeAndFaceOutward) {
    const MeshCase cases[] = {
        {"box", [] { return MeshFactory::Box({2, 1, 3}); }, {2, 1, 3}},
        {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
        {"sphere", [] { return MeshFactory::Sphere(1.0f, 16, 8); }, {2, 2, 2}},
        {"capsule", [] { return MeshFactory::Capsule(0.5f, 3.0f, 16); }, {1, 3, 1}},
        {"plane", [] { return MeshFactory::Plane(4, 2); }, {4, 0, 2}},
        {"disc", [] { return MeshFactory::Disc(0.5f, 0.1f, 16); }, {1, 1, 0.1f}},
        {"sky", [] { return MeshFactory::SkyDome(10.0f, glm::vec4(1), glm::vec4(0.5f), 16, 6); }, {20, 10 + 10 * std::sin(0.15f), 20}},
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Mesh> mesh = c.make();
        glm::vec3 size = mesh->LocalBounds().Size();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], c.size[axis], 0.02f * std::max(c.size[axis], 1.0f));
        const auto& vertices = mesh->Vertices();
        const auto& indices = mesh->Indices();
        ASSERT_FALSE(indices.empty());
        ASSERT_EQ(indices.size() % 3, 0u);
        int facing = 0;
        for (size_t i = 0; i < indices.size(); i += 3) {
            ASSERT_LT(indices[i + 2], vertices.size());
            const MeshVertex& a = vertices[indices[i]];
            glm::vec3 edges = glm::cross(vertices[indices[i + 1]].position - a.position, vertices[indices[i + 2]].position - a.position);
            ASSERT_GT(glm::length(edges), 1e-7f) << "triangle " << i / 3;
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-3f);
            // Left-handed: the edge cross product of a front face points away from its viewer.
            EXPECT_LT(glm::dot(edges, a.normal), 0.0f) << "triangle " << i / 3;
            ++facing;
        }
        EXPECT_GT(facing, 0);
    }
}

TEST(MeshFactoryTest, BadIndicesEmptyTheMeshWithAnError) {
    LogCapture log;
    std::vector<MeshVertex> vertices(3);
    Mesh mesh("broken", vertices, {0, 1, 7});
    EXPECT_TRUE(mesh.Indices().empty());
    EXPECT_TRUE(log.Contains("broken", LogLevel::Error));
    Mesh partial("partial", vertices, {0, 1});
    EXPECT_TRUE(partial.Indices().empty());
}

} // namespace
