/*
 * Rasterises shapes, given as point-inside tests, into floating-point RGBA pixels. The static
 * builders return closures that own copies of their parameters; Fill and Cut visit each pixel, ask
 * Coverage for its share in steps of 1/16, and blend or erase by that share. Calls take effect in
 * order, so a cut removes only what was painted before it. Bytes converts to 8 bits and leaves the
 * canvas unchanged.
 */
#include "ui/ShapeCanvas.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

ShapeCanvas::ShapeCanvas(int width, int height)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width * height), glm::vec4(0.0f)) {}

void ShapeCanvas::Fill(const Shape& shape, const glm::vec4& color) {
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            float coverage = Coverage(shape, x, y);
            if (coverage == 0.0f) continue;
            float a = color.w * coverage;
            glm::vec4& pixel = m_Pixels[static_cast<size_t>(y * m_Width + x)];
            // "Over" blending in straight alpha.
            float outA = a + pixel.w * (1.0f - a);
            // Dividing by outA keeps the colour free of alpha: opaque white covering half of an
            // empty pixel gives alpha 0.5 and a colour of 1, not a grey edge. The zero test avoids
            // dividing by zero when nothing is visible.
            glm::vec3 rgb = outA > 0.0f ? (glm::vec3(color) * a + glm::vec3(pixel) * pixel.w * (1.0f - a)) / outA : glm::vec3(0.0f);
            pixel = glm::vec4(rgb, outA);
        }
    }
}

void ShapeCanvas::Cut(const Shape& shape) {
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            // Only alpha shrinks. The colour left in a fully cut pixel has no influence on a later
            // Fill, which weighs it by alpha.
            m_Pixels[static_cast<size_t>(y * m_Width + x)].w *= 1.0f - Coverage(shape, x, y);
        }
    }
}

std::vector<uint8_t> ShapeCanvas::Bytes() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(m_Pixels.size() * 4);
    for (const glm::vec4& pixel : m_Pixels) {
        // Adding 0.5 before the cast rounds to the nearest byte instead of down; the clamp keeps
        // the cast within range.
        for (int c = 0; c < 4; ++c) bytes.push_back(static_cast<uint8_t>(std::clamp(pixel[c], 0.0f, 1.0f) * 255.0f + 0.5f));
    }
    return bytes;
}

float ShapeCanvas::Coverage(const Shape& shape, int x, int y) const {
    // Both axes are divided by the shorter side, so circles stay round: on a 200 by 100 canvas x
    // runs from 0 to 2 and y from 0 to 1.
    float unit = static_cast<float>(std::min(m_Width, m_Height));
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at the centres of a 4x4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
            // pixel.
            Point p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / unit,
                    (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / unit);
            hits += shape(p) ? 1 : 0;
        }
    }
    return static_cast<float>(hits) / 16.0f;
}

ShapeCanvas::Shape ShapeCanvas::Circle(Point center, float radius) {
    return [=](Point p) { return glm::distance(p, center) <= radius; };
}

ShapeCanvas::Shape ShapeCanvas::Box(Point min, Point max) {
    return [=](Point p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; };
}

ShapeCanvas::Shape ShapeCanvas::RoundedBox(Point min, Point max, float radius) {
    return [=](Point p) {
        // q is the nearest point of the box shrunk by the radius, so the distance test trims only
        // the corners. The radius must not exceed half of either side, or the clamp's limits would
        // cross.
        Point q = glm::clamp(p, min + radius, max - radius);
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && glm::distance(p, q) <= radius;
    };
}

ShapeCanvas::Shape ShapeCanvas::Polygon(std::vector<Point> points) {
    return [points = std::move(points)](Point p) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // Each edge crossed to the right of p flips the answer, so an odd number of crossings
            // means inside. Comparing the two heights first also rules out horizontal edges, whose
            // b.y - a.y would be zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    };
}

ShapeCanvas::Shape ShapeCanvas::Stroke(Point a, Point b, float halfWidth) {
    return [=](Point p) {
        Point ab = b - a;
        // The projection of p onto the line is held between the end points; beyond them the
        // distance is measured to the end itself, which makes the round caps.
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::distance(p, a + ab * t) <= halfWidth;
    };
}

ShapeCanvas::Shape ShapeCanvas::Ring(Point center, float inner, float outer) {
    return [=](Point p) {
        float d = glm::distance(p, center);
        return d >= inner && d <= outer;
    };
}

ShapeCanvas::Shape ShapeCanvas::Any(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Point p) {
        return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& shape) { return shape(p); });
    };
}

std::vector<ShapeCanvas::Point> ShapeCanvas::StarPoints(int tips, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < tips * 2; ++i) {
        // Corners alternate between the outer and inner radius, anticlockwise: five tips give ten
        // points, 36 degrees apart.
        float angle = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(tips);
        float radius = i % 2 == 0 ? outer : inner;
        points.push_back(Point(0.5f, 0.5f) + radius * Point(std::cos(angle), std::sin(angle)));
    }
    return points;
}

} // namespace platform
