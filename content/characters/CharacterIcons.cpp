/*
 * Paints the shop-style pictures of characters and accessories from simple filled shapes. A shape
 * is a test that says whether a point lies inside it, and small helpers combine such tests into
 * ellipses, cut-outs and mirrored pairs. Coordinates are fractions of the canvas, with y upwards
 * and the middle at x 0.5. The two functions at the end hand a painter to the sprite factory; a
 * portrait is laid down as ears, head and face, an accessory by a single switch. Later fills lie
 * over earlier ones, so the order of the calls is part of each drawing.
 */
#include "content/characters/CharacterIcons.h"

#include "platform/ui/ShapeCanvas.h"
#include "platform/ui/SpriteFactory.h"

namespace content {

namespace {

using platform::ShapeCanvas;
using Point = ShapeCanvas::Point;
using Shape = ShapeCanvas::Shape;

// Shapes are given in fractions, so this can change without touching the drawings.
constexpr int k_IconSize = 128;

// Scales the offset from the centre by the radii and tests it against the unit circle; the edge
// counts as inside. With centre (0.5, 0.34) and radii (0.2, 0.14), the point (0.6, 0.41) becomes
// (0.5, 0.5), whose squares sum to 0.5, so it is inside. Neither radius may be zero.
Shape Ellipse(Point center, Point radius) {
    return [center, radius](Point p) {
        Point d = (p - center) / radius;
        return d.x * d.x + d.y * d.y <= 1.0f;
    };
}

// Inside `shape` and not inside `hole`.
Shape Without(Shape shape, Shape hole) {
    // The result owns both tests, so it stays valid after the arguments are gone.
    return [shape = std::move(shape), hole = std::move(hole)](Point p) { return shape(p) && !hole(p); };
}

// A pair mirrored across the middle.
template <class Make>
Shape Pair(Make make) {
    // `make` gets the side as 1 or -1 and multiplies its offsets from the middle by it: 0.5 + s *
    // 0.13 gives 0.63 and 0.37. Both halves form one shape and are painted in one fill.
    return ShapeCanvas::Any({make(1.0f), make(-1.0f)});
}

// Moves the colour towards white and keeps its alpha. An amount of 0.5 turns a channel of 0.2 into
// 0.6; 0 changes nothing and 1 gives white.
glm::vec4 Lighter(const glm::vec4& color, float amount) { return glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), amount), color.w); }

// Must run before the head is filled, which then covers the inner lower corners. The cat's corner
// at (0.62, 0.66) is about 0.25 from the head's centre, within its radius of 0.33. A portrait
// shape without a case here gets no ears.
void Ears(ShapeCanvas& canvas, PortraitShape shape, const LookColors& colors) {
    switch (shape) {
    case PortraitShape::Cat:
        canvas.Fill(Pair([](float s) { return ShapeCanvas::Polygon({{0.5f + s * 0.12f, 0.66f}, {0.5f + s * 0.33f, 0.9f}, {0.5f + s * 0.34f, 0.56f}}); }),
                    colors.body);
        canvas.Fill(Pair([](float s) { return ShapeCanvas::Polygon({{0.5f + s * 0.18f, 0.66f}, {0.5f + s * 0.31f, 0.82f}, {0.5f + s * 0.31f, 0.62f}}); }),
                    colors.extra);
        break;
    case PortraitShape::Fox:
        // The inner ear uses the dark colour, where the cat and the rabbit use the extra one.
        canvas.Fill(Pair([](float s) { return ShapeCanvas::Polygon({{0.5f + s * 0.1f, 0.68f}, {0.5f + s * 0.34f, 0.97f}, {0.5f + s * 0.36f, 0.56f}}); }),
                    colors.body);
        canvas.Fill(Pair([](float s) { return ShapeCanvas::Polygon({{0.5f + s * 0.17f, 0.68f}, {0.5f + s * 0.32f, 0.88f}, {0.5f + s * 0.32f, 0.62f}}); }),
                    colors.dark);
        break;
    case PortraitShape::Rabbit:
        // The tips reach y 0.99 (0.82 + 0.17), so there is no room left above for longer ears.
        canvas.Fill(Pair([](float s) { return Ellipse({0.5f + s * 0.13f, 0.82f}, {0.075f, 0.17f}); }), colors.body);
        canvas.Fill(Pair([](float s) { return Ellipse({0.5f + s * 0.13f, 0.81f}, {0.035f, 0.12f}); }), colors.extra);
        break;
    case PortraitShape::Owl:
        canvas.Fill(Pair([](float s) { return ShapeCanvas::Polygon({{0.5f + s * 0.16f, 0.7f}, {0.5f + s * 0.34f, 0.86f}, {0.5f + s * 0.32f, 0.6f}}); }),
                    colors.body);
        break;
    }
}

// Goes over the filled head, working from the large pale areas to the small details so that none
// is covered.
void Face(ShapeCanvas& canvas, PortraitShape shape, const LookColors& colors) {
    const glm::vec4 eye = colors.dark;
    const glm::vec4 glint(1.0f, 1.0f, 1.0f, 0.9f);
    if (shape == PortraitShape::Owl) {
        // With centres 0.13 from the middle and a radius of 0.12, the discs leave a gap of 0.02
        // between them.
        canvas.Fill(Pair([](float s) { return ShapeCanvas::Circle({0.5f + s * 0.13f, 0.5f}, 0.12f); }), colors.accent);
        canvas.Fill(Pair([](float s) { return ShapeCanvas::Circle({0.5f + s * 0.13f, 0.5f}, 0.055f); }), eye);
        canvas.Fill(ShapeCanvas::Polygon({{0.46f, 0.4f}, {0.54f, 0.4f}, {0.5f, 0.3f}}), colors.extra);
    } else {
        canvas.Fill(Ellipse({0.5f, 0.34f}, {0.2f, 0.14f}), Lighter(colors.accent, 0.35f));
        canvas.Fill(Pair([](float s) { return Ellipse({0.5f + s * 0.12f, 0.48f}, {0.04f, 0.055f}); }), eye);
        canvas.Fill(ShapeCanvas::Polygon({{0.46f, 0.4f}, {0.54f, 0.4f}, {0.5f, 0.35f}}), colors.extra);
        // A smile under the nose.
        canvas.Fill(Pair([](float s) { return ShapeCanvas::Stroke({0.5f, 0.33f}, {0.5f + s * 0.05f, 0.3f}, 0.011f); }), eye);
        canvas.Fill(Pair([](float s) { return ShapeCanvas::Stroke({0.5f + s * 0.05f, 0.3f}, {0.5f + s * 0.09f, 0.32f}, 0.011f); }), eye);
    }
    // The 0.015 is not multiplied by the side, so both highlights shift to the right, as from one
    // light, instead of mirroring each other. It comes last to lie over the pupils of either
    // branch.
    canvas.Fill(Pair([](float s) { return ShapeCanvas::Circle({0.5f + s * 0.12f + 0.015f, 0.5f + 0.02f}, 0.015f); }), glint);
}

// `main` and `second` are the accessory's body and accent colours; the other two of its palette
// don't reach the icon. A shape without a case leaves the canvas unpainted.
void DrawAccessory(ShapeCanvas& canvas, AccessoryShape shape, const glm::vec4& main, const glm::vec4& second) {
    using SC = ShapeCanvas;
    switch (shape) {
    case AccessoryShape::PartyHat:
        canvas.Fill(SC::Polygon({{0.24f, 0.14f}, {0.76f, 0.14f}, {0.5f, 0.84f}}), main);
        canvas.Fill(SC::Any({SC::Stroke({0.31f, 0.32f}, {0.69f, 0.38f}, 0.035f), SC::Stroke({0.38f, 0.55f}, {0.62f, 0.59f}, 0.03f)}), second);
        canvas.Fill(SC::Circle({0.5f, 0.86f}, 0.08f), second);
        break;
    case AccessoryShape::Scarf: {
        // A band round the neck and two tails hanging from its knot, striped at their ends.
        const glm::vec4 stripe = Lighter(second, 0.5f);
        // The ring would reach up to y 1.04; cutting away what lies above 0.78 leaves an open loop
        // hanging round the neck.
        canvas.Fill(Without(SC::Ring({0.5f, 0.74f}, 0.18f, 0.3f), SC::Box({0.0f, 0.78f}, {1.0f, 1.0f})), main);
        canvas.Fill(SC::Polygon({{0.5f, 0.5f}, {0.62f, 0.5f}, {0.58f, 0.1f}, {0.44f, 0.12f}}), main);
        // Only the colour channels are darkened, and alpha is set to 1, so the second tail stands
        // out from the first without becoming translucent.
        canvas.Fill(SC::Polygon({{0.58f, 0.5f}, {0.7f, 0.48f}, {0.82f, 0.16f}, {0.7f, 0.12f}}), glm::vec4(glm::vec3(main) * 0.8f, 1.0f));
        canvas.Fill(SC::Any({SC::Stroke({0.45f, 0.2f}, {0.58f, 0.19f}, 0.02f), SC::Stroke({0.71f, 0.21f}, {0.81f, 0.24f}, 0.02f)}), stripe);
        // Drawn after both tails to hide where their upper ends meet.
        canvas.Fill(SC::Circle({0.58f, 0.52f}, 0.07f), glm::vec4(glm::vec3(main) * 0.85f, 1.0f));
        break;
    }
    case AccessoryShape::Glasses:
    case AccessoryShape::Goggles: {
        bool goggles = shape == AccessoryShape::Goggles;
        float radius = goggles ? 0.17f : 0.14f;
        // The strap comes first so that the lenses and frames cover its middle.
        if (goggles) canvas.Fill(SC::Box({0.06f, 0.47f}, {0.94f, 0.55f}), main);
        canvas.Fill(Pair([radius](float s) { return SC::Circle({0.5f + s * 0.2f, 0.5f}, radius); }), Lighter(second, 0.2f));
        canvas.Fill(Pair([radius](float s) { return SC::Ring({0.5f + s * 0.2f, 0.5f}, radius - 0.04f, radius); }), main);
        // For glasses the frames end at 0.56 and 0.44 (0.5 ± (0.2 - 0.14)), just where the bridge
        // starts and stops. Goggles have larger lenses, so there it overlaps the frames.
        canvas.Fill(SC::Stroke({0.44f, 0.54f}, {0.56f, 0.54f}, 0.025f), main);
        canvas.Fill(Pair([](float s) { return SC::Circle({0.5f + s * 0.2f - 0.05f, 0.55f}, 0.03f); }), glm::vec4(1.0f, 1.0f, 1.0f, 0.7f));
        break;
    }
    case AccessoryShape::Bandana:
        canvas.Fill(SC::Polygon({{0.16f, 0.66f}, {0.84f, 0.66f}, {0.5f, 0.2f}}), main);
        // Overlaps the top of the triangle, from 0.64 against its edge at 0.66, so no seam shows.
        canvas.Fill(SC::RoundedBox({0.12f, 0.64f}, {0.88f, 0.78f}, 0.05f), main);
        canvas.Fill(SC::Any({SC::Circle({0.4f, 0.52f}, 0.035f), SC::Circle({0.6f, 0.52f}, 0.035f), SC::Circle({0.5f, 0.38f}, 0.035f),
                             SC::Circle({0.3f, 0.71f}, 0.03f), SC::Circle({0.7f, 0.71f}, 0.03f)}),
                    second);
        break;
    case AccessoryShape::Headphones:
        // Only the part of the ring above its centre is kept, which makes the headband's arch.
        canvas.Fill(Without(SC::Ring({0.5f, 0.46f}, 0.3f, 0.37f), SC::Box({0.0f, 0.0f}, {1.0f, 0.46f})), main);
        // The cups are centred at 0.335, the middle of the band's inner and outer radius. The half
        // width of 0.09 stays outside the side factor; multiplied by -1 it would swap the box's
        // left and right corners.
        canvas.Fill(Pair([](float s) { return SC::RoundedBox({0.5f + s * 0.335f - 0.09f, 0.24f}, {0.5f + s * 0.335f + 0.09f, 0.54f}, 0.06f); }),
                    second);
        break;
    case AccessoryShape::Cape:
        canvas.Fill(SC::Polygon({{0.34f, 0.8f}, {0.66f, 0.8f}, {0.86f, 0.12f}, {0.14f, 0.12f}}), main);
        canvas.Fill(SC::RoundedBox({0.28f, 0.76f}, {0.72f, 0.88f}, 0.05f), second);
        canvas.Fill(SC::Circle({0.5f, 0.82f}, 0.05f), Lighter(second, 0.4f));
        break;
    case AccessoryShape::Sneakers:
        canvas.Fill(SC::Polygon({{0.1f, 0.3f}, {0.9f, 0.3f}, {0.88f, 0.44f}, {0.56f, 0.52f}, {0.44f, 0.74f}, {0.16f, 0.74f}}), main);
        canvas.Fill(SC::RoundedBox({0.08f, 0.2f}, {0.92f, 0.32f}, 0.05f), second);
        canvas.Fill(SC::Any({SC::Stroke({0.3f, 0.62f}, {0.42f, 0.56f}, 0.02f), SC::Stroke({0.3f, 0.52f}, {0.44f, 0.47f}, 0.02f)}), second);
        break;
    case AccessoryShape::CaptainHat:
        // Keeps the upper half of the ellipse as the crown; the band below spans 0.36 to 0.48 and
        // hides the straight cut at 0.44.
        canvas.Fill(Without(Ellipse({0.5f, 0.44f}, {0.36f, 0.34f}), SC::Box({0.0f, 0.0f}, {1.0f, 0.44f})), main);
        canvas.Fill(SC::RoundedBox({0.1f, 0.36f}, {0.9f, 0.48f}, 0.05f), Lighter(main, 0.15f));
        canvas.Fill(SC::RoundedBox({0.2f, 0.26f}, {0.8f, 0.36f}, 0.04f), glm::vec4(glm::vec3(main) * 0.4f, 1.0f));
        canvas.Fill(SC::Circle({0.5f, 0.6f}, 0.07f), second);
        break;
    case AccessoryShape::Monocle:
        // The product scales alpha alone, to 0.6 for an opaque colour, so the glass is
        // see-through. The rim, from 0.18 to 0.23, then covers its edge at 0.22.
        canvas.Fill(SC::Circle({0.42f, 0.58f}, 0.22f), Lighter(second, 0.3f) * glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
        canvas.Fill(SC::Ring({0.42f, 0.58f}, 0.18f, 0.23f), main);
        // The two strokes share the point (0.7, 0.26), which keeps the cord unbroken at its bend.
        canvas.Fill(SC::Any({SC::Stroke({0.6f, 0.42f}, {0.7f, 0.26f}, 0.018f), SC::Stroke({0.7f, 0.26f}, {0.66f, 0.1f}, 0.018f)}), main);
        canvas.Fill(SC::Circle({0.35f, 0.66f}, 0.04f), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
        break;
    }
}

} // namespace

std::shared_ptr<platform::Sprite> CharacterPortrait(const std::string& name, PortraitShape shape, const LookColors& colors) {
    // The painter holds copies of the shape and colours, so it doesn't depend on the caller's
    // objects however late it runs.
    return platform::SpriteFactory::Painted(name + " Portrait", k_IconSize, [shape, colors](ShapeCanvas& canvas) {
        Ears(canvas, shape, colors);
        // The owl's head is wider than the others' and sits slightly higher, to make room for its
        // eye discs.
        canvas.Fill(shape == PortraitShape::Owl ? Ellipse({0.5f, 0.46f}, {0.36f, 0.34f}) : ShapeCanvas::Circle({0.5f, 0.44f}, 0.33f),
                    colors.body);
        Face(canvas, shape, colors);
    });
}

std::shared_ptr<platform::Sprite> AccessoryIcon(const std::string& name, AccessoryShape shape, const LookColors& colors) {
    return platform::SpriteFactory::Painted(name + " Icon", k_IconSize,
                                            [shape, colors](ShapeCanvas& canvas) { DrawAccessory(canvas, shape, colors.body, colors.accent); });
}

} // namespace content
