/*
 * Holds shared flags and callback lists, and turns an object's world box into a screen rectangle.
 * GetBoundingRect spreads the box into eight corners in pos, projects them into points with y
 * measured from the top, then takes the smallest and largest x and y and applies the buffer. Both
 * arrays are overwritten by each call that finds a renderer, so read them before the next one.
 */
#include "services/GameEngine.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/NetworkReachability.h"

namespace Vontel::Gaming::Engine {

std::string GameEngine::CurrentLayer = "Base";
bool GameEngine::IsPaused = false;
std::string GameEngine::ErrorMessages;
std::array<glm::vec3, GameEngine::SIZE> GameEngine::points{};
std::array<glm::vec3, GameEngine::SIZE> GameEngine::pos{};
bool GameEngine::isMessageOn = false;
glm::vec2 GameEngine::MessageOffset{0.0f, 0.0f};
std::vector<DrawRectDelegate> GameEngine::DrawRects;
std::vector<ResetRectDelegate> GameEngine::ResetRects;

void GameEngine::DrawRect() {
    // Callbacks run in list order and must not add to or remove from DrawRects, which could
    // invalidate this loop.
    for (const DrawRectDelegate& draw : DrawRects) draw();
}

void GameEngine::ResetRect() {
    for (const ResetRectDelegate& reset : ResetRects) reset();
}

bool GameEngine::IsInternetConnection() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    if (!engine) return false;
    platform::Reachability reachability = platform::NetworkReachability::Of(*engine);
    return reachability == platform::Reachability::ViaCarrierDataNetwork ||
           reachability == platform::Reachability::ViaLocalAreaNetwork;
}

Rect GameEngine::GetBoundingRect(const platform::Transform& obj, const platform::Camera& cam) {
    return GetBoundingRect(obj, cam, Rect{});
}

Rect GameEngine::GetBoundingRect(const platform::Transform& obj, const platform::Camera& cam, const Rect& buffer) {
    const platform::MeshRenderer* renderer = obj.Owner().GetComponent<platform::MeshRenderer>();
    if (!renderer) {
        platform::Log::Write(platform::LogLevel::Error, "A screen rectangle needs an object with a renderer", &obj.Owner());
        return Rect{};
    }
    platform::Bounds bounds = renderer->WorldBounds();
    const glm::vec3 m = bounds.center;
    const glm::vec3 h = bounds.extents;
    // Each index reads as three bits for x, y and z, where 1 adds the extent and 0 subtracts it: 5
    // is 101, giving +x, -y, +z.
    pos = {glm::vec3(m.x - h.x, m.y - h.y, m.z - h.z), glm::vec3(m.x - h.x, m.y - h.y, m.z + h.z),
           glm::vec3(m.x - h.x, m.y + h.y, m.z - h.z), glm::vec3(m.x - h.x, m.y + h.y, m.z + h.z),
           glm::vec3(m.x + h.x, m.y - h.y, m.z - h.z), glm::vec3(m.x + h.x, m.y - h.y, m.z + h.z),
           glm::vec3(m.x + h.x, m.y + h.y, m.z - h.z), glm::vec3(m.x + h.x, m.y + h.y, m.z + h.z)};
    const float screenHeight = static_cast<float>(cam.PixelHeight());
    for (int i = 0; i < SIZE; ++i) {
        points[i] = cam.WorldToScreenPoint(pos[i]);
        points[i].y = screenHeight - points[i].y;  // the rectangle's origin is the top-left corner
    }
    // Starting from a real corner instead of zero keeps the screen's origin out of the result. It
    // also means no point can pass both bounds at once, so the else-if below misses nothing.
    glm::vec2 min(points[0]);
    glm::vec2 max(points[0]);
    for (const glm::vec3& point : points) {
        for (int axis = 0; axis < 2; ++axis) {
            if (point[axis] < min[axis]) {
                min[axis] = point[axis];
            } else if (point[axis] > max[axis]) {
                max[axis] = point[axis];
            }
        }
    }
    // A buffer at (10, 10) sized 20 by 20 has its far corner at 30: the left edge moves out by 10
    // and the width grows by 30, so the right edge moves out by 20.
    return Rect{min.x - buffer.xMin(), min.y - buffer.yMin(), (max.x - min.x) + buffer.xMax(),
                (max.y - min.y) + buffer.yMax()};
}

} // namespace Vontel::Gaming::Engine
