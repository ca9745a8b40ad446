#include "core/Log.h"
#include "render/MeshFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        {"soft spot", [] { return MeshFactory::SoftSpot(0.5f, 16, 3); }, {1, 0, 1}},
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

// A soft spot is round and fades out: its opacity falls with the distance from its middle, all the way
// to nothing at its rim, so that it shows no edge.
TEST(MeshFactoryTest, ASoftSpotIsRoundAndFadesToNothingAtItsRim) {
    std::shared_ptr<Mesh> spot = MeshFactory::SoftSpot(0.4f, 20, 3);
    std::vector<std::pair<float, float>> byDistance;
    for (const MeshVertex& vertex : spot->Vertices()) {
        EXPECT_FLOAT_EQ(vertex.position.y, 0.0f);
        byDistance.emplace_back(glm::length(vertex.position), UnpackColor(vertex.color).w);
    }
    std::sort(byDistance.begin(), byDistance.end());
    EXPECT_FLOAT_EQ(byDistance.front().second, 1.0f);
    for (size_t i = 1; i < byDistance.size(); ++i) EXPECT_LE(byDistance[i].second, byDistance[i - 1].second + 1e-6f);
    // The rim: twenty-one points (the first repeated to close it) on the circle, every one clear.
    size_t rim = 0;
    for (const auto& [distance, alpha] : byDistance) {
        if (std::abs(distance - 0.4f) > 1e-4f) continue;
        ++rim;
        EXPECT_EQ(alpha, 0.0f);
    }
    EXPECT_EQ(rim, 21u);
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
