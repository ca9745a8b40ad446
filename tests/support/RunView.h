#pragma once

#include "support/LayoutCheck.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {
class Camera;
class Engine;
class SceneObject;
}

namespace testing_support {

// What a player sees of a run on a screen of some shape: where the run's head-up display, its first
// run's hint, the reserve power-up's button and the banner's strip lie on the screen (each shown, as
// the worst moment has them all), and where a point of the world lands as the curved world draws it.
// Made while a run is on; it sets the screen and frames the camera for it.
class RunView {
public:
    struct Box {
        glm::vec2 min;
        glm::vec2 max;
        bool Holds(glm::vec2 point) const { return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y; }
        bool Meets(const Box& other) const {
            return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
        }
    };

    RunView(platform::Engine& engine, const ScreenShape& screen);

    // Pixels from the bottom-left corner and the distance in front of the camera.
    glm::vec3 Project(const glm::vec3& world) const;
    // In front of the camera, on the screen, under nothing of the run screen, and nearer than the fog
    // takes three quarters of it.
    bool InView(const glm::vec3& world) const;
    // The screen's rectangle of a box of the world given by its corners.
    Box ScreenBox(const std::vector<glm::vec3>& corners) const;
    // The rectangles of the run screen over the 3D view, and the objects they belong to.
    const std::vector<Box>& Covers() const { return m_Covers; }
    const std::vector<const platform::SceneObject*>& CoverObjects() const { return m_CoverObjects; }
    int Width() const { return m_Screen.width; }
    int Height() const { return m_Screen.height; }

private:
    platform::Engine& m_Engine;
    ScreenShape m_Screen;
    const platform::Camera* m_Camera = nullptr;
    float m_Bend = 0.0f;
    float m_Clear = 0.0f;  // distance from the camera within which the fog leaves a quarter at least
    std::vector<Box> m_Covers;
    std::vector<const platform::SceneObject*> m_CoverObjects;
};

} // namespace testing_support
