#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "content/ThemeContent.h"
#include "content/run/RunObjects.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameTest.h"
#include "support/ReactionMargin.h"
#include "support/TrackStretch.h"
#include "track/AllLaneObstacle.h"
#include "track/Missile.h"
#include "track/SimpleBarricade.h"
#include "track/ThemeData.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace platform;
using testing_support::Demand;
using testing_support::ReactionMargin;
using testing_support::RunnerMoves;
using testing_support::RunnerState;

namespace {

// One way an obstacle can be drawn at a position: its kind and lanes.
struct Option {
    const Obstacle* obstacle;
    unsigned lanes;
    std::string name;
};

struct Template {
    std::string name;
    size_t zone;
    float length;
    std::vector<float> at;                     // distances of the obstacle positions, in order
    std::vector<std::vector<Option>> options;  // at each position
};

// A person's margin at every move, at the speed it is met.
constexpr float k_Margin = 0.25f;

class ReactionMarginTest : public testing_support::GameTest {
protected:
    ReactionMarginTest() {
        engine().RegisterScene("Run", [](Scene& scene) { content::BuildRunObjects(scene, {}); });
        engine().LoadScene("Run");
        engine().ApplySceneRequests();
        themes = content::BuildThemes(engine());
        moves = testing_support::TrackStretch::MovesOf(*engine().FindByName("TrackManager", true)->GetComponent<TrackManager>());
    }

    static std::vector<Option> Options(const Obstacle& obstacle) {
        const std::string& name = obstacle.Owner().Name();
        if (dynamic_cast<const SimpleBarricade*>(&obstacle)) {
            // One or two barricades from the left, middle or right lane; two from the right wrap to the left.
            std::vector<Option> options;
            for (int count : {1, 2}) {
                for (int start = 0; start < 3; ++start) {
                    unsigned lanes = (1u << start) | (count == 2 ? 1u << ((start + 1) % 3) : 0u);
                    options.push_back({&obstacle, lanes, fmt::format("{} {:03b}", name, lanes)});
                }
            }
            return options;
        }
        if (dynamic_cast<const Missile*>(&obstacle)) {
            return {{&obstacle, 0b001, name + " 001"}, {&obstacle, 0b010, name + " 010"}, {&obstacle, 0b100, name + " 100"}};
        }
        // Lane-wide, or patrolling across every lane.
        return {{&obstacle, 0b111, name}};
    }

    static Template Read(TrackSegment& prefab) {
        prefab.UpdateWorldLength();
        Template made{prefab.Owner().Name(), 0, prefab.worldLength(), {}, {}};
        std::set<const Obstacle*> kinds;
        for (const auto& obstacle : prefab.possibleObstacles) kinds.insert(obstacle.Get());
        std::vector<float> positions = prefab.obstaclePositions;
        std::sort(positions.begin(), positions.end());
        for (float t : positions) {
            made.at.push_back(t * prefab.worldLength());
            made.options.emplace_back();
            for (const Obstacle* kind : kinds) {
                for (Option& option : Options(*kind)) made.options.back().push_back(std::move(option));
            }
        }
        return made;
    }

    // The box of the obstacle drawn as `option` at distance `at` of its segment.
    static testing_support::ObstacleBox Box(const Option& option, float at) {
        const BoxCollider& box = *option.obstacle->Owner().GetComponent<BoxCollider>();
        float centre = at + box.Center().z;
        return {centre - box.Size().z * 0.5f, centre + box.Size().z * 0.5f, box.Center().y - box.Size().y * 0.5f,
                box.Center().y + box.Size().y * 0.5f, option.lanes, dynamic_cast<const Missile*>(option.obstacle) != nullptr,
                option.name};
    }

    // The templates that may come right after template i: another of its zone (the same one only in a
    // zone of one), or, when the zone changes, any of the next zone.
    static std::vector<size_t> Successors(const std::vector<Template>& templates, size_t i, size_t zones) {
        size_t zone = templates[i].zone;
        size_t inZone = 0;
        for (const Template& other : templates) inZone += other.zone == zone;
        std::vector<size_t> next;
        for (size_t j = 0; j < templates.size(); ++j) {
            bool sameZone = templates[j].zone == zone && (j != i || inZone == 1);
            if (sameZone || templates[j].zone == (zone + 1) % zones) next.push_back(j);
        }
        return next;
    }

    // Every way the templates of a theme can follow one another and be drawn, at one speed: each time a
    // runner who had every margin so far finds no way on, the first draw that shows it.
    std::vector<std::string> Faults(const std::vector<Template>& templates, size_t zones, float speed) const {
        ReactionMargin check(moves, speed, k_Margin);
        std::vector<std::string> faults;
        auto fault = [&](std::string text) {
            if (faults.size() < 5) faults.push_back(std::move(text));
        };
        using States = std::vector<std::tuple<int, float, float, float>>;
        auto key = [](const std::vector<RunnerState>& states) {
            States made;
            for (const RunnerState& s : states) made.emplace_back(s.lane, s.jumpFrom, s.slideFrom, s.laneFrom);
            return made;
        };
        struct Work {
            size_t next;
            float before;
            std::vector<RunnerState> states;
        };
        std::set<std::tuple<size_t, float, States>> seen;
        std::vector<Work> work;
        auto follow = [&](size_t from, const std::vector<RunnerState>& states) {
            for (size_t next : Successors(templates, from, zones)) {
                if (seen.insert({next, templates[from].length, key(states)}).second) {
                    work.push_back({next, templates[from].length, states});
                }
            }
        };
        for (size_t i = 0; i < templates.size(); ++i) follow(i, ReactionMargin::Fresh());
        while (!work.empty() && faults.empty()) {
            Work item = std::move(work.back());
            work.pop_back();
            const Template& segment = templates[item.next];
            // Each draw so far with the states it leaves; draws that leave the same states are one.
            std::map<States, std::pair<std::vector<RunnerState>, std::string>> level{{key(item.states), {item.states, ""}}};
            for (size_t p = 0; p < segment.at.size(); ++p) {
                decltype(level) next;
                for (const auto& [unused, entry] : level) {
                    for (const Option& option : segment.options[p]) {
                        Demand demand = check.Meet(Box(option, segment.at[p]), item.before);
                        std::string drawn = entry.second + " " + option.name;
                        // Drawn after the previous segment's obstacles, it must come after them.
                        if (dynamic_cast<const Missile*>(option.obstacle) && demand.from < 0.0f) {
                            fault(fmt::format("{}: {} meets the runner before its segment", segment.name, option.name));
                            continue;
                        }
                        std::vector<RunnerState> after = check.Pass(entry.first, demand);
                        if (after.empty()) {
                            fault(fmt::format("{} at {} after {} units:{}", segment.name, speed, item.before, drawn));
                            continue;
                        }
                        next.emplace(key(after), std::make_pair(after, drawn));
                    }
                }
                level = std::move(next);
            }
            for (const auto& [unused, entry] : level) follow(item.next, ReactionMargin::Shift(entry.first, segment.length));
        }
        return faults;
    }

    std::vector<std::shared_ptr<ThemeData>> themes;
    RunnerMoves moves;
};

// Every template after every one that may come before it, every draw of their obstacles, at the lowest,
// a middle and the highest speed: a person always has a quarter of a second for each move.
TEST_F(ReactionMarginTest, EveryStretchOfEveryThemeLeavesAPersonAQuarterSecondAtEachMove) {
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme->themeName);
        std::vector<Template> templates;
        for (size_t zone = 0; zone < theme->zones.size(); ++zone) {
            for (const auto& prefab : theme->zones[zone].prefabList) {
                templates.push_back(Read(*prefab));
                templates.back().zone = zone;
            }
        }
        for (float speed : {moves.minSpeed, (moves.minSpeed + moves.maxSpeed) * 0.5f, moves.maxSpeed}) {
            std::vector<std::string> faults = Faults(templates, theme->zones.size(), speed);
            EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
        }
    }
}

} // namespace
