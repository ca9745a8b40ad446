#include "content/ThemeContent.h"

#include "content/themes/MeshBuilder.h"
#include "content/themes/ObstacleTemplates.h"
#include "content/themes/PickupTemplates.h"
#include "content/themes/ThemeIcons.h"
#include "content/themes/ThemeLook.h"
#include "content/themes/TrackTemplates.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshFactory.h"
#include "track/ThemeData.h"
#include "track/TrackSegment.h"

#include <cmath>

namespace content {

namespace {

// One stretch of a theme: how far it runs and the shapes of its segments.
struct ZonePlan {
    int32_t length;
    std::vector<SegmentShape> segments;
};

struct ThemePlan {
    const char* name;
    int32_t cost;
    int32_t premiumCost;
    ThemeIconShape icon;
    ThemeLook look;
    glm::vec4 coin;
    glm::vec4 premium;
    std::vector<ZonePlan> zones;
};

// The sky dome down to the far land, a little below the horizon. The land itself is no mesh: the camera
// clears to its colour (ThemeData::landColor), so that its pixels, most of them hidden by the track, cost
// nothing to draw.
std::shared_ptr<platform::Mesh> Sky(const char* theme, const ThemeLook& look) {
    constexpr float k_Radius = 400.0f;
    constexpr float k_LandBelow = 0.14f;  // of the radius, under the dome's centre
    MeshBuilder builder;
    builder.AddKeepingColors(*platform::MeshFactory::SkyDome(k_Radius, look.skyTop, look.skyHorizon, 32, 12,
                                                             std::asin(k_LandBelow)),
                             glm::vec3(0.0f), glm::vec3(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return builder.Build(std::string(theme) + " Sky");
}

std::shared_ptr<ThemeData> BuildTheme(platform::Engine& engine, const ThemePlan& plan) {
    auto theme = std::make_shared<ThemeData>();
    theme->themeName = plan.name;
    theme->cost = plan.cost;
    theme->premiumCost = plan.premiumCost;
    theme->themeIcon = ThemeIcon(plan.name, plan.icon, plan.look.skyTop, plan.look.skyHorizon, plan.coin);

    ObstacleTemplates obstacles = BuildObstacles(engine, plan.name, plan.look);
    // Barricades come twice as often as each of the others.
    const std::vector<platform::Ref<Obstacle>> mixed{obstacles.barricade, obstacles.barricade, obstacles.allLanes,
                                                     obstacles.hurdle, obstacles.patrol};
    const std::vector<platform::Ref<Obstacle>> missiles{obstacles.missile};
    for (const ZonePlan& zone : plan.zones) {
        ThemeZone built;
        built.length = zone.length;
        for (SegmentShape shape : zone.segments) {
            shape.name = std::string(plan.name) + " " + shape.name;
            built.prefabList.push_back(BuildSegment(engine, shape, plan.look, shape.missileRun ? missiles : mixed));
        }
        theme->zones.push_back(std::move(built));
    }

    PickupTemplates pickups = BuildPickups(engine, plan.name, plan.coin, plan.premium, plan.look);
    theme->collectiblePrefab = pickups.coin;
    theme->premiumCollectible = pickups.premium;
    theme->cloudPrefabs = pickups.clouds;
    // Spread wide and high over the track, one about every 15 units ahead.
    theme->cloudMinimumDistance = {0.0f, 22.0f, 15.0f};
    theme->cloudSpread = {60.0f, 8.0f, 6.0f};
    theme->cloudNumber = 10;
    theme->skyMesh = Sky(plan.name, plan.look);
    theme->landColor = plan.look.land;
    theme->UIGroundMesh = platform::MeshFactory::Plane(8.0f, 8.0f);
    theme->fogColor = plan.look.fog;
    return theme;
}

std::vector<SegmentShape> Shapes(std::initializer_list<SegmentShape> shapes) { return shapes; }

// The game's themes, one plan each. Straight pieces and gentle swerves of about a lane to either side.
// Obstacles stand at least 8 units apart, and so 4 from a segment's ends: at top speed a person still
// has a quarter of a second for each move. A missile flies at the runner from the end of a run long
// enough that it meets the runner on its own segment, whatever came before.
std::vector<ThemePlan> MakePlans() {
    const SegmentShape k_MissileRun{"Missile Run", 36.0f, 0.0f, {1.0f}, true};
    const ThemePlan day{
        "Day Mode",
        0,
        0,
        ThemeIconShape::Sun,
        {
            {0.45f, 0.66f, 0.38f, 1.0f},  // groundA
            {0.40f, 0.60f, 0.34f, 1.0f},  // groundB
            {0.93f, 0.91f, 0.86f, 1.0f},  // border
            {0.55f, 0.42f, 0.30f, 1.0f},  // post
            {0.86f, 0.22f, 0.18f, 1.0f},  // barricade
            {0.98f, 0.96f, 0.92f, 1.0f},  // barricadeStripe
            {0.95f, 0.62f, 0.15f, 1.0f},  // bar
            {0.98f, 0.85f, 0.25f, 1.0f},  // hurdle
            {0.45f, 0.50f, 0.58f, 1.0f},  // patrol
            {0.80f, 0.28f, 0.22f, 1.0f},  // missile
            {0.30f, 0.52f, 0.88f, 1.0f},  // skyTop
            {0.72f, 0.85f, 0.96f, 1.0f},  // skyHorizon
            {0.72f, 0.85f, 0.96f, 1.0f},  // fog
            {0.52f, 0.68f, 0.47f, 1.0f},  // land
            {0.98f, 0.98f, 1.0f, 1.0f},   // cloud
        },
        {1.0f, 0.8f, 0.2f, 1.0f},
        {0.35f, 0.55f, 1.0f, 1.0f},
        {
            {150, Shapes({{"Straight 16", 16.0f, 0.0f, Spread(2)},
                          {"Swerve Left", 24.0f, -1.5f, Spread(3)},
                          {"Swerve Right", 24.0f, 1.5f, Spread(3)}})},
            {250, Shapes({{"Straight 24", 24.0f, 0.0f, Spread(3)},
                          {"Long Straight", 32.0f, 0.0f, Spread(4)},
                          {"Wide Swerve Left", 27.0f, -2.0f, Spread(3)},
                          {"Wide Swerve Right", 27.0f, 2.0f, Spread(3)},
                          k_MissileRun})},
        },
    };
    const ThemePlan night{
        "Night Mode",
        5000,
        5,
        ThemeIconShape::Moon,
        {
            {0.20f, 0.24f, 0.38f, 1.0f},
            {0.17f, 0.21f, 0.34f, 1.0f},
            {0.55f, 0.60f, 0.80f, 1.0f},
            {0.30f, 0.30f, 0.42f, 1.0f},
            {0.75f, 0.25f, 0.65f, 1.0f},
            {0.95f, 0.95f, 0.55f, 1.0f},
            {0.25f, 0.75f, 0.85f, 1.0f},
            {0.95f, 0.80f, 0.30f, 1.0f},
            {0.62f, 0.66f, 0.78f, 1.0f},
            {0.95f, 0.35f, 0.45f, 1.0f},
            {0.03f, 0.04f, 0.14f, 1.0f},
            {0.20f, 0.16f, 0.38f, 1.0f},
            {0.16f, 0.13f, 0.30f, 1.0f},
            {0.09f, 0.09f, 0.20f, 1.0f},
            {0.55f, 0.55f, 0.70f, 1.0f},
        },
        {1.0f, 0.9f, 0.45f, 1.0f},
        {0.8f, 0.45f, 1.0f, 1.0f},
        {
            {200, Shapes({{"Straight 18", 18.0f, 0.0f, Spread(2)},
                          {"Swerve Left", 21.0f, -1.0f, Spread(2)},
                          {"Swerve Right", 21.0f, 1.0f, Spread(2)}})},
            {100, Shapes({{"Short Straight", 16.0f, 0.0f, Spread(2)},
                          {"Straight 24", 24.0f, 0.0f, Spread(3)},
                          {"Swerve Left Long", 27.0f, -1.5f, Spread(3)},
                          k_MissileRun})},
            {300, Shapes({{"Long Straight", 32.0f, 0.0f, Spread(4)},
                          {"Wide Swerve Left", 27.0f, -2.0f, Spread(3)},
                          {"Wide Swerve Right", 27.0f, 2.0f, Spread(3)}})},
        },
    };
    return {day, night};
}

const std::vector<ThemePlan>& Plans() {
    static const std::vector<ThemePlan> plans = MakePlans();
    return plans;
}

} // namespace

std::vector<std::shared_ptr<ThemeData>> BuildThemes(platform::Engine& engine) {
    std::vector<std::shared_ptr<ThemeData>> themes;
    for (const ThemePlan& plan : Plans()) themes.push_back(BuildTheme(engine, plan));
    return themes;
}

std::vector<std::string> ThemeNames() {
    std::vector<std::string> names;
    for (const ThemePlan& plan : Plans()) names.emplace_back(plan.name);
    return names;
}

} // namespace content
