/*
 * Tracks the enabled cameras and converts points between world space and screen pixels. Enabling
 * and disabling a camera maintains one shared list, which the lookup of the main camera searches.
 * Both point conversions combine the view matrix with the pixel rectangle that the normalized
 * viewport covers on the render system's screen. Nothing is cached, so a result reflects the
 * transform, fields and screen size at the time of the call.
 */
#include "render/Camera.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "render/RenderSystem.h"
#include "settings/Json.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Built on first use, so it does not depend on the initialization order of other statics. The
// pointers do not own their cameras.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}

// When several enabled cameras are marked main, the one enabled earliest wins; null when there is
// none.
Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->m_Main) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllEnabled() { return EnabledCameras(); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    // Keeps the order of the remaining cameras, which decides the winner in Main().
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

glm::ivec4 Camera::PixelRect() const {
    const RenderSystem* renderer = GetEngine().FindSystem<RenderSystem>();
    glm::vec2 screen(renderer ? renderer->ScreenWidth() : RenderSystem::k_DefaultWidth,
                     renderer ? renderer->ScreenHeight() : RenderSystem::k_DefaultHeight);
    // Both edges are rounded, not the size, so viewports sharing an edge meet without a gap: a
    // 1001 pixel screen split at 0.3 gives widths of 300 and 701.
    glm::vec2 low = glm::clamp(glm::vec2(viewport.x, viewport.y), 0.0f, 1.0f) * screen;
    glm::vec2 high = glm::clamp(glm::vec2(viewport.x + viewport.z, viewport.y + viewport.w), 0.0f, 1.0f) * screen;
    glm::ivec2 corner = glm::ivec2(glm::round(low));
    // At least one pixel each way, so that dividing by the size stays defined.
    glm::ivec2 size = glm::max(glm::ivec2(glm::round(high)) - corner, glm::ivec2(1));
    return {corner.x, corner.y, size.x, size.y};
}

int Camera::PixelWidth() const { return PixelRect().z; }

int Camera::PixelHeight() const { return PixelRect().w; }

float Camera::Aspect() const {
    int height = PixelHeight();
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

glm::mat4 Camera::WorldToCamera() const {
    // Scale of the camera's object does not stretch the view.
    const Transform& transform = GetTransform();
    glm::mat4 cameraToWorld = glm::mat4_cast(transform.Rotation());
    cameraToWorld[3] = glm::vec4(transform.Position(), 1.0f);
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::Projection(float aspect) const {
    // Camera space is left-handed with z forward, which is what the graphics card's clip space expects.
    float nearPlane = std::max(nearClip, 1e-4f);
    // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives a far plane of 0.3003.
    float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.1f, 179.0f)), aspect, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return WorldToScreenPoint(world, 0.0f); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, float bend) const {
    glm::vec3 local = glm::vec3(WorldToCamera() * glm::vec4(world, 1.0f));
    // The drop grows with the square of the depth: a bend of 0.001 lowers a point 100 units ahead
    // by 10.
    local.y -= bend * local.z * local.z;
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.1f, 179.0f)) * 0.5f);
    float z = local.z;
    // On the camera's own plane the projection is undefined; a tiny distance keeps the answer finite.
    if (std::abs(z) < 1e-6f) z = z < 0.0f ? -1e-6f : 1e-6f;
    float ndcX = local.x / (z * tanHalf * Aspect());
    float ndcY = local.y / (z * tanHalf);
    glm::ivec4 rect = PixelRect();
    // The returned z is the unadjusted depth; when negative, the point is behind the camera and
    // its x and y are mirrored.
    return {static_cast<float>(rect.x) + (ndcX + 1.0f) * 0.5f * static_cast<float>(rect.z),
            static_cast<float>(rect.y) + (ndcY + 1.0f) * 0.5f * static_cast<float>(rect.w), local.z};
}

// Inverts WorldToScreenPoint without bend; screen.z is depth along the camera's forward axis, not
// distance to the point.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.1f, 179.0f)) * 0.5f);
    glm::ivec4 rect = PixelRect();
    float ndcX = (screen.x - static_cast<float>(rect.x)) / static_cast<float>(rect.z) * 2.0f - 1.0f;
    float ndcY = (screen.y - static_cast<float>(rect.y)) / static_cast<float>(rect.w) * 2.0f - 1.0f;
    glm::vec3 local(ndcX * screen.z * tanHalf * Aspect(), ndcY * screen.z * tanHalf, screen.z);
    return glm::vec3(glm::inverse(WorldToCamera()) * glm::vec4(local, 1.0f));
}

void Camera::Describe(nlohmann::ordered_json& out) const {
    out["main"] = m_Main;
    out["fieldOfView"] = Json::Float(fieldOfView);
    out["cullingMask"] = cullingMask;
    out["depth"] = Json::Float(depth);
    out["viewport"] = {Json::Float(viewport.x), Json::Float(viewport.y), Json::Float(viewport.z), Json::Float(viewport.w)};
    out["overUi"] = overUi;
    out["uiSortOrder"] = uiSortOrder;
}

} // namespace platform
