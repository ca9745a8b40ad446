/*
 * Paints a theme's round menu picture in layers, on a canvas whose coordinates run from 0 to 1
 * with y upwards. ThemeIcon passes SpriteFactory a painter that calls Sky, then Sun or Moon, then
 * draws the rim. Later fills cover earlier ones, so the order of the calls matters.
 */
#include "content/themes/ThemeIcons.h"

#include "platform/ui/ShapeCanvas.h"
#include "platform/ui/SpriteFactory.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace content {

namespace {

using platform::ShapeCanvas;
using Point = ShapeCanvas::Point;

constexpr int k_IconSize = 128;

void Sky(ShapeCanvas& canvas, const glm::vec4& top, const glm::vec4& horizon) {
    // Bands from the horizon up, each a little more of the top's colour.
    constexpr int k_Bands = 12;
    for (int band = 0; band < k_Bands; ++band) {
        // Each band fills everything from its lower edge up, and the next one paints over its
        // upper part, so they must go from bottom to top. Band 0 starts at 0.04, the foot of the
        // disc, in the pure horizon colour; band 11 starts at about 0.88 in the pure top colour.
        float from = 0.04f + 0.92f * static_cast<float>(band) / k_Bands;
        glm::vec4 colour = glm::mix(horizon, top, static_cast<float>(band) / (k_Bands - 1));
        canvas.Fill([from](Point p) { return p.y >= from && glm::distance(p, Point(0.5f, 0.5f)) <= 0.46f; }, colour);
    }
}

void Sun(ShapeCanvas& canvas, const glm::vec4& light) {
    canvas.Fill(ShapeCanvas::Polygon(ShapeCanvas::StarPoints(12, 0.3f, 0.2f)), glm::vec4(glm::vec3(light), 0.55f));
    canvas.Fill(ShapeCanvas::Circle({0.5f, 0.5f}, 0.19f), light);
}

void Moon(ShapeCanvas& canvas, const glm::vec4& light) {
    // A crescent: the first circle less a second one shifted up and to the right.
    canvas.Fill([](Point p) { return glm::distance(p, Point(0.54f, 0.54f)) <= 0.22f && glm::distance(p, Point(0.64f, 0.62f)) > 0.18f; },
                light);
    const Point stars[] = {{0.28f, 0.74f}, {0.72f, 0.3f}, {0.3f, 0.34f}, {0.8f, 0.74f}};
    for (const Point& star : stars) {
        auto points = ShapeCanvas::StarPoints(4, 0.05f, 0.015f);
        // StarPoints centres its star on the canvas, so each point moves by the star's offset from
        // the middle.
        for (Point& point : points) point += star - Point(0.5f, 0.5f);
        canvas.Fill(ShapeCanvas::Polygon(points), light);
    }
}

} // namespace

std::shared_ptr<platform::Sprite> ThemeIcon(const std::string& name, ThemeIconShape shape, const glm::vec4& skyTop,
                                            const glm::vec4& skyHorizon, const glm::vec4& light) {
    return platform::SpriteFactory::Painted(name + " Icon", k_IconSize, [=](ShapeCanvas& canvas) {
        Sky(canvas, skyTop, skyHorizon);
        if (shape == ThemeIconShape::Sun) {
            Sun(canvas, light);
        } else {
            Moon(canvas, light);
        }
        canvas.Fill(ShapeCanvas::Ring({0.5f, 0.5f}, 0.44f, 0.47f), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    });
}

} // namespace content
