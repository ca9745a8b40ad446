/*
 * Collects the screen-space quads of a frame into shared vertex and index arrays, cut into batches
 * by texture. A layer is only a position in the batch list, so quads have to be added in painting
 * order, after the StartLayer of their layer. Opaque rectangles are also remembered by their first
 * index, from which the renderer works out what they hide.
 */
#include "render/OverlayList.h"

#include <algorithm>

namespace platform {

void OverlayList::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Layers.clear();
    m_Opaque.clear();
    m_LayerStarted = false;
}

void OverlayList::StartLayer(int order) {
    m_Layers.push_back({order, m_Batches.size()});
    m_LayerStarted = true;
}

// Relies on the rising order of the layers: with layers 0 and 5 starting at batches 0 and 3, order
// 2 gives 3.
size_t OverlayList::BatchesThrough(int order) const {
    for (const Layer& layer : m_Layers) {
        if (layer.order > order) return layer.firstBatch;
    }
    return m_Batches.size();
}

OverlayList::Mark OverlayList::Here() const {
    return {m_Vertices.size(), m_Indices.size(), m_Batches.size(), m_Batches.empty() ? 0u : m_Batches.back().indexCount,
            m_Layers.size()};
}

void OverlayList::Rewind(const Mark& mark) {
    // The min keeps a mark that lies past the end from growing the list with blank entries.
    m_Vertices.resize(std::min(mark.vertices, m_Vertices.size()));
    m_Indices.resize(std::min(mark.indices, m_Indices.size()));
    m_Batches.resize(std::min(mark.batches, m_Batches.size()));
    // The last batch may have grown since the mark without a new one opening, so its count is put
    // back too.
    if (!m_Batches.empty()) m_Batches.back().indexCount = mark.lastBatchIndices;
    m_Layers.resize(std::min(mark.layers, m_Layers.size()));
    while (!m_Opaque.empty() && m_Opaque.back().firstIndex >= m_Indices.size()) m_Opaque.pop_back();
    m_LayerStarted = false;
}

void OverlayList::AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                          uint32_t color) {
    if (m_Batches.empty() || m_Batches.back().texture != texture || m_LayerStarted) {
        m_Batches.push_back({texture, static_cast<uint32_t>(m_Indices.size()), 0});
        m_LayerStarted = false;
    }
    uint32_t first = static_cast<uint32_t>(m_Vertices.size());
    for (int i = 0; i < 4; ++i) m_Vertices.push_back({corners[i], uvs[i], color});
    // Both triangles use corners 0 and 2: a quad whose first vertex is 8 gives 8, 9, 10 and 8, 10,
    // 11.
    for (uint32_t offset : {0u, 1u, 2u, 0u, 2u, 3u}) m_Indices.push_back(first + offset);
    m_Batches.back().indexCount += 6;
}

void OverlayList::AddRect(const Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                          uint32_t color, bool opaque) {
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    // Noted before AddQuad, while the index count is still where this quad will start.
    if (opaque) m_Opaque.push_back({min, max, static_cast<uint32_t>(m_Indices.size())});
    AddQuad(texture, corners, uvs, color);
}

glm::vec2 OverlayList::OpaqueEdges(glm::vec2 size) const {
    // Grown quad by quad from each edge while one joins on; few opaque quads a frame.
    glm::vec2 edges(0.0f);
    // A quad may join one listed after it, hence the repeated rounds: with 50 to 80 listed before
    // 0 to 50, the bottom band reaches 50 in the first round and 80 in the second. Growth is
    // strict, so the loop ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Opaque& quad : m_Opaque) {
            if (quad.min.x > 0.0f || quad.max.x < size.x) continue;
            if (quad.min.y <= edges.x && quad.max.y > edges.x) {
                edges.x = quad.max.y;
                grew = true;
            }
            if (quad.max.y >= size.y - edges.y && quad.min.y < size.y - edges.y) {
                edges.y = size.y - quad.min.y;
                grew = true;
            }
        }
    }
    return glm::min(edges, glm::vec2(size.y));
}

std::optional<uint32_t> OverlayList::CoverOf(glm::vec2 size) const {
    for (auto it = m_Opaque.rbegin(); it != m_Opaque.rend(); ++it) {
        if (it->min.x <= 0.0f && it->min.y <= 0.0f && it->max.x >= size.x && it->max.y >= size.y) return it->firstIndex;
    }
    return std::nullopt;
}

} // namespace platform
