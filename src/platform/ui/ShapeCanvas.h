#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Paints shapes into RGBA pixels with 4x4 samples per pixel for smooth edges; sprites generated in
// code are drawn with it. A shape answers whether a point is inside it, in units where the canvas's
// shorter side is 1 (y up).
class ShapeCanvas {
public:
    using Point = glm::vec2;
    using Shape = std::function<bool(Point)>;

    ShapeCanvas(int width, int height);

    // Paints `color` over what is there, in proportion to how much of each pixel the shape covers.
    void Fill(const Shape& shape, const glm::vec4& color);
    // Removes a shape (makes it transparent).
    void Cut(const Shape& shape);
    // Rows from the bottom up, four bytes a pixel.
    std::vector<uint8_t> Bytes() const;

    static Shape Circle(Point center, float radius);
    static Shape Box(Point min, Point max);
    static Shape RoundedBox(Point min, Point max, float radius);
    static Shape Polygon(std::vector<Point> points);
    // A thick line between two points with round ends.
    static Shape Stroke(Point a, Point b, float halfWidth);
    static Shape Ring(Point center, float inner, float outer);
    static Shape Any(std::vector<Shape> shapes);
    // The corners of a star around the middle of the unit square, the first tip straight up.
    static std::vector<Point> StarPoints(int tips, float outer, float inner);

private:
    // The share of a pixel's samples inside the shape.
    float Coverage(const Shape& shape, int x, int y) const;

    int m_Width;
    int m_Height;
    std::vector<glm::vec4> m_Pixels;
};

} // namespace platform
