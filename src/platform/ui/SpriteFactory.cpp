#include "platform/ui/SpriteFactory.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Point = glm::vec2;
// Whether a point of the unit square (y up) is inside a shape.
using Shape = std::function<bool(Point)>;

// Paints shapes into RGBA pixels with 4x4 samples per pixel for smooth edges.
class ShapeCanvas {
public:
    ShapeCanvas(int width, int height) : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width * height), glm::vec4(0.0f)) {}

    // `shape` receives points scaled so that the canvas's shorter side is 1.
    void Fill(const Shape& shape, const glm::vec4& color) {
        for (int y = 0; y < m_Height; ++y) {
            for (int x = 0; x < m_Width; ++x) {
                float coverage = Coverage(shape, x, y);
                if (coverage == 0.0f) continue;
                float a = color.w * coverage;
                glm::vec4& pixel = m_Pixels[static_cast<size_t>(y * m_Width + x)];
                // "Over" blending in straight alpha.
                float outA = a + pixel.w * (1.0f - a);
                glm::vec3 rgb = outA > 0.0f ? (glm::vec3(color) * a + glm::vec3(pixel) * pixel.w * (1.0f - a)) / outA : glm::vec3(0.0f);
                pixel = glm::vec4(rgb, outA);
            }
        }
    }
    // Removes a shape (makes it transparent).
    void Cut(const Shape& shape) {
        for (int y = 0; y < m_Height; ++y) {
            for (int x = 0; x < m_Width; ++x) {
                m_Pixels[static_cast<size_t>(y * m_Width + x)].w *= 1.0f - Coverage(shape, x, y);
            }
        }
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes;
        bytes.reserve(m_Pixels.size() * 4);
        for (const glm::vec4& pixel : m_Pixels) {
            for (int c = 0; c < 4; ++c) bytes.push_back(static_cast<uint8_t>(std::clamp(pixel[c], 0.0f, 1.0f) * 255.0f + 0.5f));
        }
        return bytes;
    }

private:
    // The share of a pixel's 4x4 samples inside the shape.
    float Coverage(const Shape& shape, int x, int y) const {
        float unit = static_cast<float>(std::min(m_Width, m_Height));
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
            for (int sx = 0; sx < 4; ++sx) {
                Point p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / unit,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / unit);
                hits += shape(p) ? 1 : 0;
            }
        }
        return static_cast<float>(hits) / 16.0f;
    }

    int m_Width;
    int m_Height;
    std::vector<glm::vec4> m_Pixels;
};

Shape Circle(Point center, float radius) {
    return [=](Point p) { return glm::distance(p, center) <= radius; };
}
Shape Box(Point min, Point max) {
    return [=](Point p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; };
}
Shape RoundedBox(Point min, Point max, float radius) {
    return [=](Point p) {
        Point q = glm::clamp(p, min + radius, max - radius);
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && glm::distance(p, q) <= radius;
    };
}
Shape Polygon(std::vector<Point> points) {
    return [points = std::move(points)](Point p) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    };
}
// A thick line between two points with round ends.
Shape Stroke(Point a, Point b, float halfWidth) {
    return [=](Point p) {
        Point ab = b - a;
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::distance(p, a + ab * t) <= halfWidth;
    };
}
Shape Any(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Point p) {
        return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& shape) { return shape(p); });
    };
}
Shape Ring(Point center, float inner, float outer) {
    return [=](Point p) {
        float d = glm::distance(p, center);
        return d >= inner && d <= outer;
    };
}
std::vector<Point> StarPoints(int tips, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < tips * 2; ++i) {
        float angle = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(tips);
        float radius = i % 2 == 0 ? outer : inner;
        points.push_back(Point(0.5f, 0.5f) + radius * Point(std::cos(angle), std::sin(angle)));
    }
    return points;
}

const glm::vec4 k_White(1.0f);
const glm::vec4 k_Shade(0.78f, 0.78f, 0.78f, 1.0f);

void DrawIcon(ShapeCanvas& canvas, IconShape shape) {
    switch (shape) {
    case IconShape::Circle: canvas.Fill(Circle({0.5f, 0.5f}, 0.46f), k_White); break;
    case IconShape::Ring: canvas.Fill(Ring({0.5f, 0.5f}, 0.34f, 0.46f), k_White); break;
    case IconShape::Heart:
        canvas.Fill(Any({Circle({0.3f, 0.64f}, 0.22f), Circle({0.7f, 0.64f}, 0.22f),
                         Polygon({{0.1f, 0.58f}, {0.9f, 0.58f}, {0.5f, 0.08f}})}),
                    k_White);
        break;
    case IconShape::Star: canvas.Fill(Polygon(StarPoints(5, 0.47f, 0.2f)), k_White); break;
    case IconShape::Diamond:
        canvas.Fill(Polygon({{0.5f, 0.06f}, {0.94f, 0.58f}, {0.74f, 0.86f}, {0.26f, 0.86f}, {0.06f, 0.58f}}), k_White);
        canvas.Fill(Polygon({{0.26f, 0.86f}, {0.74f, 0.86f}, {0.62f, 0.58f}, {0.38f, 0.58f}}), k_Shade);
        break;
    case IconShape::Coin:
        canvas.Fill(Circle({0.5f, 0.5f}, 0.46f), k_White);
        canvas.Fill(Ring({0.5f, 0.5f}, 0.3f, 0.36f), k_Shade);
        canvas.Fill(Box({0.45f, 0.32f}, {0.55f, 0.68f}), k_Shade);
        break;
    case IconShape::Lightning:
        canvas.Fill(Polygon({{0.62f, 0.96f}, {0.2f, 0.44f}, {0.46f, 0.44f}, {0.36f, 0.04f}, {0.8f, 0.58f}, {0.54f, 0.58f}}), k_White);
        break;
    case IconShape::Shield:
        canvas.Fill(Polygon({{0.5f, 0.94f}, {0.88f, 0.8f}, {0.84f, 0.44f}, {0.5f, 0.05f}, {0.16f, 0.44f}, {0.12f, 0.8f}}), k_White);
        canvas.Fill(Polygon({{0.5f, 0.82f}, {0.76f, 0.72f}, {0.72f, 0.46f}, {0.5f, 0.2f}}), k_Shade);
        break;
    case IconShape::Magnet: {
        auto arc = [](Point p) {
            float d = glm::distance(p, Point(0.5f, 0.5f));
            return p.y <= 0.5f && d >= 0.16f && d <= 0.4f;
        };
        canvas.Fill(Any({arc, Box({0.1f, 0.5f}, {0.34f, 0.72f}), Box({0.66f, 0.5f}, {0.9f, 0.72f})}), k_White);
        canvas.Fill(Any({Box({0.1f, 0.72f}, {0.34f, 0.92f}), Box({0.66f, 0.72f}, {0.9f, 0.92f})}), k_Shade);
        break;
    }
    case IconShape::Pause: canvas.Fill(Any({Box({0.2f, 0.12f}, {0.4f, 0.88f}), Box({0.6f, 0.12f}, {0.8f, 0.88f})}), k_White); break;
    case IconShape::Play: canvas.Fill(Polygon({{0.22f, 0.1f}, {0.86f, 0.5f}, {0.22f, 0.9f}}), k_White); break;
    case IconShape::ArrowLeft: canvas.Fill(Polygon({{0.14f, 0.5f}, {0.74f, 0.9f}, {0.74f, 0.1f}}), k_White); break;
    case IconShape::ArrowRight: canvas.Fill(Polygon({{0.86f, 0.5f}, {0.26f, 0.1f}, {0.26f, 0.9f}}), k_White); break;
    case IconShape::Cross:
        canvas.Fill(Any({Stroke({0.18f, 0.18f}, {0.82f, 0.82f}, 0.09f), Stroke({0.18f, 0.82f}, {0.82f, 0.18f}, 0.09f)}), k_White);
        break;
    case IconShape::Check:
        canvas.Fill(Any({Stroke({0.14f, 0.52f}, {0.4f, 0.22f}, 0.09f), Stroke({0.4f, 0.22f}, {0.88f, 0.8f}, 0.09f)}), k_White);
        break;
    case IconShape::Plus: canvas.Fill(Any({Box({0.4f, 0.1f}, {0.6f, 0.9f}), Box({0.1f, 0.4f}, {0.9f, 0.6f})}), k_White); break;
    case IconShape::Gear: {
        auto gear = [](Point p) {
            Point d = p - Point(0.5f, 0.5f);
            float r = glm::length(d);
            float angle = std::atan2(d.y, d.x);
            float tooth = std::fmod(angle + glm::two_pi<float>(), glm::two_pi<float>() / 8.0f) / (glm::two_pi<float>() / 8.0f);
            return r <= 0.32f || (r <= 0.46f && tooth > 0.3f && tooth < 0.7f);
        };
        canvas.Fill(gear, k_White);
        canvas.Cut(Circle({0.5f, 0.5f}, 0.13f));
        break;
    }
    case IconShape::Trophy: {
        auto cup = [](Point p) { return p.y >= 0.42f && p.y <= 0.9f && glm::distance(p, Point(0.5f, 0.9f)) <= 0.32f; };
        canvas.Fill(Any({cup, Ring({0.2f, 0.72f}, 0.08f, 0.13f), Ring({0.8f, 0.72f}, 0.08f, 0.13f), Box({0.44f, 0.2f}, {0.56f, 0.45f}),
                         RoundedBox({0.26f, 0.06f}, {0.74f, 0.2f}, 0.04f)}),
                    k_White);
        break;
    }
    }
}

std::map<std::pair<int, int>, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Coloured icons, by shape, size and colour (8 bits a channel).
std::map<std::tuple<int, int, uint32_t>, std::shared_ptr<Sprite>>& ColouredCache() {
    static std::map<std::tuple<int, int, uint32_t>, std::shared_ptr<Sprite>> cache;
    return cache;
}

uint32_t PackColour(const glm::vec4& colour) {
    uint32_t packed = 0;
    for (int c = 0; c < 4; ++c) packed = packed << 8 | static_cast<uint32_t>(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    return packed;
}

} // namespace

const char* SpriteFactory::ShapeName(IconShape shape) {
    static const char* const names[] = {"Circle", "Ring", "Heart", "Star", "Diamond", "Coin", "Lightning", "Shield", "Magnet",
                                        "Pause", "Play", "ArrowLeft", "ArrowRight", "Cross", "Check", "Plus", "Gear", "Trophy"};
    return names[static_cast<int>(shape)];
}

std::shared_ptr<Sprite> SpriteFactory::RoundedPanel(int radius) {
    radius = std::clamp(radius, 1, 256);
    auto& cached = Cache()[{-1, radius}];
    if (cached) return cached;
    int size = radius * 2 + 4;
    ShapeCanvas canvas(size, size);
    float unit = static_cast<float>(size);
    canvas.Fill(RoundedBox({0.0f, 0.0f}, {1.0f, 1.0f}, static_cast<float>(radius) / unit), k_White);
    float border = static_cast<float>(radius + 1);
    cached = std::make_shared<Sprite>("RoundedPanel" + std::to_string(radius), size, size, canvas.Bytes(), glm::vec4(border));
    return cached;
}

std::shared_ptr<Sprite> SpriteFactory::RoundedOutline(int radius, int thickness) {
    radius = std::clamp(radius, 1, 256);
    thickness = std::clamp(thickness, 1, radius);
    auto& cached = Cache()[{-2 - thickness, radius}];
    if (cached) return cached;
    int size = radius * 2 + 4;
    ShapeCanvas canvas(size, size);
    float unit = static_cast<float>(size);
    float inset = static_cast<float>(thickness) / unit;
    canvas.Fill(RoundedBox({0.0f, 0.0f}, {1.0f, 1.0f}, static_cast<float>(radius) / unit), k_White);
    canvas.Cut(RoundedBox({inset, inset}, {1.0f - inset, 1.0f - inset}, static_cast<float>(radius - thickness) / unit));
    float border = static_cast<float>(radius + 1);
    cached = std::make_shared<Sprite>("RoundedOutline" + std::to_string(radius), size, size, canvas.Bytes(), glm::vec4(border));
    return cached;
}

std::shared_ptr<Sprite> SpriteFactory::Icon(IconShape shape, int size) {
    size = std::clamp(size, 8, 512);
    auto& cached = Cache()[{static_cast<int>(shape), size}];
    if (cached) return cached;
    ShapeCanvas canvas(size, size);
    DrawIcon(canvas, shape);
    cached = std::make_shared<Sprite>(ShapeName(shape), size, size, canvas.Bytes());
    return cached;
}

std::shared_ptr<Sprite> SpriteFactory::Icon(IconShape shape, const glm::vec4& colour, int size) {
    std::shared_ptr<Sprite> white = Icon(shape, size);
    auto& cached = ColouredCache()[{static_cast<int>(shape), white->Width(), PackColour(colour)}];
    if (cached) return cached;
    std::vector<uint8_t> pixels = white->Pixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        float channel = static_cast<float>(pixels[i]) * std::clamp(colour[static_cast<int>(i % 4)], 0.0f, 1.0f);
        pixels[i] = static_cast<uint8_t>(channel + 0.5f);
    }
    cached = std::make_shared<Sprite>(std::string(ShapeName(shape)) + " Coloured", white->Width(), white->Height(), std::move(pixels));
    return cached;
}

} // namespace platform
