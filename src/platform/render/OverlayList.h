#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class Texture;

// A corner of a screen-space quad: pixels from the bottom-left corner, texture coordinates, and a
// colour packed as in MeshVertex.
struct OverlayVertex {
    glm::vec2 position;
    glm::vec2 uv;
    uint32_t color;
};

// A run of triangles that use one texture.
struct OverlayBatch {
    const Texture* texture;
    uint32_t firstIndex;
    uint32_t indexCount;
};

// What is drawn over the 3D view this frame (the UI), in painting order. Reused from frame to frame:
// Clear keeps the memory.
class OverlayList {
public:
    // Where the list stands, for a painter that has to start its part over.
    struct Mark {
        size_t vertices = 0;
        size_t indices = 0;
        size_t batches = 0;
        uint32_t lastBatchIndices = 0;
        size_t layers = 0;
    };

    void Clear();
    // What is added from now on belongs to a layer of this sort order (one canvas of the UI); layers
    // come in rising order. A camera drawn over the UI at an order goes between the layers.
    void StartLayer(int order);
    // The batches of the layers of `order` and below: they are the first this many.
    size_t BatchesThrough(int order) const;
    Mark Here() const;
    // Drops what was added since `mark`.
    void Rewind(const Mark& mark);
    // A quad given by its four corners (counter-clockwise from bottom-left) and their texture coordinates.
    void AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], uint32_t color);
    // An axis-aligned quad. An `opaque` one (its colour and the texels it shows of full alpha) hides
    // whatever lies under it.
    void AddRect(const Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, uint32_t color,
                 bool opaque = false);
    // Where the last opaque quad that covers the whole screen of `size` pixels starts, in indices:
    // nothing added before it shows, nor any camera drawn under it. None when no quad covers it.
    std::optional<uint32_t> CoverOf(glm::vec2 size) const;
    // How far up from the bottom edge and down from the top edge opaque quads hide the whole width of
    // the screen of `size` pixels (an ad banner): what a camera under the UI draws there is never seen.
    glm::vec2 OpaqueEdges(glm::vec2 size) const;

    const std::vector<OverlayVertex>& Vertices() const { return m_Vertices; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }
    const std::vector<OverlayBatch>& Batches() const { return m_Batches; }
    size_t QuadCount() const { return m_Vertices.size() / 4; }

private:
    std::vector<OverlayVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::vector<OverlayBatch> m_Batches;
    struct Layer {
        int order;
        size_t firstBatch;
    };
    std::vector<Layer> m_Layers;
    struct Opaque {
        glm::vec2 min;
        glm::vec2 max;
        uint32_t firstIndex;
    };
    std::vector<Opaque> m_Opaque;
    bool m_LayerStarted = false;  // the next quad opens a batch of its own
};

// Something that paints into the overlay of every frame (the UI system).
class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    virtual void PaintOverlay(OverlayList& list, int screenWidth, int screenHeight) = 0;
};

} // namespace platform
