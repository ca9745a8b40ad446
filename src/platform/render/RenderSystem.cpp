#include "render/RenderSystem.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "render/Bitmap.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/PixelRect.h"
#include "render/ShaderGlobals.h"
#include "render/Texture.h"
#include "render/gl/GlBackend.h"
#include "render/null/NullBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// The six planes of a view volume, each as (normal, distance) with the inside positive.
using Frustum = std::array<glm::vec4, 6>;

Frustum FrustumOf(const glm::mat4& clip) {
    // Rows of the clip matrix combine into the planes (Gribb and Hartmann).
    glm::vec4 row[4];
    // glm stores matrices by column, so row i is gathered across the four columns. A point is
    // inside when -w <= x, y, z <= w in clip space, and each sum or difference of rows is one of
    // those six tests.
    for (int i = 0; i < 4; ++i) row[i] = glm::vec4(clip[0][i], clip[1][i], clip[2][i], clip[3][i]);
    Frustum planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
    return planes;
}

bool Outside(const Frustum& frustum, const Bounds& bounds) {
    for (const glm::vec4& plane : frustum) {
        glm::vec3 normal(plane);
        // How far the box extends along the plane's normal: extents (1, 2, 3) against a normal of
        // (0, 1, 0) give 2, so the box is outside once its centre lies more than 2 units behind. A
        // box near a corner of the view may pass though nothing of it shows, which costs a draw
        // but loses nothing.
        float reach = glm::dot(glm::abs(normal), bounds.extents);
        if (glm::dot(normal, bounds.center) + plane.w < -reach) return true;
    }
    return false;
}

// Grows `pass.reach` by where `bounds` falls on the screen; false when that is not known (the box
// reaches behind the camera).
bool GrowReach(CameraPass& pass, const glm::mat4& viewProjection, const Bounds& bounds) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of `corner` pick the side on each axis, which gives all eight
        // corners.
        glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        glm::vec4 clip = viewProjection * glm::vec4(bounds.center + sign * bounds.extents, 1.0f);
        // Dividing by a w near zero or below would throw the corner far off or mirror it, so the
        // box's place on the screen can't be told.
        if (clip.w <= 1e-4f) return false;
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    const glm::ivec4& view = pass.viewport;
    auto toPixels = [&](glm::vec2 ndc) {
        // Maps -1..1 onto the viewport: 0 in a viewport 200 pixels wide starting at x 100 gives
        // 200. The clamp comes first so that far-off corners stay small enough to convert to int.
        return glm::vec2(view.x, view.y) + (glm::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * glm::vec2(view.z, view.w);
    };
    pass.reach = UnionOf(pass.reach, IntersectionOf(PixelsAround(toPixels(low), toPixels(high)), view));
    return true;
}

} // namespace

// Vectors keep their memory for the next frame. The size, settings, effect values and damage are
// not reset here because BuildFrame assigns them each time.
void RenderFrame::Clear() {
    passes.clear();
    batches.clear();
    instances.clear();
    particleBatches.clear();
    particles.clear();
    overlay.Clear();
    covered = false;
    overlayStart = 0;
    underUiKept = false;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : m_Backend(backend ? std::move(backend) : std::make_unique<NullBackend>()) {
    ShaderGlobals::Clear();
    m_Marks.Mark("render system");
    m_Items.reserve(1024);
    m_Frame.instances.reserve(1024);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetScreenSize(int width, int height, float pixelRatio) {
    m_Width = std::max(width, 1);
    m_Height = std::max(height, 1);
    m_PixelRatio = std::clamp(pixelRatio, 0.25f, 8.0f);
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // What was shown through the old backend says nothing about the new one's buffers, so the next
    // comparison must not build on it.
    m_Damage.Forget();
    m_Backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

// A backend that can't capture is replaced for good, not just for one picture. On failure the
// current one stays in place.
bool RenderSystem::EnsureCapture(std::string& error) {
    if (m_Backend->CanCapture()) return true;
    auto offscreen = CreateGlOffscreenBackend(error);
    if (!offscreen) return false;
    Log::Info("Rendering offscreen with OpenGL for screenshots");
    m_Backend = std::move(offscreen);
    return true;
}

void RenderSystem::DriveEffect(ShaderEffect effect, std::string_view name) {
    m_EffectValues[static_cast<size_t>(effect)] = ShaderGlobals::PropertyToId(name);
}

// An effect that was never given a name by DriveEffect is off.
float RenderSystem::EffectValue(ShaderEffect effect) const {
    const std::optional<int32_t>& id = m_EffectValues[static_cast<size_t>(effect)];
    return id ? ShaderGlobals::GetGlobalFloat(*id) : 0.0f;
}

// Adding a painter twice has no effect, so it can't paint twice in a frame. The pointer is not
// owned: a painter must be removed before it is destroyed.
void RenderSystem::AddOverlayPainter(OverlayPainter& painter) {
    if (std::find(m_Painters.begin(), m_Painters.end(), &painter) == m_Painters.end()) m_Painters.push_back(&painter);
}

void RenderSystem::RemoveOverlayPainter(OverlayPainter& painter) {
    m_Painters.erase(std::remove(m_Painters.begin(), m_Painters.end(), &painter), m_Painters.end());
}

void RenderSystem::BuildFrame() {
    m_Frame.Clear();
    m_Stats = {};
    m_Frame.width = m_Width;
    m_Frame.height = m_Height;
    m_Frame.settings = m_Settings;
    m_Frame.sceneScale = m_SceneScale.Scale();
    m_Frame.bend = EffectValue(ShaderEffect::Bend) * m_Settings.bendScale;
    m_Frame.brighten = EffectValue(ShaderEffect::Brighten) * m_Settings.brightenScale;

    // The overlay first: painting lays the UI out, which places the cameras drawn into UI rectangles.
    for (OverlayPainter* painter : m_Painters) painter->PaintOverlay(m_Frame.overlay, m_Width, m_Height);
    m_Stats.drawCalls += static_cast<uint32_t>(m_Frame.overlay.Batches().size());
    m_Frame.damage = {0, 0, m_Width, m_Height};
    std::optional<uint32_t> cover = m_Frame.overlay.CoverOf({static_cast<float>(m_Width), static_cast<float>(m_Height)});
    m_Frame.covered = cover.has_value();
    m_Frame.overlayStart = cover.value_or(0);
    // Whole pixels only: a row the UI covers in part is still drawn.
    glm::vec2 edges = m_Frame.overlay.OpaqueEdges({static_cast<float>(m_Width), static_cast<float>(m_Height)});
    int bottom = static_cast<int>(std::floor(edges.x));
    int top = static_cast<int>(std::floor(edges.y));
    m_Frame.sceneClip = {0, bottom, m_Width, std::max(m_Height - bottom - top, 0)};

    // Cameras by depth; among equal depths, in the order they were enabled (few cameras: insertion sort).
    m_Cameras.assign(Camera::AllEnabled().begin(), Camera::AllEnabled().end());
    for (size_t i = 1; i < m_Cameras.size(); ++i) {
        for (size_t j = i; j > 0 && m_Cameras[j - 1]->depth > m_Cameras[j]->depth; --j) std::swap(m_Cameras[j - 1], m_Cameras[j]);
    }
    for (Camera* camera : m_Cameras) {
        if (camera->viewportSource && !camera->viewportSource(camera->viewport)) continue;
        if (HiddenByCover(*camera)) continue;
        BuildPass(*camera);
    }
}

bool RenderSystem::HiddenByCover(const Camera& camera) const {
    if (!m_Frame.covered) return false;
    if (!camera.overUi) return true;
    // A camera over the UI is drawn after the overlay's layers of its order: hidden when the cover comes later.
    const OverlayList& overlay = m_Frame.overlay;
    // The camera draws just before the first batch above its order, or after all of them. If that
    // batch starts at index 36 and the cover at 36 or later, the cover is painted over the
    // camera's picture; a cover at 30 is already beneath it.
    size_t through = overlay.BatchesThrough(camera.uiSortOrder);
    size_t drawnAt = through < overlay.Batches().size() ? overlay.Batches()[through].firstIndex : overlay.Indices().size();
    return drawnAt <= m_Frame.overlayStart;
}

void RenderSystem::BuildPass(const Camera& camera) {
    CameraPass pass;
    pass.worldToCamera = camera.WorldToCamera();
    pass.viewport = camera.PixelRect();
    pass.overUi = camera.overUi;
    pass.uiSortOrder = camera.uiSortOrder;
    pass.projection = camera.Projection(static_cast<float>(pass.viewport.z) / static_cast<float>(pass.viewport.w));
    const Transform& transform = camera.GetTransform();
    pass.position = transform.Position();
    pass.right = transform.Right();
    pass.up = transform.Up();
    pass.clearColor = camera.clearColor;
    pass.clearMode = camera.clearMode;
    glm::mat4 viewProjection = pass.projection * pass.worldToCamera;
    Frustum frustum = FrustumOf(viewProjection);
    // Pixels of the height it is drawn at per world unit at a clip w of 1.
    float drawnHeight = static_cast<float>(m_Height) * (pass.overUi ? 1.0f : m_Frame.sceneScale);
    float pixelsPerUnit = std::abs(pass.projection[1][1]) * 0.5f * drawnHeight;

    // What a camera over the UI draws is mostly a small model in a panel: frames where only it turns
    // draw again only what it can touch. A camera that paints its whole viewport reaches all of it.
    bool reachAll = !pass.overUi || pass.clearMode == ClearMode::Color;
    pass.reach = reachAll ? pass.viewport : glm::ivec4(0);

    m_Items.clear();
    for (const MeshRenderer* renderer : MeshRenderer::AllEnabled()) {
        const Material* material = renderer->GetMaterial().get();
        const Mesh* mesh = renderer->DrawnMesh();
        if (!material || !mesh || mesh->Indices().empty()) continue;
        if (!(camera.cullingMask & (1u << renderer->Owner().Layer()))) continue;
        const glm::mat4& matrix = renderer->GetTransform().LocalToWorld();
        Bounds bounds = mesh->LocalBounds().Transformed(matrix);
        float radius = glm::length(bounds.extents);
        glm::vec3 center = bounds.center;
        if (material->curved && m_Frame.bend != 0.0f) {
            // The curved world moves vertices along the camera's up axis by curve * distance^2: grow
            // the box by that much so that nothing bent into view is culled.
            float distance = glm::length(bounds.center - pass.position) + glm::length(bounds.extents);
            float drop = m_Frame.bend * distance * distance;
            bounds.center -= pass.up * (drop * 0.5f);
            bounds.extents += glm::abs(pass.up) * (std::abs(drop) * 0.5f);
        }
        if (Outside(frustum, bounds)) {
            ++m_Stats.culledObjects;
            continue;
        }
        if (!reachAll && !GrowReach(pass, viewProjection, bounds)) {
            reachAll = true;
            pass.reach = pass.viewport;
        }
        if (mesh->Coarser()) {
            float depth = std::max(std::abs((viewProjection * glm::vec4(center, 1.0f)).w), 1e-4f);
            mesh = &mesh->ForPixels(2.0f * radius * pixelsPerUnit / depth);
        }
        // Batches: the background first, then the other solids, the transparent last; mirrored apart
        // (they wind the other way); then by material, then mesh, so that equal pairs sit together.
        bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
        uint64_t key = (material->transparent ? 1ull << 63 : 0ull) | (material->background ? 0ull : 1ull << 62) |
                       (mirrored ? 1ull << 61 : 0ull) | (static_cast<uint64_t>(material->Id()) & 0x1fffffffull) << 32 |
                       mesh->Id();
        // Solid surfaces near to far, so that what they hide fails the depth test before it is shaded;
        // blended ones far to near, so that each blends over what lies behind it.
        float ahead = (pass.worldToCamera * glm::vec4(center, 1.0f)).z - radius;
        m_Items.push_back({key, material->transparent ? -ahead : ahead, mesh, material, &matrix});
    }
    std::sort(m_Items.begin(), m_Items.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });

    pass.firstBatch = static_cast<uint32_t>(m_Frame.batches.size());
    m_BatchOrder.clear();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        const DrawItem& item = m_Items[i];
        if (i == 0 || item.key != m_Items[i - 1].key) {
            bool mirrored = (item.key >> 61 & 1ull) != 0;
            m_Frame.batches.push_back(
                {item.mesh, item.material, static_cast<uint32_t>(m_Frame.instances.size()), 0, mirrored});
            m_BatchOrder.push_back(item.order);  // its nearest (or farthest) instance comes first
        }
        m_Frame.instances.push_back(*item.matrix);
        ++m_Frame.batches.back().instanceCount;
        m_Stats.triangles += item.mesh->Indices().size() / 3;
    }
    pass.batchCount = static_cast<uint32_t>(m_Frame.batches.size()) - pass.firstBatch;
    OrderBatches(pass);
    m_Stats.drawnObjects += static_cast<uint32_t>(m_Items.size());
    m_Stats.drawCalls += pass.batchCount;

    pass.firstParticleBatch = static_cast<uint32_t>(m_Frame.particleBatches.size());
    for (const ParticleRenderer* renderer : ParticleRenderer::AllEnabled()) {
        if (!renderer->GetMaterial() || renderer->Particles().empty()) continue;
        if (!(camera.cullingMask & (1u << renderer->Owner().Layer()))) continue;
        m_Frame.particleBatches.push_back({renderer->GetMaterial().get(), static_cast<uint32_t>(m_Frame.particles.size()),
                                           static_cast<uint32_t>(renderer->Particles().size())});
        m_Frame.particles.insert(m_Frame.particles.end(), renderer->Particles().begin(), renderer->Particles().end());
    }
    pass.particleBatchCount = static_cast<uint32_t>(m_Frame.particleBatches.size()) - pass.firstParticleBatch;
    m_Stats.drawCalls += pass.particleBatchCount;
    if (pass.particleBatchCount > 0) pass.reach = pass.viewport;  // particles are not bounded here
    m_Frame.passes.push_back(pass);
}


void RenderSystem::OrderBatches(const CameraPass& pass) {
    // Each batch keeps its instances where they are: only the order of the draws changes. Few batches
    // to a pass: insertion sort, which also keeps equal ones as they were.
    auto rank = [](const DrawBatch& batch) { return batch.material->transparent ? 2 : batch.material->background ? 0 : 1; };
    DrawBatch* batches = m_Frame.batches.data() + pass.firstBatch;
    for (uint32_t i = 1; i < pass.batchCount; ++i) {
        for (uint32_t j = i; j > 0; --j) {
            int before = rank(batches[j - 1]);
            int after = rank(batches[j]);
            if (before < after || (before == after && m_BatchOrder[j - 1] <= m_BatchOrder[j])) break;
            std::swap(batches[j - 1], batches[j]);
            std::swap(m_BatchOrder[j - 1], m_BatchOrder[j]);
        }
    }
}

bool RenderSystem::Capture(Bitmap& out, std::string& error) {
    if (!EnsureCapture(error)) return false;
    BuildFrame();
    return DrawAndRead(std::nullopt, out, error);
}

bool RenderSystem::DrawAndRead(std::optional<glm::vec4> background, Bitmap& out, std::string& error) {
    // Changes the built frame in place, and only for passes that clear to a colour; other passes
    // keep their clear settings.
    for (CameraPass& pass : m_Frame.passes) {
        if (background && pass.clearMode == ClearMode::Color) pass.clearColor = *background;
    }
    m_Backend->Draw(m_Frame, RenderTarget::Offscreen);
    if (!m_Backend->ReadPixels(out)) {
        error = "the frame could not be read back";
        return false;
    }
    return true;
}

bool RenderSystem::CaptureSeeThrough(Bitmap& out, std::string& error) {
    if (!EnsureCapture(error)) return false;
    // Built once and drawn twice, so the two pictures differ only in their background. Where they
    // agree the scene is solid; where they differ, the background shows through.
    BuildFrame();
    Bitmap overBlack;
    Bitmap overWhite;
    if (!DrawAndRead(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), overBlack, error) ||
        !DrawAndRead(glm::vec4(1.0f), overWhite, error)) {
        return false;
    }
    out = Bitmap::Matte(overBlack, overWhite);
    return true;
}

bool RenderSystem::Screenshot(const std::filesystem::path& path, std::string& error, const ScreenshotOptions& options) {
    // Checked before anything is drawn: a shrink of 64 on a screen 50 pixels high would leave no
    // rows.
    if (options.shrink < 1 || options.shrink > std::min(m_Width, m_Height)) {
        error = "a shrink of " + std::to_string(options.shrink) + " leaves no picture of " + std::to_string(m_Width) + "x" +
                std::to_string(m_Height) + " pixels";
        return false;
    }
    Bitmap bitmap;
    if (!(options.seeThrough ? CaptureSeeThrough(bitmap, error) : Capture(bitmap, error))) return false;
    if (options.shrink > 1) bitmap = bitmap.Shrunk(options.shrink);
    return PngFile::Write(path, bitmap, error);
}

void RenderSystem::OnInputPoll(Engine&) { m_Times.FrameStarted(FrameTimes::Clock::now()); }

void RenderSystem::OnRender(Engine&) {
    if (!m_Backend->HasWindow()) return;
    FrameTimes::Clock::time_point start = FrameTimes::Clock::now();
    BuildFrame();
    std::optional<glm::ivec4> damage = m_Damage.Compare(m_Frame, m_Backend->BackBufferAge());
    if (!damage) {
        ++m_UnchangedFrames;
        return;
    }
    m_Frame.damage = *damage;
    m_Frame.underUiKept = m_Damage.OnlyOverUiChanged();
    m_Backend->Draw(m_Frame, RenderTarget::Screen);
    FrameTimes::Clock::time_point submitted = FrameTimes::Clock::now();
    if (m_SceneScale.Follows()) {
        // What the frame cost includes the graphics card's part, not the wait for the display.
        m_Backend->WaitUntilDrawn();
        FrameTimes::Clock::time_point drawn = FrameTimes::Clock::now();
        m_SceneScale.Observe(std::chrono::duration<double>(drawn.time_since_epoch()).count(), m_Times.SecondsSinceStart(drawn));
    }
    m_Backend->Present();
    FrameTimes::Clock::time_point shown = FrameTimes::Clock::now();
    m_Times.FrameShown(start, submitted, shown);
    m_Marks.FrameShown(shown);
    m_Damage.Shown(m_Frame);
}

} // namespace platform
