#pragma once

#include "render/Camera.h"
#include "render/OverlayList.h"
#include "render/ParticleRenderer.h"
#include "render/RenderSettings.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform {

class Material;
class Mesh;

// Instances of one mesh with one material: a single draw call.
struct DrawBatch {
    const Mesh* mesh;
    const Material* material;
    uint32_t firstInstance;  // into RenderFrame::instances
    uint32_t instanceCount;
    bool mirrored;  // the instances' matrices flip handedness, so their triangles wind the other way
};

// Particles of one renderer.
struct ParticleBatch {
    const Material* material;
    uint32_t firstParticle;  // into RenderFrame::particles
    uint32_t particleCount;
};

// What one camera draws.
struct CameraPass {
    glm::mat4 worldToCamera{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec4 clearColor{0.0f};
    ClearMode clearMode = ClearMode::Color;
    glm::ivec4 viewport{0, 0, 1, 1};  // pixels: x, y from the bottom-left corner, width, height
    glm::ivec4 reach{0, 0, 1, 1};     // the part of the viewport its drawing can touch
    bool overUi = false;              // drawn between the overlay's layers...
    int uiSortOrder = 0;              // ...after those of this order and below
    uint32_t firstBatch = 0;
    uint32_t batchCount = 0;
    uint32_t firstParticleBatch = 0;
    uint32_t particleBatchCount = 0;
};

// Everything a backend needs to draw one frame, built by the RenderSystem. The mesh, material and
// texture pointers are valid while the frame is drawn.
struct RenderFrame {
    int width = 0;
    int height = 0;
    RenderSettings settings;
    // The share of the screen's size the cameras under the UI are drawn at (then stretched over it);
    // the UI and the cameras over it are drawn at the whole size.
    float sceneScale = 1.0f;
    float bend = 0.0f;      // ShaderEffect::Bend
    float brighten = 0.0f;  // ShaderEffect::Brighten
    std::vector<CameraPass> passes;
    std::vector<DrawBatch> batches;
    std::vector<glm::mat4> instances;  // object-to-world matrices
    std::vector<ParticleBatch> particleBatches;
    std::vector<Particle> particles;
    OverlayList overlay;
    // The overlay is drawn from this index of its own: a quad there hides the whole screen, so what
    // lies under it is left out (the cameras under the UI too, and the clear before them).
    bool covered = false;
    uint32_t overlayStart = 0;
    // The part of the screen the cameras under the UI are seen in (pixels: x, y from the bottom-left
    // corner, width, height): all of it but the bands along the top and bottom that opaque UI hides.
    glm::ivec4 sceneClip{0, 0, 0, 0};
    // The part of the target drawn (pixels: x, y from the bottom-left corner, width, height); the
    // rest keeps what the target held. The whole screen unless the RenderSystem knows better.
    glm::ivec4 damage{0, 0, 0, 0};
    // Only the pictures of the cameras over the UI changed since the frame the target holds: the UI
    // under the lowest of them may be put back as it was rather than drawn again.
    bool underUiKept = false;

    void Clear();
};

} // namespace platform
