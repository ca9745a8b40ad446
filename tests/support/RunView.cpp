/*
 * Answers whether a point of the world can be seen during a run on a given screen shape. The
 * constructor sizes the renderer, runs a frame and then keeps the camera, the track's bend, a
 * depth limit and the rectangles lying over the track; the queries project points and test them
 * against these. The rectangles and limits are taken once, so a later change of layout or render
 * settings needs a new view.
 */
#include "support/RunView.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace testing_support {

namespace {

using namespace platform;

// Everything of the run screen that lies over the track while a run moves (the pause menu and the
// second chance stop it), each shown.
constexpr const char* k_Covers[] = {
    "RunScreen/wholeUI/lifeRectTransform", "RunScreen/wholeUI/Coins",     "RunScreen/wholeUI/Premium",
    "RunScreen/wholeUI/Score",             "RunScreen/wholeUI/Multiplier", "RunScreen/wholeUI/powerupZone",
    "RunScreen/wholeUI/hintPanel",         "RunScreen/wholeUI/powerupButton", "RunScreen/pauseButton",
    "RunScreen/blackObj",
};

} // namespace

RunView::RunView(Engine& engine, const ScreenShape& screen) : m_Engine(engine), m_Screen(screen) {
    RenderSystem& renderer = *engine.FindSystem<RenderSystem>();
    renderer.SetScreenSize(screen.width, screen.height, screen.pixelRatio);
    // A frame frames the camera for the screen's shape.
    engine.RunFrame(1.0f / 30.0f);
    m_Camera = Camera::Main();
    m_Bend = ShaderGlobals::GetGlobalFloat(ShaderGlobals::PropertyToId("_CurveStrength")) * renderer.Settings().bendScale;
    // Three quarters of the way through the fog is the farthest depth that counts as seen: 70 for
    // a fog from 40 to 80.
    m_Clear = renderer.Settings().fogEnd - 0.25f * (renderer.Settings().fogEnd - renderer.Settings().fogStart);
    for (const char* path : k_Covers) {
        // Switched on before the layout so that a hidden cover gets its rectangle too; it stays on
        // afterwards.
        if (SceneObject* object = engine.Find(path)) object->SetActive(true);
    }
    engine.FindSystem<UISystem>()->UpdateLayout();
    for (const char* path : k_Covers) {
        const SceneObject* object = engine.Find(path);
        const UiRect* rect = object ? object->GetComponent<UiRect>() : nullptr;
        // Both lists grow together below, so an index means the same cover in each.
        if (!rect || !rect->WasLaidOut()) continue;
        m_Covers.push_back({rect->ScreenMin(), rect->ScreenMax()});
        m_CoverObjects.push_back(object);
    }
}

glm::vec3 RunView::Project(const glm::vec3& world) const {
    return m_Camera ? m_Camera->WorldToScreenPoint(world, m_Bend) : glm::vec3(-1.0f);
}

bool RunView::InView(const glm::vec3& world) const {
    glm::vec3 at = Project(world);
    // Depth is tested first, so a point nearer than the near plane is refused whatever its pixel.
    if (!m_Camera || at.z <= m_Camera->nearClip || at.z > m_Clear) return false;
    glm::vec2 pixel(at);
    if (pixel.x < 0.0f || pixel.y < 0.0f || pixel.x > static_cast<float>(m_Screen.width) || pixel.y > static_cast<float>(m_Screen.height)) {
        return false;
    }
    return std::none_of(m_Covers.begin(), m_Covers.end(), [&](const Box& cover) { return cover.Holds(pixel); });
}

RunView::Box RunView::ScreenBox(const std::vector<glm::vec3>& corners) const {
    // Begins inside out, so the first corner sets both ends; with no corners it stays that way,
    // min above max.
    Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3& corner : corners) {
        glm::vec2 pixel(Project(corner));
        box.min = glm::min(box.min, pixel);
        box.max = glm::max(box.max, pixel);
    }
    return box;
}

} // namespace testing_support
