/*
 * Holds the fixed table of power-ups and the lookup into it. Each entry joins a consumable type to
 * the function that adds its class, its texts and numbers, its icon and colour, an optional sound
 * loop and the simple shapes that form its model. Callers get a view of the table through
 * PowerupKinds and pick one entry by type with FindPowerupKind.
 */
#include "content/run/PowerupKinds.h"

#include "character/CoinMagnet.h"
#include "character/ExtraLife.h"
#include "character/Invincibility.h"
#include "character/Score2Multiplier.h"
#include "content/ui/UiStyle.h"

#include <algorithm>

namespace content {

namespace {

using Part = PowerupKind::Part;
using Shape = Part::Shape;
using Wave = SynthBuffer::Wave;

constexpr glm::vec3 k_Across{1.0f, 0.0f, 0.0f};
// The axis matters only for a part with an angle. The heart's box turns 45 degrees about this one
// to stand on a corner: with sides of 0.27 it reaches about 0.19 from its centre at -0.05, which
// puts the tip near -0.24.
constexpr glm::vec3 k_Facing{0.0f, 0.0f, 1.0f};

const std::vector<PowerupKind>& Table() {
    // Built at the first call and kept until the program ends, so views and pointers into it stay
    // valid. Loop notes count in semitones: 64 is E4, and 67, three higher, is G4. Parts are meant
    // to touch: the magnet's arms end at 0.05 + 0.15 = 0.2, just where the tips begin.
    static const std::vector<PowerupKind> kinds{
        {ConsumableType::COIN_MAG, &AddKindClass<CoinMagnet>, "COIN_MAG", "magnet", "Magnet", 750, 0, "Magnet", 15.0f,
         "Pulls in the coins of all three lanes for {} seconds", ui::IconShape::Magnet, {0.92f, 0.26f, 0.24f, 1.0f},
         PowerupKind::Loop{"Magnet Loop", {64, 67}, Wave::Triangle},  // E4 G4
         true,
         // A horseshoe: two arms and a bend, with bare tips.
         {{Shape::Box, {-0.15f, 0.05f, 0.0f}, {0.12f, 0.3f, 0.12f}, 0.0f, k_Facing, false},
          {Shape::Box, {0.15f, 0.05f, 0.0f}, {0.12f, 0.3f, 0.12f}, 0.0f, k_Facing, false},
          {Shape::Box, {0.0f, -0.14f, 0.0f}, {0.42f, 0.12f, 0.12f}, 0.0f, k_Facing, false},
          {Shape::Box, {-0.15f, 0.25f, 0.0f}, {0.12f, 0.1f, 0.12f}, 0.0f, k_Facing, true},
          {Shape::Box, {0.15f, 0.25f, 0.0f}, {0.12f, 0.1f, 0.12f}, 0.0f, k_Facing, true}}},
        {ConsumableType::SCORE_MULTIPLAYER, &AddKindClass<Score2Multiplier>, "SCORE_MULTIPLAYER", "x2", "x2", 750, 0,
         "Score x2", 15.0f, "Doubles the score multiplier for {} seconds", ui::IconShape::Star, {0.98f, 0.62f, 0.15f, 1.0f},
         PowerupKind::Loop{"Doubler Loop", {72, 79, 76, 84}, Wave::Sine},  // C5 G5 E5 C6
         true,
         // Two coins, one behind the other.
         {{Shape::Disc, {-0.06f, 0.04f, 0.05f}, {0.55f, 0.55f, 0.55f}, 90.0f, k_Across, false},
          {Shape::Disc, {0.06f, -0.04f, -0.05f}, {0.55f, 0.55f, 0.55f}, 90.0f, k_Across, true}}},
        {ConsumableType::INVINCIBILITY, &AddKindClass<Invincibility>, "INVINCIBILITY", "invincible", "Invincible", 1500, 5,
         "Invincible", 10.0f, "Runs through every obstacle for {} seconds", ui::IconShape::Shield, {0.30f, 0.70f, 1.0f, 1.0f},
         PowerupKind::Loop{"Invincible Loop", {57, 64, 69}, Wave::Square},  // A3 E4 A4
         true,
         // A rounded shield with a pale stripe.
         {{Shape::Sphere, {0.0f, 0.0f, 0.0f}, {0.5f, 0.6f, 0.16f}, 0.0f, k_Facing, false},
          {Shape::Box, {0.0f, 0.0f, 0.07f}, {0.1f, 0.5f, 0.05f}, 0.0f, k_Facing, true}}},
        // Its life (or coins) is given at once; the icon shows for a moment, with no sound of its own.
        {ConsumableType::EXTRALIFE, &AddKindClass<ExtraLife>, "EXTRALIFE", "life", "Life", 2000, 5, "Extra Life", 1.0f,
         "A heart back at once (coins if none is lost)", ui::IconShape::Heart, ui::palette::Heart, std::nullopt, false,
         // A heart: two lobes over a point.
         {{Shape::Sphere, {-0.1f, 0.08f, 0.0f}, {0.28f, 0.28f, 0.2f}, 0.0f, k_Facing, false},
          {Shape::Sphere, {0.1f, 0.08f, 0.0f}, {0.28f, 0.28f, 0.2f}, 0.0f, k_Facing, false},
          {Shape::Box, {0.0f, -0.05f, 0.0f}, {0.27f, 0.27f, 0.18f}, 45.0f, k_Facing, false}}},
    };
    return kinds;
}

} // namespace

// The span only refers to the static table and copies nothing.
std::span<const PowerupKind> PowerupKinds() { return Table(); }

// Searches the list it is given, front to back, and returns the first match, or null when the type
// is absent, so callers must check. The pointer leads into the caller's own list and is good only
// as long as that list is neither destroyed nor reallocated.
const PowerupKind* FindPowerupKind(std::span<const PowerupKind> kinds, ConsumableType type) {
    auto found = std::find_if(kinds.begin(), kinds.end(), [type](const PowerupKind& kind) { return kind.type == type; });
    return found == kinds.end() ? nullptr : &*found;
}

} // namespace content
