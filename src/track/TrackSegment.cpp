#include "track/TrackSegment.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/Json.h"
#include "track/Coin.h"
#include "track/Pooler.h"

#include <cmath>

namespace {

// The heading of a path point. A mirrored segment reflects its points' positions, but a rotation
// cannot hold a reflection: take the reflected forward and up, so that the heading follows the
// mirrored path and the point's right still points to the track's right.
glm::quat PathRotation(const platform::Transform& point) {
    const glm::mat4& world = point.LocalToWorld();
    if (glm::determinant(glm::mat3(world)) >= 0.0f) return point.Rotation();
    return platform::LookRotation(glm::vec3(world[2]), glm::vec3(world[1]));
}

} // namespace

void TrackSegment::OnEnable() {
    UpdateWorldLength();
    platform::Engine& engine = GetEngine();
    // The segment is enabled where it was copied, at the origin, so the holders sit at its own origin.
    platform::SceneObject& root = engine.CreateObject("ObjectRoot", &Owner().GetScene());
    root.SetParent(&Owner(), true);
    objectRoot = root;
    platform::SceneObject& collectibles = engine.CreateObject("Collectibles", &Owner().GetScene());
    collectibles.SetParent(&root, true);
    collectibleTransform = collectibles;
}

void TrackSegment::UpdateWorldLength() {
    m_WorldLength = 0.0f;
    platform::SceneObject* path = pathParent.Get();
    if (!path) return;
    for (size_t i = 1; i < path->ChildCount(); ++i) {
        m_WorldLength += glm::distance(path->Child(i - 1).GetTransform().Position(),
                                       path->Child(i).GetTransform().Position());
    }
}

void TrackSegment::GetPointAt(float t, glm::vec3& position, glm::quat& rotation) {
    platform::SceneObject* path = pathParent.Get();
    if (!path || path->ChildCount() == 0) {
        // A template without a path: the segment's own placement keeps callers on the track.
        position = GetTransform().Position();
        rotation = GetTransform().Rotation();
        return;
    }
    // Written so that NaN goes to the entry point.
    float u = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
    size_t last = path->ChildCount() - 1;
    float s = static_cast<float>(last) * u;
    auto i = static_cast<size_t>(std::floor(s));
    const platform::Transform& from = path->Child(i).GetTransform();
    if (i >= last) {
        position = from.Position();
        rotation = PathRotation(from);
        return;
    }
    const platform::Transform& to = path->Child(i + 1).GetTransform();
    float f = s - static_cast<float>(i);
    position = glm::mix(from.Position(), to.Position(), f);
    rotation = platform::LerpRotation(PathRotation(from), PathRotation(to), f);
}

void TrackSegment::GetPointAtInWorldUnit(float wt, glm::vec3& position, glm::quat& rotation) {
    GetPointAt(wt / m_WorldLength, position, rotation);
}

void TrackSegment::Cleanup() {
    if (platform::SceneObject* collectibles = collectibleTransform.Get()) {
        if (collectibles->ChildCount() > 0 && !Coin::coinPool) {
            platform::Log::Write(platform::LogLevel::Error, "There is no coin pool: the segment's coins go with it",
                                 &Owner());
        }
        while (Coin::coinPool && collectibles->ChildCount() > 0) {
            platform::SceneObject& coin = collectibles->Child(0);
            coin.SetParent(nullptr, true);
            Coin::coinPool->Free(coin);
        }
    }
    GetEngine().Destroy(Owner());
}

void TrackSegment::VisitRefs(platform::RefVisitor& visit) {
    visit(pathParent);
    visit(manager);
    visit(objectRoot);
    visit(collectibleTransform);
    visit(possibleObstacles);
}

void TrackSegment::Describe(nlohmann::ordered_json& out) const { out["worldLength"] = platform::Json::Float(m_WorldLength); }
