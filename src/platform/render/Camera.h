#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

enum class ClearMode { Color, DepthOnly, Nothing };

// A perspective view from its object's position along the object's forward axis (+z), with y up.
// It draws the renderers whose object layer is in `cullingMask` into its `viewport` of the screen;
// cameras draw in order of `depth`, those marked `overUi` over the UI's canvases of `uiSortOrder` and
// below but under the canvases above (a 3D picture inside a screen, under the popups over it).
// The main camera is the first enabled camera marked main.
class Camera final : public Component {
    PLATFORM_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClip = 0.3f;       // world units
    float farClip = 1000.0f;     // world units
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    ClearMode clearMode = ClearMode::Color;
    uint32_t cullingMask = 0xffffffffu;  // bit n: layer n
    float depth = 0.0f;
    // The part of the screen drawn into, as fractions: x, y of the bottom-left corner, width, height.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool overUi = false;
    int uiSortOrder = 0;
    // When set, asked for `viewport` as each frame is drawn, after the UI is laid out; false: the
    // camera draws nothing this frame.
    std::function<bool(glm::vec4& viewport)> viewportSource;

    void SetMain(bool main) { m_Main = main; }
    bool IsMain() const { return m_Main; }
    static Camera* Main();
    // Enabled cameras in active objects, in the order they were enabled.
    static const std::vector<Camera*>& AllEnabled();

    // The viewport in pixels of the screen (x, y from the bottom-left corner, width, height).
    glm::ivec4 PixelRect() const;
    // The screen this camera fills, in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to camera space: x right, y up, z forward (distance in front of the camera).
    glm::mat4 WorldToCamera() const;
    // Camera space to the graphics card's clip space for a screen of this aspect.
    glm::mat4 Projection(float aspect) const;
    // Pixels from the bottom-left corner of the screen (y up); z is the distance in front of the
    // camera along its forward axis (negative behind it). Points behind project mirrored, unclipped.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The same as a curved world draws it: the point drops along the camera's up axis by `bend` times
    // its distance ahead squared.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, float bend) const;
    // The world point at screen pixel (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_Main = false;
};

} // namespace platform
