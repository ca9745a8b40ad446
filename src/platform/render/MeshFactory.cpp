/*
 * Builds simple shapes as triangle meshes. Each factory method fills a local Builder with vertices
 * and triangles, then calls Finish, which drops triangles without area, fixes the winding from the
 * normals and moves the data into a new Mesh. Round shapes are made of rows of vertices joined by
 * Grid, and each row holds one vertex more than it has segments. Correct normals are therefore
 * essential: they decide which side of a triangle is its front.
 */
#include "render/MeshFactory.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Collects one mesh. Indices count from the start of `vertices`, so several shapes can be added to
// one builder as long as each remembers where its own vertices begin. Finish empties it and has to
// come last.
struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Add(const glm::vec3& position, const glm::vec3& normal, uint32_t color = 0xffffffffu) {
        vertices.push_back({position, normal, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // The corners must follow one another around the edge, in either direction; the quad is split
    // along the diagonal from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat face around `center`, spanned by the half-axes u and v, facing `normal`.
    void Face(const glm::vec3& center, const glm::vec3& u, const glm::vec3& v, const glm::vec3& normal) {
        // Each face gets four vertices of its own, so that neighbouring faces can have different
        // normals along a shared edge.
        uint32_t a = Add(center - u - v, normal);
        uint32_t b = Add(center + u - v, normal);
        uint32_t c = Add(center + u + v, normal);
        uint32_t d = Add(center - u + v, normal);
        Quad(a, b, c, d);
    }
    // Rows of vertices around the y axis, each row closed by repeating its first column.
    void Grid(int rows, int columns, uint32_t first) {
        for (int row = 0; row + 1 < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Expects rows of columns + 1 vertices, stored one after another from `first`.
                // With 24 columns, the first quad of a mesh joins vertices 0, 1, 26 and 25.
                uint32_t a = first + static_cast<uint32_t>(row * (columns + 1) + column);
                uint32_t b = a + 1;
                uint32_t c = a + static_cast<uint32_t>(columns + 1) + 1;
                uint32_t d = a + static_cast<uint32_t>(columns + 1);
                Quad(a, b, c, d);
            }
        }
    }
    // A flat disc of `segments` around `center` in the plane normal to `normal` (y or z).
    void Disc(const glm::vec3& center, float radius, int segments, const glm::vec3& normal, bool aroundZ) {
        uint32_t middle = Add(center, normal);
        uint32_t first = static_cast<uint32_t>(vertices.size());
        // One step past the last segment repeats the first rim vertex, so the fan below needs no
        // wrap-around.
        for (int i = 0; i <= segments; ++i) {
            float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            glm::vec3 offset = aroundZ ? glm::vec3(std::cos(angle), std::sin(angle), 0.0f)
                                       : glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
            Add(center + offset * radius, normal);
        }
        for (int i = 0; i < segments; ++i) Triangle(middle, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1);
    }

    // Turns every triangle to wind counter-clockwise as seen from the side its normals face; the
    // shapes above only have to get the normals right.
    // Triangles of no area (where the rows of a sphere meet at a pole) are left out: they draw nothing.
    std::shared_ptr<Mesh> Finish(std::string name) {
        // Compacts the list in place: `kept` never overtakes `i`, and a triangle's indices are
        // read before any are written.
        size_t kept = 0;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3& a = vertices[indices[i]].position;
            const glm::vec3& b = vertices[indices[i + 1]].position;
            const glm::vec3& c = vertices[indices[i + 2]].position;
            glm::vec3 cross = glm::cross(b - a, c - a);
            // The cross product's length and the squared edge both grow with the square of the
            // size, so the limit depends on the triangle's shape, not on the mesh's scale. Using
            // <= also drops triangles whose corners all coincide.
            float longest = std::max({glm::dot(b - a, b - a), glm::dot(c - a, c - a), glm::dot(c - b, c - b)});
            if (glm::length(cross) <= 1e-5f * longest) continue;
            // Only the direction matters for the sign test, so the sum is not normalized.
            glm::vec3 normal = vertices[indices[i]].normal + vertices[indices[i + 1]].normal + vertices[indices[i + 2]].normal;
            uint32_t first = indices[i];
            uint32_t second = indices[i + 1];
            uint32_t third = indices[i + 2];
            // In this left-handed frame a front face's edge cross product points away from its viewer.
            if (glm::dot(cross, normal) > 0.0f) std::swap(second, third);
            indices[kept++] = first;
            indices[kept++] = second;
            indices[kept++] = third;
        }
        indices.resize(kept);
        // Vertices used only by dropped triangles stay in the mesh; removing them would mean
        // renumbering the indices.
        return std::make_shared<Mesh>(std::move(name), std::move(vertices), std::move(indices));
    }
};

// Unit direction in the x-z plane: angle 0 is +x, a quarter turn is +z.
glm::vec3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// The fraction runs from 0 to exactly 1 at i == count; `count` must not be 0, which the callers
// ensure by clamping.
float Step(int i, int count) { return static_cast<float>(i) / static_cast<float>(count); }

} // namespace

// Gives 24 vertices and 12 triangles. If one side is 0, the faces that lose their area are dropped
// and the two opposite ones remain.
std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
    Builder builder;
    glm::vec3 h = size * 0.5f;
    // Here the edge cross product points to +z and the normal to -z, so Finish keeps the order;
    // for the +z face below both point to +z and it swaps two corners.
    builder.Face({0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    builder.Face({0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    builder.Face({-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {-1, 0, 0});
    builder.Face({h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    builder.Face({0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, -1, 0});
    builder.Face({0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    return builder.Finish("Box");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    // Three segments are the fewest that enclose any area.
    segments = std::max(segments, 3);
    Builder builder;
    float half = height * 0.5f;
    uint32_t first = static_cast<uint32_t>(builder.vertices.size());
    for (float y : {-half, half}) {
        for (int i = 0; i <= segments; ++i) {
            glm::vec3 direction = Around(glm::two_pi<float>() * Step(i, segments));
            // The wall has its own rim vertices with sideways normals; the discs add others facing
            // up and down, which keeps the edge sharp when lit.
            builder.Add(direction * radius + glm::vec3(0, y, 0), direction);
        }
    }
    builder.Grid(2, segments, first);
    builder.Disc({0, half, 0}, radius, segments, {0, 1, 0}, false);
    builder.Disc({0, -half, 0}, radius, segments, {0, -1, 0}, false);
    return builder.Finish("Cylinder");
}

namespace {

// Rings of a sphere of `radius` from latitude `from` to `to` (radians, -pi/2 at the bottom), shifted
// up by `lift`; normals point outward.
void SphereBand(Builder& builder, float radius, int segments, int rings, float from, float to, float lift) {
    // Taken before adding, because a capsule already has other parts in the builder.
    uint32_t first = static_cast<uint32_t>(builder.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        float latitude = from + (to - from) * Step(ring, rings);
        for (int i = 0; i <= segments; ++i) {
            glm::vec3 around = Around(glm::two_pi<float>() * Step(i, segments));
            // Already of unit length, so it serves both as normal and, times the radius, as
            // position. `lift` moves only the position.
            glm::vec3 normal = around * std::cos(latitude) + glm::vec3(0, std::sin(latitude), 0);
            builder.Add(normal * radius + glm::vec3(0, lift, 0), normal);
        }
    }
    builder.Grid(rings + 1, segments, first);
}

} // namespace

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    Builder builder;
    // From pole to pole. By default there are 13 rows of 25 vertices and 576 triangles, of which
    // Finish drops the 24 at each pole that have no area.
    SphereBand(builder, radius, std::max(segments, 3), std::max(rings, 2), -glm::half_pi<float>(), glm::half_pi<float>(), 0.0f);
    return builder.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    int capRings = std::max(segments / 4, 2);
    // Half the length of the straight part. Radius 0.5 and height 2 give 0.5, and with the caps
    // the ends lie at -1 and 1. A height below twice the radius gives 0: the result is a sphere,
    // taller than asked for, and the wall disappears in Finish.
    float half = std::max(height * 0.5f - radius, 0.0f);
    Builder builder;
    SphereBand(builder, radius, segments, capRings, -glm::half_pi<float>(), 0.0f, -half);
    uint32_t first = static_cast<uint32_t>(builder.vertices.size());
    for (float y : {-half, half}) {
        for (int i = 0; i <= segments; ++i) {
            // These normals equal those of the caps at latitude 0, so the lighting runs smoothly
            // across the joints.
            glm::vec3 direction = Around(glm::two_pi<float>() * Step(i, segments));
            builder.Add(direction * radius + glm::vec3(0, y, 0), direction);
        }
    }
    builder.Grid(2, segments, first);
    SphereBand(builder, radius, segments, capRings, 0.0f, glm::half_pi<float>(), half);
    return builder.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth) {
    Builder builder;
    builder.Face({0, 0, 0}, {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f}, {0, 1, 0});
    return builder.Finish("Plane");
}

std::shared_ptr<Mesh> MeshFactory::Disc(float radius, float thickness, int segments) {
    segments = std::max(segments, 3);
    Builder builder;
    float half = thickness * 0.5f;
    builder.Disc({0, 0, -half}, radius, segments, {0, 0, -1}, true);
    builder.Disc({0, 0, half}, radius, segments, {0, 0, 1}, true);
    // The wall between the two faces, with outward normals on separate rim vertices; at thickness
    // 0 it has no area and Finish drops it.
    uint32_t first = static_cast<uint32_t>(builder.vertices.size());
    for (float z : {-half, half}) {
        for (int i = 0; i <= segments; ++i) {
            float angle = glm::two_pi<float>() * Step(i, segments);
            glm::vec3 direction(std::cos(angle), std::sin(angle), 0.0f);
            builder.Add(direction * radius + glm::vec3(0, 0, z), direction);
        }
    }
    builder.Grid(2, segments, first);
    return builder.Finish("Disc");
}

std::shared_ptr<Mesh> MeshFactory::SoftSpot(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    Builder builder;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // The middle takes the default colour, white with alpha 1, so the rings start at 1.
    uint32_t middle = builder.Add(glm::vec3(0.0f), up);
    uint32_t first = static_cast<uint32_t>(builder.vertices.size());
    for (int ring = 1; ring <= rings; ++ring) {
        float out = Step(ring, rings);
        // Dark across the middle, fading fast toward the rim (smoothstep from the rim in).
        float fade = 1.0f - out;
        // With 4 rings, the alphas from the innermost to the rim are about 0.84, 0.5, 0.16 and 0.
        float alpha = fade * fade * (3.0f - 2.0f * fade);
        uint32_t color = PackColor({1.0f, 1.0f, 1.0f, alpha});
        for (int i = 0; i <= segments; ++i) {
            float angle = glm::two_pi<float>() * Step(i, segments);
            builder.Add(glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * (radius * out), up, color);
        }
    }
    for (int i = 0; i < segments; ++i) builder.Triangle(middle, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1);
    // The middle is no row, so there are `rings` rows here, not one more; with a single ring the
    // fan above is the whole spot.
    builder.Grid(rings, segments, first);
    return builder.Finish("Soft Spot");
}

std::shared_ptr<Mesh> MeshFactory::SkyDome(float radius, const glm::vec4& top, const glm::vec4& horizon, int segments,
                                           int rings, float skirt) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder builder;
    // From a little below the horizon (so the seam with the ground stays hidden) up to the zenith.
    float from = -std::max(skirt, 0.0f);
    uint32_t first = static_cast<uint32_t>(builder.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        float latitude = from + (glm::half_pi<float>() - from) * Step(ring, rings);
        // Clamped so that the skirt keeps the plain horizon colour and the square root below never
        // gets a negative number.
        float height = std::max(std::sin(latitude), 0.0f);
        // The root makes the colour change fastest near the horizon: at height 0.25, about 14
        // degrees up, it is already halfway to `top`.
        uint32_t color = PackColor(glm::mix(horizon, top, std::sqrt(height)));
        for (int i = 0; i <= segments; ++i) {
            glm::vec3 outward = Around(glm::two_pi<float>() * Step(i, segments)) * std::cos(latitude) +
                                glm::vec3(0, std::sin(latitude), 0);
            // The normals point inward, which makes Finish wind the triangles to be seen from
            // inside the dome.
            builder.Add(outward * radius, -outward, color);
        }
    }
    builder.Grid(rings + 1, segments, first);
    return builder.Finish("SkyDome");
}

} // namespace platform
