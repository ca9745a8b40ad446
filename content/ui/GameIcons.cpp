/*
 * Paints the game's icons as sprites from simple geometry, with no image files. A request for a
 * shape, with or without a colour, ends in the colour overload of Icon, which makes a name from
 * the shape and colour and gives the sprite factory that name, a size and a painting callback. The
 * callback runs Draw, where one switch case per shape fills areas of a unit square whose y axis
 * points up. Drawing keeps no state between calls; the shape, the colour and the canvas are its
 * whole input.
 */
#include "content/ui/GameIcons.h"

#include "platform/ui/ShapeCanvas.h"
#include "platform/ui/SpriteFactory.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

#include <fmt/format.h>

namespace content::ui {

namespace {

using platform::ShapeCanvas;
using Point = ShapeCanvas::Point;
// Short names for the canvas's static shape makers. A function pointer carries no default
// arguments, so each call through these passes every argument.
constexpr auto Circle = &ShapeCanvas::Circle;
constexpr auto Box = &ShapeCanvas::Box;
constexpr auto RoundedBox = &ShapeCanvas::RoundedBox;
constexpr auto Polygon = &ShapeCanvas::Polygon;
constexpr auto Stroke = &ShapeCanvas::Stroke;
constexpr auto Ring = &ShapeCanvas::Ring;
constexpr auto Any = &ShapeCanvas::Any;
constexpr auto StarPoints = &ShapeCanvas::StarPoints;

// Alpha is 1 here, so multiplying by it darkens a colour but keeps its opacity.
const glm::vec4 k_Grey(0.78f, 0.78f, 0.78f, 1.0f);

// The shape in `fill` with its details in a darker tone of it: white and grey unless coloured.
void Draw(ShapeCanvas& canvas, IconShape shape, const glm::vec4& fill) {
    // Multiplied component by component: white gives 0.78 grey, and a gold of (1.0, 0.8, 0.2)
    // gives (0.78, 0.624, 0.156). Cases fill the body first and the detail after it, because the
    // detail lies within the body's outline. A shape without a case leaves the canvas as it was.
    const glm::vec4 detail = fill * k_Grey;
    switch (shape) {
    case IconShape::Circle: canvas.Fill(Circle({0.5f, 0.5f}, 0.46f), fill); break;
    case IconShape::Ring: canvas.Fill(Ring({0.5f, 0.5f}, 0.34f, 0.46f), fill); break;
    case IconShape::Heart:
        // Any joins overlapping parts into one shape, so that a single Fill paints the whole
        // silhouette.
        canvas.Fill(Any({Circle({0.3f, 0.64f}, 0.22f), Circle({0.7f, 0.64f}, 0.22f),
                         Polygon({{0.1f, 0.58f}, {0.9f, 0.58f}, {0.5f, 0.08f}})}),
                    fill);
        break;
    case IconShape::Star: canvas.Fill(Polygon(StarPoints(5, 0.47f, 0.2f)), fill); break;
    case IconShape::Diamond:
        canvas.Fill(Polygon({{0.5f, 0.06f}, {0.94f, 0.58f}, {0.74f, 0.86f}, {0.26f, 0.86f}, {0.06f, 0.58f}}), fill);
        canvas.Fill(Polygon({{0.26f, 0.86f}, {0.74f, 0.86f}, {0.62f, 0.58f}, {0.38f, 0.58f}}), detail);
        break;
    case IconShape::Coin:
        canvas.Fill(Circle({0.5f, 0.5f}, 0.46f), fill);
        canvas.Fill(Ring({0.5f, 0.5f}, 0.3f, 0.36f), detail);
        canvas.Fill(Box({0.45f, 0.32f}, {0.55f, 0.68f}), detail);
        break;
    case IconShape::Lightning:
        canvas.Fill(Polygon({{0.62f, 0.96f}, {0.2f, 0.44f}, {0.46f, 0.44f}, {0.36f, 0.04f}, {0.8f, 0.58f}, {0.54f, 0.58f}}), fill);
        break;
    case IconShape::Shield:
        canvas.Fill(Polygon({{0.5f, 0.94f}, {0.88f, 0.8f}, {0.84f, 0.44f}, {0.5f, 0.05f}, {0.16f, 0.44f}, {0.12f, 0.8f}}), fill);
        canvas.Fill(Polygon({{0.5f, 0.82f}, {0.76f, 0.72f}, {0.72f, 0.46f}, {0.5f, 0.2f}}), detail);
        break;
    case IconShape::Magnet: {
        // The lower half of a ring around the centre. At y = 0.5 its radii 0.16 and 0.4 reach x
        // from 0.1 to 0.34 and from 0.66 to 0.9, exactly the widths of the two legs, so these must
        // change together.
        auto arc = [](Point p) {
            float d = glm::distance(p, Point(0.5f, 0.5f));
            return p.y <= 0.5f && d >= 0.16f && d <= 0.4f;
        };
        canvas.Fill(Any({arc, Box({0.1f, 0.5f}, {0.34f, 0.72f}), Box({0.66f, 0.5f}, {0.9f, 0.72f})}), fill);
        canvas.Fill(Any({Box({0.1f, 0.72f}, {0.34f, 0.92f}), Box({0.66f, 0.72f}, {0.9f, 0.92f})}), detail);
        break;
    }
    case IconShape::Pause: canvas.Fill(Any({Box({0.2f, 0.12f}, {0.4f, 0.88f}), Box({0.6f, 0.12f}, {0.8f, 0.88f})}), fill); break;
    case IconShape::Play: canvas.Fill(Polygon({{0.22f, 0.1f}, {0.86f, 0.5f}, {0.22f, 0.9f}}), fill); break;
    case IconShape::ArrowLeft: canvas.Fill(Polygon({{0.14f, 0.5f}, {0.74f, 0.9f}, {0.74f, 0.1f}}), fill); break;
    case IconShape::ArrowRight: canvas.Fill(Polygon({{0.86f, 0.5f}, {0.26f, 0.1f}, {0.26f, 0.9f}}), fill); break;
    case IconShape::Cross:
        canvas.Fill(Any({Stroke({0.18f, 0.18f}, {0.82f, 0.82f}, 0.09f), Stroke({0.18f, 0.82f}, {0.82f, 0.18f}, 0.09f)}), fill);
        break;
    case IconShape::Check:
        canvas.Fill(Any({Stroke({0.14f, 0.52f}, {0.4f, 0.22f}, 0.09f), Stroke({0.4f, 0.22f}, {0.88f, 0.8f}, 0.09f)}), fill);
        break;
    case IconShape::Plus: canvas.Fill(Any({Box({0.4f, 0.1f}, {0.6f, 0.9f}), Box({0.1f, 0.4f}, {0.9f, 0.6f})}), fill); break;
    case IconShape::Gear: {
        auto gear = [](Point p) {
            Point d = p - Point(0.5f, 0.5f);
            float r = glm::length(d);
            float angle = std::atan2(d.y, d.x);
            // How far the angle lies through its 45 degree sector, from 0 to 1. atan2 can be
            // negative and fmod keeps the sign, hence the added full turn: -10 degrees becomes
            // 350, 35 into its sector, about 0.78 and so a gap; 20 degrees gives about 0.44, a
            // tooth.
            float tooth = std::fmod(angle + glm::two_pi<float>(), glm::two_pi<float>() / 8.0f) / (glm::two_pi<float>() / 8.0f);
            return r <= 0.32f || (r <= 0.46f && tooth > 0.3f && tooth < 0.7f);
        };
        canvas.Fill(gear, fill);
        // The hole comes after the fill, which would otherwise cover it again.
        canvas.Cut(Circle({0.5f, 0.5f}, 0.13f));
        break;
    }
    case IconShape::Trophy: {
        auto cup = [](Point p) { return p.y >= 0.42f && p.y <= 0.9f && glm::distance(p, Point(0.5f, 0.9f)) <= 0.32f; };
        canvas.Fill(Any({cup, Ring({0.2f, 0.72f}, 0.08f, 0.13f), Ring({0.8f, 0.72f}, 0.08f, 0.13f), Box({0.44f, 0.2f}, {0.56f, 0.45f}),
                         RoundedBox({0.26f, 0.06f}, {0.74f, 0.2f}, 0.04f)}),
                    fill);
        break;
    }
    case IconShape::Share:
        // Three dots, the one on the left joined to the two on the right.
        canvas.Fill(Any({Circle({0.26f, 0.5f}, 0.13f), Circle({0.74f, 0.22f}, 0.13f), Circle({0.74f, 0.78f}, 0.13f),
                         Stroke({0.26f, 0.5f}, {0.74f, 0.22f}, 0.06f), Stroke({0.26f, 0.5f}, {0.74f, 0.78f}, 0.06f)}),
                    fill);
        break;
    case IconShape::Person: {
        // A head over shoulders: the player's account, nothing like a play button.
        auto shoulders = [](Point p) { return p.y >= 0.08f && p.y <= 0.46f && glm::distance(p, Point(0.5f, 0.08f)) <= 0.4f; };
        // The shoulders stop at y = 0.46 and the head begins at 0.7 - 0.19 = 0.51, which leaves a
        // gap between them.
        canvas.Fill(Any({Circle({0.5f, 0.7f}, 0.19f), shoulders}), fill);
        break;
    }
    case IconShape::Fullscreen:
        // The screen's four corners, drawn out to the edges.
        canvas.Fill(Any({Box({0.1f, 0.1f}, {0.4f, 0.2f}), Box({0.1f, 0.1f}, {0.2f, 0.4f}), Box({0.6f, 0.1f}, {0.9f, 0.2f}),
                         Box({0.8f, 0.1f}, {0.9f, 0.4f}), Box({0.1f, 0.8f}, {0.4f, 0.9f}), Box({0.1f, 0.6f}, {0.2f, 0.9f}),
                         Box({0.6f, 0.8f}, {0.9f, 0.9f}), Box({0.8f, 0.6f}, {0.9f, 0.9f})}),
                    fill);
        break;
    }
}

} // namespace

const char* GameIcons::ShapeName(IconShape shape) {
    static const char* const names[] = {"Circle", "Ring", "Heart", "Star", "Diamond", "Coin", "Lightning", "Shield", "Magnet",
                                        "Pause", "Play", "ArrowLeft", "ArrowRight", "Cross", "Check", "Plus", "Gear", "Trophy", "Share", "Person",
                                        "Fullscreen"};
    // The enumerator's value is the index, so the names must stand in the order of IconShape, and
    // a new shape needs its name at the matching place as well as a case in Draw.
    return names[static_cast<int>(shape)];
}

std::shared_ptr<platform::Sprite> GameIcons::Icon(IconShape shape, int size) { return Icon(shape, glm::vec4(1.0f), size); }

std::shared_ptr<platform::Sprite> GameIcons::Icon(IconShape shape, const glm::vec4& colour, int size) {
    std::string name = ShapeName(shape);
    // White keeps the plain name; a coloured one is kept apart by its colour.
    if (colour != glm::vec4(1.0f)) name += fmt::format(" {:.3f} {:.3f} {:.3f} {:.3f}", colour.x, colour.y, colour.z, colour.w);
    // The callback holds its own copies of the shape and colour, so it does not depend on the
    // caller's colour staying alive. Components are rounded to three decimals in the name: a gold
    // coin is "Coin 1.000 0.800 0.200 1.000".
    return platform::SpriteFactory::Painted(name, size, [shape, colour](ShapeCanvas& canvas) { Draw(canvas, shape, colour); });
}

} // namespace content::ui
