#include "character/Consumable.h"
#include "character/ConsumableDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "support/RunTest.h"
#include "support/TestConsumable.h"
#include "track/Coin.h"
#include "track/ThemeData.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <cmath>
#include <functional>

using namespace platform;

namespace {

class Pickup final : public testing_support::TestConsumable {
    PLATFORM_COMPONENT(Pickup)
public:
    ConsumableType GetConsumableType() override { return ConsumableType::COIN_MAG; }
};

// The first seed whose draws satisfy `wanted`.
int32_t SeedWhere(const std::function<bool(Random&)>& wanted) {
    for (int32_t seed = 1;; ++seed) {
        Random random;
        random.Seed(seed);
        if (wanted(random)) return seed;
    }
}

class TrackManagerSpawningTest : public testing_support::RunTest {
protected:
    // A copy of a straight template well away from the run's track, as spawning places one.
    TrackSegment& LooseSegment(float length) {
        TrackSegment& prefab = MakeStraight("Loose", length);
        SceneObject& copy = engine().Copy(prefab.Owner(), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.GetTransform().SetPosition(k_Origin);
        TrackSegment& segment = *copy.GetComponent<TrackSegment>();
        segment.manager = track.Get();
        return segment;
    }
    // What lies on the segment, by pickup step (1.5 units apart): "c0".."c2" a coin in that lane,
    // "p" a power-up, "$" a premium pickup; steps with nothing are left out.
    std::vector<std::string> Pickups(const TrackSegment& segment) {
        std::vector<std::pair<float, std::string>> found;
        auto lane = [&](const SceneObject& object) {
            return static_cast<int>(std::lround(object.GetTransform().Position().x - k_Origin.x)) + 1;
        };
        const SceneObject& coins = *segment.collectibleTransform;
        for (size_t i = 0; i < coins.ChildCount(); ++i) {
            found.emplace_back(coins.Child(i).GetTransform().Position().z, "c" + std::to_string(lane(coins.Child(i))));
        }
        for (size_t i = 0; i < segment.Owner().ChildCount(); ++i) {
            const SceneObject& child = segment.Owner().Child(i);
            if (child.GetComponent<Pickup>()) found.emplace_back(child.GetTransform().Position().z, "p");
            if (Coin* coin = child.GetComponent<Coin>(); coin && coin->isPremium) found.emplace_back(child.GetTransform().Position().z, "$");
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> names;
        for (auto& entry : found) names.push_back(entry.second);
        return names;
    }
    // A box on the obstacle layer over `lane` from z0 to z1 (along the loose segment).
    void Block(int lane, float z0, float z1) {
        MakeBlocker(k_Origin + glm::vec3(static_cast<float>(lane - 1), 0.0f, (z0 + z1) * 0.5f),
                    glm::vec3(0.5f, 1.0f, z1 - z0));
    }
    void PowerupCatalogue(bool canBeSpawned) {
        SceneObject& object = engine().TemplateLibrary().CreateObject("Magnet");
        object.SetLayer(10);
        Pickup& pickup = object.AddComponent<Pickup>();
        pickup.canBeSpawned = canBeSpawned;
        SceneObject& catalogueObject = engine().TemplateLibrary().CreateObject("Catalogue");
        ConsumableDatabase& catalogue = catalogueObject.AddComponent<ConsumableDatabase>();
        catalogue.consumbales.emplace_back(pickup);
        track->consumableDatabase = catalogue;
    }
    void AgeTimers(float seconds) {
        for (float t = 0.0f; t < seconds; t += engine().Time().delta) track->PowerupSpawnUpdate();
    }

    const glm::vec3 k_Origin{50.0f, 0.0f, 0.0f};
};

TEST_F(TrackManagerSpawningTest, CoinsGoRoundBlockedLanesAndSkipFullyBlockedSteps) {
    struct Case {
        const char* name;
        int startLane;  // the segment's first draw
        std::vector<std::tuple<int, float, float>> blocked;  // lane, from z, to z
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing blocked", 1, {}, {"c1", "c1", "c1", "c1", "c1", "c1"}},
        {"the current lane moves right", 1, {{1, 4.0f, 10.0f}}, {"c1", "c1", "c1", "c2", "c2", "c2"}},
        {"from the right lane to the left", 2, {{2, 4.0f, 10.0f}}, {"c2", "c2", "c2", "c0", "c0", "c0"}},
        {"two lanes blocked", 0, {{0, -1.0f, 10.0f}, {1, -1.0f, 10.0f}}, {"c2", "c2", "c2", "c2", "c2", "c2"}},
        {"all lanes at one step", 0, {{0, 2.6f, 3.4f}, {1, 2.6f, 3.4f}, {2, 2.6f, 3.4f}}, {"c0", "c0", "c0", "c0", "c0"}},
        {"all lanes everywhere", 2, {{0, -1.0f, 10.0f}, {1, -1.0f, 10.0f}, {2, -1.0f, 10.0f}}, {}},
    };
    track->Begin();
    Frames(1);
    for (const Case& c : cases) {
        for (auto [lane, from, to] : c.blocked) Block(lane, from, to);
        TrackSegment& segment = LooseSegment(9.0f);
        engine().Random().Seed(SeedWhere([&](Random& r) { return r.Range(0, 3) == c.startLane; }));
        track->SpawnObstacle(segment);  // no possible obstacles: straight to the pickups
        EXPECT_EQ(Pickups(segment), c.expected) << c.name;
        // Clear the scene of this case's blockers and segment.
        for (Scene* scene : engine().LiveScenes()) {
            for (size_t i = 0; i < scene->RootCount(); ++i) {
                if (scene->Root(i).Name() == "Blocker") engine().Destroy(scene->Root(i));
            }
        }
        segment.Cleanup();
        Frames(1);
    }
}

TEST_F(TrackManagerSpawningTest, PickupStepsAreEveryOneAndAHalfUnitsWithinTheLength) {
    track->Begin();
    Frames(1);
    for (auto [length, steps] : {std::pair{3.0f, 2u}, std::pair{3.1f, 3u}, std::pair{9.0f, 6u}}) {
        TrackSegment& segment = LooseSegment(length);
        track->SpawnCoinAndPowerup(segment);
        EXPECT_EQ(segment.collectibleTransform->ChildCount(), steps) << length;
    }
}

TEST_F(TrackManagerSpawningTest, PowerUpsAndPremiumComeWithTimeOncePerSegment) {
    struct Case {
        bool canBeSpawned;
        float seconds;  // moving time without a power-up or premium placed
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {true, 0.0f, {"c1", "c1", "c1", "c1"}},
        // Chance 1 for both: the power-up takes the first step, the premium the second.
        {true, 25000.0f, {"p", "$", "c1", "c1"}},
        // A kind the track may not place leaves the step to the coin, and the chance as it was.
        {false, 2500.0f, {"c1", "c1", "c1", "c1"}},
    };
    for (const Case& c : cases) {
        PowerupCatalogue(c.canBeSpawned);
        track->Begin();
        Frames(1);
        AgeTimers(c.seconds);
        TrackSegment& segment = LooseSegment(6.0f);
        engine().Random().Seed(SeedWhere([](Random& r) { return r.Range(0, 3) == 1; }));
        track->SpawnCoinAndPowerup(segment);
        EXPECT_EQ(Pickups(segment), c.expected) << c.seconds;
        track->End();
        Frames(1);
    }
}

// A long run with the cheat on, ten times as fast: every segment gets a pickup at each of its steps (the
// test theme has no obstacles), an hour of moving time in as at its start, whatever power-ups the
// catalogue holds. Power-ups that can't be placed once left their steps empty, and with their chance at
// 1 after 2,000 s no coin came at all.
TEST_F(TrackManagerSpawningTest, TheTrackGetsItsPickupsAtAnyDistance) {
    for (int kinds : {0, 1}) {
        SCOPED_TRACE(kinds);
        if (kinds) PowerupCatalogue(false);
        track->invincible = true;
        BeginRun();
        engine().SetTimeScale(10.0f);
        Ref<TrackSegment> last;
        int segments = 0;
        int emptySteps = 0;
        while (track->worldDistance() < 40000.0f) {
            Frames(1);
            TrackSegment* newest = track->segments().back().Get();
            if (newest == last.Get()) continue;
            last = newest;
            ++segments;
            auto steps = static_cast<size_t>(std::ceil(newest->worldLength() / 1.5f));
            if (Pickups(*newest).size() != steps) ++emptySteps;
        }
        EXPECT_GT(segments, 2000);
        EXPECT_EQ(emptySteps, 0);
        engine().SetTimeScale(1.0f);
        track->End();
        Frames(1);
    }
}

TEST_F(TrackManagerSpawningTest, AMirroredSegmentKeepsWhatLiesOnItUnmirrored) {
    track->Begin();
    Frames(1);
    int mirrored = 0;
    for (const auto& segment : track->segments()) {
        float scale = segment->GetTransform().LocalScale().x;
        ASSERT_TRUE(scale == 1.0f || scale == -1.0f);
        mirrored += scale < 0.0f;
        EXPECT_FLOAT_EQ(segment->objectRoot->GetTransform().LossyScale().x, 1.0f);
    }
    EXPECT_GT(mirrored, 0);
    EXPECT_LT(mirrored, 10);
}

} // namespace
