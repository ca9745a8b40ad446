#pragma once

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Camera;
class Transform;
}

namespace Vontel::Gaming::Engine {

using DrawRectDelegate = std::function<void()>;
using ResetRectDelegate = std::function<void()>;

// A screen rectangle in pixels: x and y of its corner nearest the screen's top-left, and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool operator==(const Rect&) const = default;
};

// Shared constants and flags, two lists of redraw callbacks, a network test, and the screen
// rectangle an object's rendered box covers. Main thread only: the projection keeps its corners in
// the shared arrays `pos` and `points`.
class GameEngine {
public:
    static constexpr int SIZE = 8;
    static constexpr const char* EMPTY_STRING = "";
    static constexpr const char* NEW_LINE = "\n";
    static constexpr const char* FIRST_PALY = "FirstPlay";
    static constexpr float DOUBLE_CLICK_THRESH_HOLD = 0.5f;
    static constexpr float PI = 3.1415f;  // four decimals, as the game has always used

    static std::string CurrentLayer;
    static bool IsPaused;
    static std::string ErrorMessages;
    static std::array<glm::vec3, SIZE> points;  // the projected corners of the last call
    static std::array<glm::vec3, SIZE> pos;     // the world corners of the last call
    static glm::vec2 MessageOffset;
    static std::vector<DrawRectDelegate> DrawRects;
    static std::vector<ResetRectDelegate> ResetRects;

    static bool IsMessageOn() { return isMessageOn; }
    static void IsMessageOn(bool on) { isMessageOn = on; }

    static void DrawRect();
    static void ResetRect();
    // Reachable through the carrier's data network or a local area network.
    static bool IsInternetConnection();

    static Rect GetBoundingRect(const platform::Transform& obj, const platform::Camera& cam);
    // The rectangle of the object's rendered box under `cam`, grown by `buffer`: moved up-left by its
    // position and widened by its far corner. Corners behind the camera project as the camera
    // returns them, unclipped. An object without a renderer covers nothing: an empty rectangle.
    static Rect GetBoundingRect(const platform::Transform& obj, const platform::Camera& cam, const Rect& buffer);

private:
    static bool isMessageOn;
};

} // namespace Vontel::Gaming::Engine
