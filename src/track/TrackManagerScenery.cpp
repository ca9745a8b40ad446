// The track manager's scenery: clouds of the parallax background, removal of what fell behind, the sky.
#include "track/TrackManager.h"

#include "character/CharacterInputController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/RenderSystem.h"
#include "track/ThemeData.h"
#include "track/TrackSegment.h"

#include <glm/gtc/constants.hpp>

namespace {

constexpr float k_CloudRemovalDistance = -50.0f;  // along z, behind the character
// Full width of the spread: for draws from 0 to 1 the template's scale is multiplied by 0.75 to
// 1.25.
constexpr float k_CloudScaleJitter = 0.5f;
constexpr float k_CloudRotationRange = 360.0f;    // degrees about the up axis

} // namespace

// Tops the root up to the theme's cloud number, placing each new cloud beyond the last child, so
// the order of the children matters.
void TrackManager::FillClouds() {
    platform::SceneObject* root = parallaxRoot.Get();
    ThemeData* theme = m_CurrentThemeData.get();
    if (!root || !theme || theme->cloudPrefabs.empty()) return;
    platform::Engine& engine = GetEngine();
    platform::Random& random = engine.Random();
    // A negative cloud number is raised to 0 first; cast to size_t as it is, it would become a
    // huge count.
    while (root->ChildCount() < static_cast<size_t>(std::max(theme->cloudNumber, 0))) {
        float lastZ = 0.0f;
        if (root->ChildCount() > 0) {
            // With the last cloud at z 40, a gap of 15 and a z spread of 1, the next one is placed
            // between 54.5 and 55.5.
            lastZ = root->Child(root->ChildCount() - 1).GetTransform().Position().z + theme->cloudMinimumDistance.z;
        }
        int32_t pick = random.Range(0, static_cast<int32_t>(theme->cloudPrefabs.size()));
        platform::SceneObject* prefab = theme->cloudPrefabs[static_cast<size_t>(pick)].Get();
        // Ends the filling rather than drawing again: the count hasn't grown, so a list of lost
        // templates would keep the loop going forever.
        if (!prefab) return;
        platform::SceneObject& cloud = engine.Copy(*prefab, root);
        platform::Transform& placed = cloud.GetTransform();

        // Drawn in separate statements because C++ doesn't fix the order in which the operands of
        // a sum are evaluated; this way a seed gives the same height, depth and side.
        float r1 = random.Value();
        float r2 = random.Value();
        float r3 = random.Value();
        placed.SetLocalPosition(
            platform::Axes::Up * (theme->cloudMinimumDistance.y + (r1 - 0.5f) * theme->cloudSpread.y) +
            platform::Axes::Forward * (lastZ + (r2 - 0.5f) * theme->cloudSpread.z) +
            platform::Axes::Right * (theme->cloudMinimumDistance.x + (r3 - 0.5f) * theme->cloudSpread.x));
        float r4 = random.Value();
        placed.SetLocalScale(placed.LocalScale() * (1.0f + (r4 - 0.5f) * k_CloudScaleJitter));
        float r5 = random.Value();
        placed.SetLocalRotation(glm::angleAxis(glm::radians(r5 * k_CloudRotationRange), platform::Axes::Up));
    }
}

// `point` is where the character is going, so this has to run before its transform is moved there;
// afterwards the difference is zero and the clouds stay put.
void TrackManager::MoveClouds(const glm::vec3& point, bool recentre) {
    platform::SceneObject* root = parallaxRoot.Get();
    if (!root) return;
    CharacterInputController* controller = characterController.Get();
    glm::vec3 character = controller ? controller->GetTransform().Position() : point;
    // At a ratio of 0.5, a step of 0.4 units moves the clouds 0.2, so they seem to pass at half
    // speed. Without a controller the step is zero.
    glm::vec3 shift = (point - character) * parallaxRatio;
    if (recentre) shift -= point;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        platform::Transform& cloud = root->Child(i).GetTransform();
        cloud.SetPosition(cloud.Position() + shift);
    }
}

void TrackManager::RemoveClouds(const glm::vec3& point) {
    platform::SceneObject* root = parallaxRoot.Get();
    if (!root || !m_CurrentThemeData || m_CurrentThemeData->cloudPrefabs.empty()) return;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        platform::SceneObject& cloud = root->Child(i);
        // Strictly below the limit: with the point at z 90, a cloud at 40 stays and one at 39
        // goes.
        if ((cloud.GetTransform().LocalPosition() - point).z < k_CloudRemovalDistance) GetEngine().Destroy(cloud);
    }
}

void TrackManager::RemovePastSegments(const glm::vec3& point) {
    // The index advances only past a segment that is kept, since erasing moves the next one into
    // its place.
    for (size_t i = 0; i < m_PastSegments.size();) {
        TrackSegment* segment = m_PastSegments[i].Get();
        if (!segment) {
            m_PastSegments.erase(m_PastSegments.begin() + static_cast<std::ptrdiff_t>(i));
        } else if ((segment->GetTransform().Position() - point).z < k_SegmentRemovalDistance) {
            // Gives the segment's coins back to their pool, which dropping the entry alone would
            // not do.
            segment->Cleanup();
            m_PastSegments.erase(m_PastSegments.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

platform::SceneObject* TrackManager::MainCamera(platform::Engine&) {
    platform::Camera* camera = platform::Camera::Main();
    return camera ? &camera->Owner() : nullptr;
}

// Each part is skipped by itself when its holder, camera or render system is missing.
void TrackManager::ApplySky(const ThemeData& theme) {
    if (platform::MeshHolder* sky = skyMeshFilter.Get()) sky->SetMesh(theme.skyMesh);
    if (platform::Camera* camera = platform::Camera::Main()) camera->clearColor = theme.landColor;
    if (auto* renderer = GetEngine().FindSystem<platform::RenderSystem>()) {
        renderer->Settings().fogColor = theme.fogColor;
        renderer->Settings().fog = true;
    }
}
