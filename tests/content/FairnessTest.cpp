#include "content/themes/ThemeLook.h"
#include "content/themes/TrackTemplates.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameWorld.h"
#include "support/ReactionMargin.h"
#include "support/RunView.h"
#include "support/TrackStretch.h"
#include "track/AllLaneObstacle.h"
#include "track/TrackAhead.h"
#include "track/ThemeData.h"
#include "track/ThemeDatabase.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using testing_support::GameWorld;
using testing_support::ReactionMargin;
using testing_support::RunnerMoves;
using testing_support::RunnerState;
using testing_support::SegmentObstacles;
using testing_support::TrackStretch;

namespace {

// A person's margin at every move, at the speed it is met.
constexpr float k_Margin = 0.25f;
// Far enough for every zone of every theme to come round at least twice.
constexpr size_t k_Segments = 60;
const int k_Seeds[] = {1, 4, 9, 23, 77, 1021};

// The track a run of `seed` spawns on the theme `theme`, read segment by segment as it is built; the
// runner goes through everything (the cheat), so the track is the one any run of that seed meets.
std::vector<SegmentObstacles> Generate(int theme, int seed, RunnerMoves& moves,
                                       const std::function<void(GameWorld&)>& prepare = {}) {
    GameWorld world(theme);
    if (!world.track) return {};
    if (prepare) prepare(world);
    world.track->invincible = true;
    if (!world.BeginRun(seed)) return {};
    moves = TrackStretch::MovesOf(*world.track);
    TrackStretch stretch(moves);
    for (int frame = 0; frame < 60 * 60 * 30 && stretch.Segments().size() < k_Segments; ++frame) {
        world.engine->RunFrame(GameWorld::k_FrameTime);
        stretch.Follow(*world.track);
    }
    return stretch.Segments();
}

// Every way a stretch fails a person at `speed`: the first obstacle that leaves no move with the margin.
std::vector<std::string> Faults(const RunnerMoves& moves, float speed, const std::vector<SegmentObstacles>& stretch) {
    ReactionMargin check(moves, speed, k_Margin);
    std::vector<std::string> faults;
    std::vector<RunnerState> states = ReactionMargin::Fresh();
    float before = 0.0f;
    for (size_t i = 0; i < stretch.size(); ++i) {
        std::string fault;
        std::vector<RunnerState> after = check.PassSegment(states, stretch[i], before, fault);
        if (after.empty()) {
            faults.push_back(fmt::format("segment {} ({}) at {} units a second: {}", i, stretch[i].name, speed, fault));
            // From any place on, as a player who got past somehow.
            after = ReactionMargin::Shift(ReactionMargin::Fresh(), stretch[i].length);
        }
        states = std::move(after);
        before = stretch[i].length;
    }
    return faults;
}

std::vector<float> Speeds(const RunnerMoves& moves) {
    return {moves.minSpeed, (moves.minSpeed + moves.maxSpeed) * 0.5f, moves.maxSpeed};
}

class FairnessTest : public ::testing::TestWithParam<int> {};

// A table of seeds on the theme, each track checked at the lowest, a middle and the highest speed: each
// obstacle leaves a free lane to reach, or a jump or slide, that a person may begin anywhere in a
// quarter of a second and still get past.
TEST_P(FairnessTest, EveryGeneratedStretchLeavesAPersonAQuarterSecondAtEachMove) {
    for (int seed : k_Seeds) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        RunnerMoves moves;
        std::vector<SegmentObstacles> stretch = Generate(GetParam(), seed, moves);
        ASSERT_EQ(stretch.size(), k_Segments);
        size_t obstacles = 0;
        for (const SegmentObstacles& segment : stretch) obstacles += segment.obstacles.size();
        EXPECT_GT(obstacles, k_Segments);
        for (float speed : Speeds(moves)) {
            std::vector<std::string> faults = Faults(moves, speed, stretch);
            EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
        }
    }
}

// What is not in view can't be answered: at top speed, on screens of every shape, each obstacle of the
// track comes into view (on the screen, as the curved world draws it, clear of the run screen's
// counters, hint, buttons and banner, and out of the fog) a second and a half before the runner meets
// it, and at least the reaction margin before the runner must leave the ground to jump it.
TEST_P(FairnessTest, EveryObstacleIsInViewLongEnoughBeforeItMustBeAnswered) {
    constexpr float k_SeenAhead = 1.5f;
    const testing_support::ScreenShape screens[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {780, 1688, 2.0f}};
    for (const testing_support::ScreenShape& screen : screens) {
        for (int seed : {4, 77}) {
            SCOPED_TRACE(fmt::format("{}x{}, seed {}", screen.width, screen.height, seed));
            GameWorld world(GetParam());
            ASSERT_TRUE(world.track);
            world.track->invincible = true;
            RunnerMoves moves = TrackStretch::MovesOf(*world.track);
            world.track->minSpeed = world.track->maxSpeed;  // the whole run at top speed
            ASSERT_TRUE(world.BeginRun(seed));
            float speed = moves.maxSpeed;
            float answerAt = moves.bodyHalfDepth + moves.JumpLength(speed);  // a jump leaves the ground so far before
            testing_support::RunView view(*world.engine, screen);
            std::map<const platform::SceneObject*, double> seen;
            std::set<const platform::SceneObject*> answered;
            std::set<const platform::SceneObject*> met;
            size_t checked = 0;
            for (int frame = 0; frame < 30 * 30; ++frame) {
                world.engine->RunFrame(GameWorld::k_FrameTime);
                if (!world.track->isMoving()) continue;
                double now = world.engine->Time().realTime;
                for (const TrackAhead::Hazard& hazard : TrackAhead::Read(*world.track, 80.0f).hazards) {
                    const platform::SceneObject* object = hazard.object;
                    const auto* box = object->GetComponent<platform::BoxCollider>();
                    glm::vec3 top = object->GetTransform().TransformPoint(box->Center() + glm::vec3(0.0f, box->Size().y * 0.5f, 0.0f));
                    if (!seen.count(object) && view.InView(top)) seen[object] = now;
                    std::string what = fmt::format("{} at {:.0f} m", object->Name(), world.track->worldDistance());
                    if (hazard.from <= answerAt && answered.insert(object).second) {
                        ASSERT_TRUE(seen.count(object)) << what << " must be jumped before it was ever in view";
                        EXPECT_GE(now - seen[object], k_Margin) << what;
                        ++checked;
                    }
                    if (hazard.from <= moves.bodyHalfDepth && met.insert(object).second) {
                        EXPECT_GE(now - seen[object], k_SeenAhead - GameWorld::k_FrameTime) << what;
                    }
                }
            }
            EXPECT_GT(checked, 10u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, FairnessTest, ::testing::ValuesIn(testing_support::EveryTheme()),
                         [](const ::testing::TestParamInfo<int>& info) { return testing_support::ThemeTestName(info.param); });

// Two hurdles two units apart: one jump clears both with less than a tenth of a second to spare at top
// speed, and two jumps can't fit between them; among the theme's own templates the check finds it.
TEST(FairnessCheckTest, ATemplateNoPersonCanPassFailsTheCheck) {
    auto addHurdlePair = [](GameWorld& world) {
        ThemeData& theme = *ThemeDatabase::dictionnary()->front();
        platform::Ref<Obstacle> hurdle;
        for (const ThemeZone& zone : theme.zones) {
            for (const auto& prefab : zone.prefabList) {
                for (const auto& obstacle : prefab->possibleObstacles) {
                    if (obstacle->Owner().Name().ends_with("Hurdle")) hurdle = obstacle;
                }
            }
        }
        ASSERT_TRUE(hurdle);
        content::SegmentShape shape{"Hurdle Pair", 20.0f, 0.0f, {0.4f, 0.5f}};
        theme.zones.front().prefabList.push_back(content::BuildSegment(*world.engine, shape, content::ThemeLook{}, {hurdle}));
    };
    RunnerMoves moves;
    std::vector<SegmentObstacles> stretch = Generate(0, 5, moves, addHurdlePair);
    ASSERT_EQ(stretch.size(), k_Segments);
    ASSERT_TRUE(std::any_of(stretch.begin(), stretch.end(), [](const SegmentObstacles& s) { return s.name == "Hurdle Pair"; }));
    for (float speed : Speeds(moves)) {
        SCOPED_TRACE(speed);
        std::vector<std::string> faults = Faults(moves, speed, stretch);
        ASSERT_FALSE(faults.empty());
        for (const std::string& fault : faults) EXPECT_NE(fault.find("(Hurdle Pair)"), std::string::npos) << fault;
    }
}

} // namespace
