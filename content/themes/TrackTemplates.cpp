#include "content/themes/TrackTemplates.h"

#include "content/themes/MeshBuilder.h"
#include "content/themes/ThemeLook.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "track/TrackSegment.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float k_TrackWidth = 3.4f;
constexpr float k_GroundDepth = 0.2f;
constexpr float k_KerbOffset = 1.8f;
constexpr int k_PostEvery = 4;  // path pieces between posts

// The centre line at u in [0, 1]: a half-cosine sideways shift, so that it leaves and arrives heading
// straight ahead.
glm::vec3 CentreLine(const SegmentShape& shape, float u) {
    float along = shape.length * u;
    float aside = shape.swerve * 0.5f * (1.0f - std::cos(glm::pi<float>() * u));
    return {aside, 0.0f, along};
}

// The way the centre line runs at u (not of unit length).
glm::vec3 CentreLineDirection(const SegmentShape& shape, float u) {
    float aside = shape.swerve * 0.5f * glm::pi<float>() * std::sin(glm::pi<float>() * u);
    return {aside, 0.0f, shape.length};
}

struct PathPoint {
    glm::vec3 position;
    glm::vec3 direction;
};

// Points evenly spaced along the centre line, about k_PathSpacing apart, the first at its start, each
// heading along the line where it lies: between two points the heading then turns with the path, so the
// runner faces the way it moves.
std::vector<PathPoint> EvenPoints(const SegmentShape& shape) {
    constexpr int k_Samples = 512;
    std::vector<float> travelled{0.0f};
    glm::vec3 previous = CentreLine(shape, 0.0f);
    for (int i = 1; i <= k_Samples; ++i) {
        glm::vec3 next = CentreLine(shape, static_cast<float>(i) / k_Samples);
        travelled.push_back(travelled.back() + glm::distance(previous, next));
        previous = next;
    }
    float total = travelled.back();
    int pieces = std::max(1, static_cast<int>(std::lround(total / k_PathSpacing)));
    std::vector<PathPoint> points;
    size_t j = 1;
    for (int k = 0; k <= pieces; ++k) {
        float target = total * static_cast<float>(k) / static_cast<float>(pieces);
        while (j + 1 < travelled.size() && travelled[j] < target) ++j;
        float span = travelled[j] - travelled[j - 1];
        float f = span > 0.0f ? std::clamp((target - travelled[j - 1]) / span, 0.0f, 1.0f) : 0.0f;
        float u = (static_cast<float>(j - 1) + f) / k_Samples;
        points.push_back({CentreLine(shape, u), CentreLineDirection(shape, u)});
    }
    return points;
}

glm::quat Heading(const glm::vec3& from, const glm::vec3& to) { return platform::LookRotation(to - from); }

std::shared_ptr<platform::Mesh> GroundMesh(const std::string& name, const std::vector<PathPoint>& path,
                                           const ThemeLook& look) {
    std::vector<glm::vec3> points;
    for (const PathPoint& point : path) points.push_back(point.position);
    static const std::shared_ptr<platform::Mesh> box = platform::MeshFactory::Box();
    static const std::shared_ptr<platform::Mesh> post = platform::MeshFactory::Cylinder(0.5f, 1.0f, 8);
    MeshBuilder builder;
    for (size_t i = 1; i < points.size(); ++i) {
        glm::vec3 middle = (points[i - 1] + points[i]) * 0.5f;
        glm::quat turn = Heading(points[i - 1], points[i]);
        float piece = glm::distance(points[i - 1], points[i]) + 0.04f;  // a little overlap: no seams
        glm::vec3 right = turn * glm::vec3(1.0f, 0.0f, 0.0f);
        const glm::vec4& ground = (i / 2) % 2 == 0 ? look.groundA : look.groundB;
        // Seen from above and ahead only: the ground shows its top (the kerbs cover its sides), a
        // kerb its top and sides, a post all but its foot; the ends meet the next piece.
        builder.Add(*box, middle + glm::vec3(0.0f, -k_GroundDepth * 0.5f, 0.0f), {k_TrackWidth, k_GroundDepth, piece},
                    turn, ground, MeshBuilder::k_Bottom | MeshBuilder::k_Ends | MeshBuilder::k_Sides);
        for (float side : {-1.0f, 1.0f}) {
            builder.Add(*box, middle + right * (side * k_KerbOffset) + glm::vec3(0.0f, 0.05f, 0.0f), {0.2f, 0.3f, piece},
                        turn, look.border, MeshBuilder::k_Bottom | MeshBuilder::k_Ends);
            if (i % k_PostEvery == 0) {
                builder.Add(*post, points[i] + right * (side * (k_KerbOffset + 0.3f)) + glm::vec3(0.0f, 0.4f, 0.0f),
                            {0.16f, 0.8f, 0.16f}, turn, look.post, MeshBuilder::k_Bottom);
            }
        }
    }
    // Spawning mirrors half of the segments; the renderer turns their winding round.
    return builder.Build(name);
}

} // namespace

std::vector<float> Spread(int count) {
    std::vector<float> positions;
    for (int i = 0; i < count; ++i) positions.push_back((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
    return positions;
}

platform::Ref<TrackSegment> BuildSegment(platform::Engine& engine, const SegmentShape& shape, const ThemeLook& look,
                                         const std::vector<platform::Ref<Obstacle>>& obstacles) {
    platform::SceneObject& root = engine.TemplateLibrary().CreateObject(shape.name);
    platform::SceneObject& path = engine.CreateObject("Path", root);
    std::vector<PathPoint> points = EvenPoints(shape);
    for (size_t i = 0; i < points.size(); ++i) {
        platform::SceneObject& point = engine.CreateObject("Point " + std::to_string(i), path);
        point.GetTransform().SetLocalPosition(points[i].position);
        point.GetTransform().SetLocalRotation(platform::LookRotation(points[i].direction));
    }
    // The exit heads exactly where the entry did, so that the next segment goes on straight.
    path.Child(points.size() - 1).GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    static const std::shared_ptr<platform::Material> vertexColours = [] {
        auto material = platform::Material::Create("Track");
        return material;
    }();
    platform::SceneObject& model = engine.CreateObject("Model", root);
    platform::MeshRenderer::Attach(model, GroundMesh(shape.name, points, look), vertexColours);

    TrackSegment& segment = root.AddComponent<TrackSegment>();
    segment.pathParent = path;
    segment.obstaclePositions = shape.obstaclePositions;
    segment.possibleObstacles = obstacles;
    return segment;
}

} // namespace content
