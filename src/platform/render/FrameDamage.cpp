/*
 * Works out which rectangle of the window has to be drawn again by comparing a frame with the one
 * shown before it. Compare leaves its findings in m_NextBase, m_NextPasses and m_Change, and Shown
 * turns them into the state the next Compare measures against, so Shown belongs once after a
 * Compare of the same frame. A difference in the base fingerprint damages the whole screen, while
 * cameras over the UI and overlay quads damage only their old and new places.
 */
#include "render/FrameDamage.h"

#include "render/Material.h"
#include "render/Mesh.h"
#include "render/PixelRect.h"
#include "render/RenderFrame.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace platform {

namespace {

// FNV-1a over what a frame shows: equal fingerprints, equal pictures (but for a collision of 64-bit
// values). Fields go in one by one, so that no padding byte counts.
class Fingerprint {
public:
    template <class T>
    void Add(const T& value) {
        // The assert checks copyability, not padding: pass only types whose every byte is
        // meaningful.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(T));
    }
    template <class T>
    void AddRange(const T* values, size_t count) {
        // The count goes in first, so that neighbouring ranges cannot run together: 2 items then 1
        // differs from 1 then 2.
        Add(count);
        if (count > 0) Bytes(values, count * sizeof(T));
    }
    uint64_t Value() const { return m_Hash; }

private:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) m_Hash = (m_Hash ^ bytes[i]) * 0x100000001b3ull;
    }
    uint64_t m_Hash = 0xcbf29ce484222325ull;
};

void AddMaterial(Fingerprint& print, const Material& material) {
    // The id alone is not enough, since a material's fields can change while its id stays.
    print.Add(material.Id());
    print.Add(material.color);
    print.Add(std::array<bool, 6>{material.lit, material.fogged, material.curved, material.blinks, material.transparent,
                                  material.background});
}

// Everything one camera shows, by content rather than by place in the frame's lists.
void AddPass(Fingerprint& print, const RenderFrame& frame, const CameraPass& pass) {
    print.Add(pass.worldToCamera);
    print.Add(pass.projection);
    print.Add(pass.clearColor);
    print.Add(pass.clearMode);
    print.Add(pass.viewport);
    print.Add(std::array<int, 2>{pass.overUi ? 1 : 0, pass.uiSortOrder});
    for (uint32_t i = 0; i < pass.batchCount; ++i) {
        const DrawBatch& batch = frame.batches[pass.firstBatch + i];
        // A mesh rebuilt in place keeps its id, so its version has to count too. The batch's
        // offsets stay out: content that merely moved within the frame's lists gives the same
        // print.
        print.Add(std::array<uint32_t, 3>{batch.mesh->Id(), batch.mesh->Version(), batch.instanceCount});
        print.Add(batch.mirrored);
        AddMaterial(print, *batch.material);
        print.AddRange(frame.instances.data() + batch.firstInstance, batch.instanceCount);
    }
    for (uint32_t i = 0; i < pass.particleBatchCount; ++i) {
        const ParticleBatch& batch = frame.particleBatches[pass.firstParticleBatch + i];
        AddMaterial(print, *batch.material);
        print.AddRange(frame.particles.data() + batch.firstParticle, batch.particleCount);
    }
}

// All but the cameras over the UI and the overlay's quads.
uint64_t BaseOf(const RenderFrame& frame) {
    Fingerprint print;
    print.Add(std::array<int, 2>{frame.width, frame.height});
    print.Add(frame.sceneScale);
    const RenderSettings& settings = frame.settings;
    print.Add(settings.fog);
    print.Add(settings.fogColor);
    print.Add(std::array<float, 2>{settings.fogStart, settings.fogEnd});
    print.Add(std::array<glm::vec3, 3>{settings.ambientLight, settings.lightDirection, settings.lightColor});
    print.Add(std::array<float, 2>{frame.bend, frame.brighten});
    // With overlayStart in the base, CompareOverlay may use this frame's start for the old quads
    // as well.
    print.Add(std::array<uint32_t, 2>{frame.covered ? 1u : 0u, frame.overlayStart});
    for (const CameraPass& pass : frame.passes) {
        if (!pass.overUi) AddPass(print, frame, pass);
    }
    const OverlayList& overlay = frame.overlay;
    // Only the sizes go in, not the vertices: a moved quad must leave the base equal, so that
    // CompareOverlay can find it and damage just its surroundings.
    print.Add(std::array<size_t, 2>{overlay.Vertices().size(), overlay.Indices().size()});
    for (const OverlayBatch& batch : overlay.Batches()) {
        print.Add(std::array<uint32_t, 4>{batch.texture ? batch.texture->Id() : 0u, batch.texture ? batch.texture->Version() : 0u,
                                          batch.firstIndex, batch.indexCount});
    }
    return print.Value();
}

// The pixels a quad can touch.
glm::ivec4 Reach(const OverlayVertex* corners) {
    // Taking the extremes of all four corners also covers quads that are rotated or flipped.
    glm::vec2 low = corners[0].position;
    glm::vec2 high = low;
    for (int i = 1; i < 4; ++i) {
        low = glm::min(low, corners[i].position);
        high = glm::max(high, corners[i].position);
    }
    return PixelsAround(low, high);
}

} // namespace

// Empty rectangles leave m_Change unset, so a camera that changed while touching no pixel causes
// no drawing.
void FrameDamage::Grow(const glm::ivec4& rect) {
    if (IsEmpty(rect)) return;  // a camera with nothing in sight
    m_Change = UnionOf(m_Change.value_or(glm::ivec4(0)), rect);
}

std::optional<glm::ivec4> FrameDamage::Compare(const RenderFrame& frame, int age) {
    m_Screen = {0, 0, frame.width, frame.height};
    m_NextBase = BaseOf(frame);
    m_NextPasses.clear();
    for (const CameraPass& pass : frame.passes) {
        if (!pass.overUi) continue;
        Fingerprint print;
        AddPass(print, frame, pass);
        m_NextPasses.push_back({pass.reach, print.Value()});
    }
    m_Change.reset();
    m_OnlyOverUi = false;
    // Passes are paired by index below, which needs equal counts; CompareOverlay likewise relies
    // on the equal base.
    if (!m_Valid || m_NextBase != m_Base || m_NextPasses.size() != m_Passes.size()) {
        m_Change = m_Screen;
    } else {
        for (size_t i = 0; i < m_Passes.size(); ++i) {
            if (m_NextPasses[i].print == m_Passes[i].print) continue;
            // The old place has to be drawn again to remove the old picture, the new place to show
            // the new one.
            Grow(m_Passes[i].reach);
            Grow(m_NextPasses[i].reach);
        }
        bool quadsChanged = CompareOverlay(frame);
        // Stays false when nothing changed at all, and also when the whole screen is damaged
        // above.
        m_OnlyOverUi = !quadsChanged && m_Change.has_value();
    }
    // Comes before the look at `age`: when the window already shows this picture, the back
    // buffer's content does not matter.
    if (!m_Change) return std::nullopt;
    // The back buffer misses what changed in the frames shown since it was drawn.
    if (age <= 0 || static_cast<size_t>(age - 1) > m_HistoryCount) return m_Screen;
    glm::ivec4 damage = *m_Change;
    // At age 1 the buffer holds the frame shown last and m_Change is enough; at age 3 m_History[0]
    // and m_History[1] are added.
    for (int i = 0; i < age - 1; ++i) damage = UnionOf(damage, m_History[static_cast<size_t>(i)]);
    return damage;
}

bool FrameDamage::CompareOverlay(const RenderFrame& frame) {
    // Equal bases mean equal batches and counts: the quads line up one for one.
    const std::vector<OverlayVertex>& vertices = frame.overlay.Vertices();
    // Six indices and four vertices make a quad, so an overlayStart of 18 skips 3 quads and begins
    // at vertex 12.
    size_t first = std::min<size_t>(frame.overlayStart / 6 * 4, vertices.size());
    bool changed = false;
    for (size_t quad = first; quad + 4 <= vertices.size(); quad += 4) {
        // Compares every byte of the four vertices, so a quad that changed without moving is found
        // too.
        if (std::memcmp(&vertices[quad], &m_Overlay[quad], 4 * sizeof(OverlayVertex)) == 0) continue;
        Grow(Reach(&m_Overlay[quad]));
        Grow(Reach(&vertices[quad]));
        changed = true;
    }
    return changed;
}

void FrameDamage::Shown(const RenderFrame& frame) {
    m_Base = m_NextBase;
    // Leaves the older prints in m_NextPasses, where Compare clears them while their memory is
    // used again.
    m_Passes.swap(m_NextPasses);
    m_Overlay.assign(frame.overlay.Vertices().begin(), frame.overlay.Vertices().end());
    // Shifts the history by one before the newest entry is written; the oldest falls out.
    std::move_backward(m_History.begin(), m_History.end() - 1, m_History.end());
    // A frame shown although nothing changed is recorded as a whole screen, which can cost extra
    // drawing but leaves no stale pixels.
    m_History[0] = m_Change.value_or(m_Screen);
    m_HistoryCount = std::min(m_HistoryCount + 1, k_History);
    m_Valid = true;
}

} // namespace platform
