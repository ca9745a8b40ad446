#pragma once

#include "core/EngineSystem.h"
#include "render/FrameDamage.h"
#include "render/FrameTimes.h"
#include "render/Milestones.h"
#include "render/RenderBackend.h"
#include "render/RenderFrame.h"
#include "render/RenderScaleController.h"
#include "render/RenderSettings.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Bitmap;
class MeshRenderer;

// The shaders' two effects: the world bends (vertices drop along the camera's up axis by the value times
// the squared distance ahead) and materials that blink brighten toward white (0 to 1).
enum class ShaderEffect { Bend, Brighten };

// How a screenshot is taken.
struct ScreenshotOptions {
    bool seeThrough = false;  // the cameras' background transparent (RenderSystem::CaptureSeeThrough)
    int shrink = 1;           // each square of this many pixels across becomes one (smooth edges)
};

// Draws what the enabled cameras see and then the overlay (the UI), through a backend: OpenGL into
// the window, OpenGL offscreen for screenshots without a display, or null. Each frame it collects
// the renderers, culls them per camera by layer and view, and batches them by material and mesh.
class RenderSystem final : public EngineSystem {
public:
    static constexpr int k_DefaultWidth = 1280;
    static constexpr int k_DefaultHeight = 720;

    // No backend given: the null backend.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;

    RenderSettings& Settings() { return m_Settings; }
    const RenderSettings& Settings() const { return m_Settings; }

    // The screen (window drawable or offscreen image) in pixels, and its pixels per point (the display's
    // pixel ratio: 2 or 3 on a phone, where a point is a CSS pixel; 1 on most desktops).
    int ScreenWidth() const { return m_Width; }
    int ScreenHeight() const { return m_Height; }
    float PixelRatio() const { return m_PixelRatio; }
    void SetScreenSize(int width, int height, float pixelRatio = 1.0f);

    // From now on `effect` follows the global shader value `name` (ShaderGlobals); until an effect is
    // given a value it is off.
    void DriveEffect(ShaderEffect effect, std::string_view name);

    RenderBackend& Backend() { return *m_Backend; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    // Makes sure frames can be read back: switches to the offscreen OpenGL backend when the current
    // one cannot capture. False, with the reason, when no OpenGL context can be made.
    bool EnsureCapture(std::string& error);

    void AddOverlayPainter(OverlayPainter& painter);
    void RemoveOverlayPainter(OverlayPainter& painter);

    // Collects this frame's draw lists from the scene as it is now.
    void BuildFrame();
    const RenderFrame& Frame() const { return m_Frame; }
    // Draws the scene as it is now offscreen and reads it back.
    bool Capture(Bitmap& out, std::string& error);
    // The same with a see-through background where the cameras clear to a colour: the picture is
    // drawn over black and over white, and each pixel's coverage told by how much shows through.
    bool CaptureSeeThrough(Bitmap& out, std::string& error);
    bool Screenshot(const std::filesystem::path& path, std::string& error, const ScreenshotOptions& options = {});

    // Draws and shows a frame when there is a window, unless it would look exactly like the frame
    // shown last (an idle menu costs nothing then; the window keeps showing that one). Where the
    // window's back buffer still holds an earlier frame, only what changed since is drawn again.
    void OnRender(Engine& engine) override;
    // The start of a frame, for its times.
    void OnInputPoll(Engine& engine) override;
    // The next frame is drawn whole whatever it shows (the window lost what it showed, say).
    void Invalidate() { m_Damage.Forget(); }

    struct Stats {
        uint32_t drawCalls = 0;
        uint32_t drawnObjects = 0;
        uint32_t culledObjects = 0;
        uint64_t triangles = 0;  // drawn by the cameras, instances counted
    };
    // Frames that were not drawn because they looked like the one shown.
    uint64_t UnchangedFrames() const { return m_UnchangedFrames; }
    const Stats& LastStats() const { return m_Stats; }
    // Where the frames drawn into the window spent their time.
    FrameTimes& Times() { return m_Times; }
    // Moments worth timing, with when a frame after each was on screen ("render system" is its start).
    Milestones& Marks() { return m_Marks; }
    // The share of the screen's size the 3D scene is drawn at: it follows the window's frames against
    // their budget (RenderScaleController::SetBudget), or a scale fixed by the player.
    RenderScaleController& SceneScale() { return m_SceneScale; }
    const RenderScaleController& SceneScale() const { return m_SceneScale; }

private:
    struct DrawItem {
        uint64_t key;
        float order;  // within its batch: nearest first (solid) or farthest first (transparent)
        const Mesh* mesh;
        const Material* material;
        const glm::mat4* matrix;
    };
    void BuildPass(const Camera& camera);
    // The batches of `pass`, just built, in the order they are drawn: the background first, the solid
    // ones by their nearest instance, the transparent ones by their farthest.
    void OrderBatches(const CameraPass& pass);
    // Whether the overlay's cover hides all that `camera` would draw.
    bool HiddenByCover(const Camera& camera) const;
    // Draws the frame built last offscreen and reads it back; with a `background`, every camera that
    // clears to a colour clears to that one.
    bool DrawAndRead(std::optional<glm::vec4> background, Bitmap& out, std::string& error);
    float EffectValue(ShaderEffect effect) const;

    std::unique_ptr<RenderBackend> m_Backend;
    RenderSettings m_Settings;
    std::array<std::optional<int32_t>, 2> m_EffectValues;  // ShaderGlobals ids, by ShaderEffect
    int m_Width = k_DefaultWidth;
    int m_Height = k_DefaultHeight;
    float m_PixelRatio = 1.0f;
    RenderFrame m_Frame;
    std::vector<Camera*> m_Cameras;
    std::vector<DrawItem> m_Items;
    std::vector<float> m_BatchOrder;  // scratch: by batch of the pass being built, as DrawItem::order
    std::vector<OverlayPainter*> m_Painters;
    Stats m_Stats;
    FrameDamage m_Damage;  // against the frames the window showed
    uint64_t m_UnchangedFrames = 0;
    FrameTimes m_Times;
    Milestones m_Marks;
    RenderScaleController m_SceneScale;
};

} // namespace platform
