/*
 * Runs the track manager inside a small test scene and checks a run from beginning to end: the
 * segments it lays, the countdown, speed and multiplier, zones, recentring, clouds, clean-up and
 * refusal to start. The tests share the track, theme, controller and camera set up by the base
 * class. They change the theme or the manager's fields first, then begin the run and step frames,
 * because segments appear with the first frame after the beginning. Tests that begin several runs
 * end each one and step a frame before the next.
 */
#include "character/Character.h"
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "character/PlayerData.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/RenderSystem.h"
#include "support/RunTest.h"
#include "support/TestConsumable.h"
#include "track/AllLaneObstacle.h"
#include "track/SimpleBarricade.h"
#include "track/ThemeData.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

using namespace platform;

namespace {

class TrackManagerTest : public testing_support::RunTest {
protected:
    // What a fixed seed must reproduce of a segment: template, mirroring, obstacles and pickups.
    static std::string Fingerprint(const TrackSegment& segment) {
        // Two decimals hide rounding noise in the positions, so equal prints mean the same layout
        // to about a hundredth of a unit.
        auto at = [](const Transform& t) {
            glm::vec3 p = t.Position();
            return fmt::format("({:.2f},{:.2f},{:.2f})", p.x, p.y, p.z);
        };
        std::string text = fmt::format("{} x{} @{}", segment.Owner().Name(), segment.GetTransform().LocalScale().x,
                                       at(segment.GetTransform()));
        const SceneObject& root = *segment.objectRoot;
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            // The collectibles holder sits among the obstacles under the same root. It is skipped
            // here because its coins are listed one by one below.
            if (&root.Child(i) != segment.collectibleTransform.Get()) text += " " + root.Child(i).Name() + at(root.Child(i).GetTransform());
        }
        const SceneObject& coins = *segment.collectibleTransform;
        for (size_t i = 0; i < coins.ChildCount(); ++i) text += " c" + at(coins.Child(i).GetTransform());
        return text;
    }
    // The prints are taken before the run is ended, since ending it clears the segments. The last
    // frame lets that clean-up finish, so the next call starts from an empty track.
    std::vector<std::string> FirstFrameTrack() {
        track->Begin();
        Frames(1);
        std::vector<std::string> prints;
        for (const auto& segment : track->segments()) prints.push_back(Fingerprint(*segment));
        track->End();
        Frames(1);
        return prints;
    }
    // Adds two templates with obstacles to the first zone beside those already there, so the draws
    // cover the choice of template as well as the choice of obstacle. Must be called before the
    // run begins.
    void UseObstacles() {
        for (const char* name : {"Blocked A", "Blocked B"}) {
            TrackSegment& segment = MakeStraight(name, 15.0f);
            segment.obstaclePositions = {0.3f, 0.6f, 0.9f};
            segment.possibleObstacles = {Ref<Obstacle>(&MakeBarricade()), Ref<Obstacle>(&MakeWall())};
            theme->zones[0].prefabList.emplace_back(segment);
        }
    }
    // Every segment object in the scene, wherever the track manager keeps it.
    std::vector<TrackSegment*> LiveSegments() {
        std::vector<TrackSegment*> found;
        for (Scene* scene : engine().LiveScenes()) {
            for (size_t i = 0; i < scene->RootCount(); ++i) {
                // An object marked for destruction can still be listed in its scene, so it is left
                // out. Looking at roots is enough as long as segments have no parent.
                if (auto* segment = scene->Root(i).GetComponent<TrackSegment>(); segment && !segment->Owner().IsDestroyPending()) {
                    found.push_back(segment);
                }
            }
        }
        return found;
    }
};

TEST_F(TrackManagerTest, TheSameSeedGivesTheSameFirstTenSegments) {
    UseObstacles();
    std::vector<std::string> first = FirstFrameTrack();
    ASSERT_EQ(first.size(), 10u);
    // Nothing sets the seed between the two calls, so a run has to start its draws afresh from the
    // stored seed. If the draws went on from the first run, this would fail.
    EXPECT_EQ(FirstFrameTrack(), first);
    track->trackSeed(43);
    EXPECT_NE(FirstFrameTrack(), first);
}

TEST_F(TrackManagerTest, TheFirstTwoSegmentsCarryNothingAndTheThirdDoes) {
    UseObstacles();
    track->Begin();
    Frames(1);
    const auto& segments = track->segments();
    ASSERT_EQ(segments.size(), 10u);
    for (int i = 0; i < 2; ++i) {
        // Counting the children of the object root covers obstacles too, so a single child means
        // that neither an obstacle nor anything else was placed.
        EXPECT_EQ(segments[i]->objectRoot->ChildCount(), 1u) << i;  // the collectibles holder alone
        EXPECT_EQ(segments[i]->collectibleTransform->ChildCount(), 0u) << i;
    }
    EXPECT_GT(segments[2]->collectibleTransform->ChildCount(), 0u);
}

TEST_F(TrackManagerTest, SegmentsChainFromTheManagersPlacementExitToEntry) {
    std::vector<glm::vec3> arc;
    // Eleven points at steps of 2 degrees on a circle of radius 20 turn the path by 20 degrees.
    // The last point is at about x 1.21, z 6.84, so a chain that ignored the turn would soon show
    // gaps.
    for (int i = 0; i <= 10; ++i) {
        float angle = glm::radians(2.0f * static_cast<float>(i));
        arc.emplace_back(20.0f * (1.0f - std::cos(angle)), 0.0f, 20.0f * std::sin(angle));
    }
    theme->zones[0].prefabList = {MakeSegment("Bend", arc), MakeStraight("Straight", 15.0f)};
    glm::quat turned = RotationFromEuler({0.0f, 30.0f, 0.0f});
    // A placement away from the origin and turned by 30 degrees shows that the first segment
    // starts from the manager's own transform and not from the world's origin.
    track->GetTransform().SetPositionAndRotation({5.0f, 0.0f, 3.0f}, turned);
    track->Begin();
    Frames(1);

    const auto& segments = track->segments();
    glm::vec3 entry, exit;
    glm::quat entryRotation, exitRotation;
    segments[0]->GetPointAt(0.0f, entry, entryRotation);
    EXPECT_LT(glm::distance(entry, glm::vec3(5.0f, 0.0f, 3.0f)), 1e-4f);
    // The dot product is the cosine of half the angle between the rotations, so 0.9999 allows
    // about 1.6 degrees. The absolute value accepts either sign of the same rotation.
    EXPECT_GT(std::abs(glm::dot(entryRotation, turned)), 0.9999f);
    for (size_t i = 1; i < segments.size(); ++i) {
        segments[i - 1]->GetPointAt(1.0f, exit, exitRotation);
        segments[i]->GetPointAt(0.0f, entry, entryRotation);
        EXPECT_LT(glm::distance(entry, exit), 1e-3f) << i;
        EXPECT_GT(std::abs(glm::dot(segments[i]->GetTransform().Rotation(), exitRotation)), 0.9999f) << i;
    }
}

TEST_F(TrackManagerTest, ZonesChangeWithTheDistanceRunAndComeRound) {
    theme->zones = {{100, {MakeStraight("A1", 15.0f), MakeStraight("A2", 12.0f)}},
                    {50, {MakeStraight("B1", 15.0f), MakeStraight("B2", 12.0f)}}};
    track->invincible = true;
    // High speeds keep the test short, and the upper bound of 40 limits a frame's run to 40 / 30 =
    // 1.33 units, which the tolerance of 2 below relies on.
    track->minSpeed = 20.0f;
    track->maxSpeed = 40.0f;
    BeginRun();

    // Each newly spawned segment with the distance run when it was spawned.
    std::vector<std::pair<float, char>> spawned;
    // Segments laid before the run started are not recorded. From here a change of the last
    // segment marks a spawn, and the first letter of its name tells the zone.
    TrackSegment* newest = track->segments().back().Get();
    ASSERT_TRUE(RunUntil([&] {
        if (track->segments().back().Get() != newest) {
            newest = track->segments().back().Get();
            spawned.emplace_back(track->worldDistance(), newest->Owner().Name()[0]);
        }
        return track->worldDistance() > 200.0f;
    }));
    // A spawn happens on the frame after the character leaves a segment, so the distance seen is that
    // frame's, up to one frame's run further than when the zone was checked.
    auto firstB = std::find_if(spawned.begin(), spawned.end(), [](const auto& s) { return s.second == 'B'; });
    ASSERT_NE(firstB, spawned.end());
    EXPECT_GT(firstB->first, 100.0f);
    for (auto it = spawned.begin(); it != firstB; ++it) EXPECT_EQ(it->second, 'A');
    // The last A may be seen one frame after its zone was checked, so it can lie up to 1.33 units
    // past 100.
    EXPECT_LE(std::prev(firstB)->first, 100.0f + 2.0f);
    auto againA = std::find_if(firstB, spawned.end(), [](const auto& s) { return s.second == 'A'; });
    ASSERT_NE(againA, spawned.end());
    // The slack is one longest segment. If the first B came as late as 115 and the next A just
    // after 150, the gap would be 35.
    EXPECT_GT(againA->first - firstB->first, 50.0f - 15.0f);
}

TEST_F(TrackManagerTest, ConsecutiveSegmentsOfAZoneDifferUnlessItHasOneTemplate) {
    struct Case {
        int templates;
        bool mayRepeat;
    };
    for (Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        std::vector<Ref<TrackSegment>> list;
        for (int i = 0; i < c.templates; ++i) list.emplace_back(MakeStraight(fmt::format("T{}", i), 6.0f));
        // A zone far longer than the ten segments keeps a change of zone from taking part in the
        // choice.
        theme->zones = {{100000, list}};
        track->Begin();
        Frames(1);
        int repeats = 0;
        for (size_t i = 1; i < track->segments().size(); ++i) {
            repeats += track->segments()[i]->Owner().Name() == track->segments()[i - 1]->Owner().Name();
        }
        // Ten segments make nine neighbouring pairs. With one template each pair repeats, and with
        // two the names must strictly alternate, which leaves no room for a chance repeat.
        EXPECT_EQ(repeats, c.mayRepeat ? 9 : 0) << c.templates << " templates";
        track->End();
        Frames(1);
    }
}

TEST_F(TrackManagerTest, AFreshRunPutsTheCharacterUnderTheColliderAndTheCameraOnThePlayer) {
    glm::vec3 cameraAt = camera->GetTransform().Position();
    track->Begin();
    Character* character = controller->character.Get();
    ASSERT_NE(character, nullptr);
    // The run uses a copy of the character, so changing or destroying it at the end leaves the
    // template for later runs.
    EXPECT_NE(character, characterTemplate.Get());
    EXPECT_EQ(character->Owner().Parent(), &collider->Owner());
    EXPECT_EQ(character->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(camera->Parent(), &controller->Owner());
    // It kept its world placement when it was attached, before the player was put at its start.
    EXPECT_LT(glm::distance(camera->GetTransform().LocalPosition(), cameraAt), 1e-5f);
    EXPECT_EQ(controller->GetTransform().Position(), glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(controller->currentLife(), controller->maxLife);
    EXPECT_EQ(sky->GetMesh(), theme->skyMesh);
    // The checks above hold as soon as the beginning returns. The current segment needs a frame,
    // because the segments are laid then.
    Frames(1);
    EXPECT_EQ(track->currentSegment(), track->segments()[0].Get());
    const RenderSettings& look = engine().FindSystem<RenderSystem>()->Settings();
    EXPECT_TRUE(look.fog);
    EXPECT_EQ(look.fogColor, theme->fogColor);
    EXPECT_TRUE(track->Owner().IsActiveSelf());
    EXPECT_TRUE(controller->Owner().IsActiveSelf());
}

TEST_F(TrackManagerTest, CountdownThenMovingAtMinimumSpeed) {
    track->Begin();
    EXPECT_FALSE(track->isMoving());
    EXPECT_FLOAT_EQ(track->timeToStart(), 5.0f);
    Frames(1);
    EXPECT_EQ(track->segments().size(), 10u);
    int frames = 1;
    // One frame has already run, so the count starts at 1. The limit of 200 ends the loop if the
    // run never starts moving, and the range check below then fails.
    while (!track->isMoving() && frames < 200) {
        EXPECT_EQ(track->worldDistance(), 0.0f);
        Frames(1);
        ++frames;
    }
    // 5 units at 1.5 per second: 3.33 seconds, 100 frames (one more when rounding leaves it at 0).
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 101);
    EXPECT_EQ(track->timeToStart(), -1.0f);
    EXPECT_EQ(track->speed(), track->minSpeed);
    Frames(1);
    EXPECT_NEAR(track->worldDistance(), track->minSpeed / 30.0f, 1e-5f);
}

TEST_F(TrackManagerTest, ASecondChanceKeepsTheRunAndRestartsAtMinimumSpeedInvincible) {
    track->invincible = true;
    BeginRun();
    // The run has to gain speed first, otherwise a restart at minimum speed would look the same as
    // one that kept its speed.
    Frames(200);
    controller->coins(7);
    track->StopMove();
    float distance = track->worldDistance();
    int score = track->score();
    ASSERT_GT(track->speed(), track->minSpeed);

    // The flag must be set before the beginning, which otherwise sets up a fresh run and would
    // lose the distance, score and coins.
    track->isRerun(true);
    track->Begin();
    ASSERT_TRUE(RunUntil([&] { return track->isMoving(); }, 200));
    EXPECT_EQ(track->speed(), track->minSpeed);
    EXPECT_EQ(track->worldDistance(), distance);
    EXPECT_EQ(track->score(), score);
    EXPECT_EQ(controller->coins(), 7);
    // The obstacle hits of the next two seconds are ignored.
    SceneObject& blocker = MakeBlocker(collider->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f));
    // The run was started with the cheat on. It is turned off here so that the time after the
    // restart is the one thing left that can protect the character.
    controller->CheatInvincible(false);
    int lives = controller->currentLife();
    Frames(2);
    EXPECT_EQ(controller->currentLife(), lives);
    engine().Destroy(blocker);
    // Once the two seconds are over, the same kind of contact costs a life.
    Frames(60);
    // Two frames and then sixty make 62, just past two seconds. The collider has moved on
    // meanwhile, so the new box is put at its present position.
    MakeBlocker(collider->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f));
    Frames(2);
    EXPECT_EQ(controller->currentLife(), lives - 1);
}

TEST_F(TrackManagerTest, RecentringShiftsTheWorldAndKeepsTheCharacterNearTheOrigin) {
    track->invincible = true;
    theme->cloudPrefabs = {engine().TemplateLibrary().CreateObject("Cloud")};
    theme->cloudNumber = 4;
    // Starting at 97 brings the character past 100 units within the 60 frames watched.
    track->GetTransform().SetPosition({0.0f, 0.0f, 97.0f});
    BeginRun();

    for (int frame = 0; frame < 60; ++frame) {
        std::vector<std::pair<Ref<TrackSegment>, glm::vec3>> before;
        for (const auto& segment : track->segments()) before.emplace_back(segment, segment->GetTransform().Position());
        glm::vec3 cloudBefore = parallax->Child(0).GetTransform().Position();
        glm::vec3 characterBefore = controller->GetTransform().Position();
        Frames(1);
        glm::vec3 character = controller->GetTransform().Position();
        // The track runs towards positive z, so a character that did not move forward marks the
        // frame in which the world was shifted.
        if (character.z > characterBefore.z) continue;

        // The frame that recentred: everything moved back by the character's point, which was past 100.
        glm::vec3 shift = before.back().first->GetTransform().Position() - before.back().second;
        EXPECT_GT(glm::length(shift), 100.0f);
        for (const auto& [segment, position] : before) {
            // Each segment must move by the same amount as the last one, or gaps would open
            // between them.
            EXPECT_LT(glm::distance(segment->GetTransform().Position() - position, shift), 1e-3f);
        }
        EXPECT_LT(glm::length(character), 0.01f);
        // Clouds follow half of the character's step on top of the shift.
        float step = glm::length(character - (characterBefore + shift));
        // Example: from 99.9 with a shift of -100.1 to 0, the character's own step is 0.2, so the
        // cloud moves by -100.1 + 0.1 = -100.0.
        EXPECT_NEAR(parallax->Child(0).GetTransform().Position().z - cloudBefore.z, shift.z + 0.5f * step, 1e-3f);
        Frames(1);
        EXPECT_GT(controller->GetTransform().Position().z, character.z);
        return;
    }
    // Reached when no frame moved the character back, so the test can't pass without having seen a
    // recentring.
    FAIL() << "the world was not recentred";
}

TEST_F(TrackManagerTest, CloudsDriftAtTheParallaxRatioAndAreReplacedFiftyUnitsBehind) {
    track->invincible = true;
    theme->cloudPrefabs = {engine().TemplateLibrary().CreateObject("Cloud A"), engine().TemplateLibrary().CreateObject("Cloud B")};
    theme->cloudNumber = 5;
    track->minSpeed = 10.0f;
    track->maxSpeed = 10.5f;  // a nearly constant speed; equal bounds would leave no speed ratio
    BeginRun();
    EXPECT_EQ(parallax->ChildCount(), 5u);
    std::set<std::pair<uint32_t, uint32_t>> seen;  // by handle: a new cloud may take a freed one's memory
    for (int frame = 0; frame < 600; ++frame) {
        // The reference turns empty if this cloud is destroyed during the frame. Asking for the
        // first child again afterwards could compare two different clouds.
        Ref<SceneObject> watched(parallax->Child(0));
        glm::vec3 cloudBefore = watched->GetTransform().Position();
        glm::vec3 characterBefore = controller->GetTransform().Position();
        Frames(1);
        glm::vec3 character = controller->GetTransform().Position();
        // The second condition skips a frame that recentred, in which the cloud also moves by the
        // shift.
        if (watched && character.z > characterBefore.z) {
            EXPECT_NEAR(watched->GetTransform().Position().z - cloudBefore.z, 0.5f * (character.z - characterBefore.z), 1e-3f);
        }
        ASSERT_LE(parallax->ChildCount(), 5u);
        for (size_t i = 0; i < parallax->ChildCount(); ++i) {
            const SceneObject& cloud = parallax->Child(i);
            seen.insert({cloud.GetHandle().index, cloud.GetHandle().generation});
            if (!cloud.IsDestroyPending()) {
                // A frame runs at most 10.5 / 30 = 0.35 units and the cloud follows half of it, so
                // it can drop 0.175 further behind before it is noticed. The 0.2 covers that.
                EXPECT_GE(cloud.GetTransform().LocalPosition().z - character.z, -50.0f - 0.2f);
            }
        }
    }
    // Five clouds exist at a time, so nine or more handles mean that at least four were replaced.
    EXPECT_GT(seen.size(), 8u) << "clouds were not replaced";
}

TEST_F(TrackManagerTest, PastSegmentsGoOnlyOnceThirtyUnitsBehind) {
    track->invincible = true;
    track->minSpeed = 10.0f;
    track->maxSpeed = 10.5f;  // a nearly constant speed; equal bounds would leave no speed ratio
    BeginRun();
    bool sawOneBehind = false;
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        float z = controller->GetTransform().Position().z;
        // Looks through the scenes and not just the manager's list, so segments that have been
        // passed but not yet destroyed are checked too.
        for (TrackSegment* segment : LiveSegments()) {
            float behind = segment->GetTransform().Position().z - z;
            // The distance is negative behind the character. One frame at 10.5 units a second is
            // 0.35 units, which the 0.36 covers.
            EXPECT_GE(behind, -30.0f - 0.36f);  // one frame of running
            sawOneBehind |= behind < -20.0f;
        }
        EXPECT_LE(LiveSegments().size(), 10u + 3u);
    }
    // Guards the other side: segments destroyed as soon as they are passed would meet the limit
    // above, but none would be seen more than 20 units behind.
    EXPECT_TRUE(sawOneBehind);
}

// The test puts this in the chain more than once, and each entry works on the result of the one
// before: 5 becomes 10, then 20.
int32_t Doubling(int32_t multiplier) { return multiplier * 2; }

TEST_F(TrackManagerTest, MultiplierFollowsSpeedAndTheHandlerChain) {
    track->invincible = true;
    BeginRun();
    struct Case {
        float speed;
        int handlers;  // doubling handlers in the chain
        int32_t expected;
    };
    // From 5 to 10 the multiplier rises by one for each 1.25 of speed. The last case repeats 10
    // without handlers to show that removing them brings 20 back to 5.
    const Case cases[] = {{5.0f, 0, 1},  {6.25f, 0, 2}, {7.5f, 0, 3}, {8.75f, 0, 4},
                          {10.0f, 0, 5}, {10.0f, 1, 10}, {10.0f, 2, 20}, {10.0f, 0, 5}};
    for (const Case& c : cases) {
        // The speed is set through a restart at a moved minimum, which is then put back.
        float minimum = track->minSpeed;
        track->minSpeed = c.speed;
        track->StartMove(true);
        // Put back before the frame, because the multiplier depends on how far the speed lies
        // above the minimum. With the moved minimum it would look like a start.
        track->minSpeed = minimum;
        while (static_cast<int>(track->modifyMultiply.size()) < c.handlers) track->modifyMultiply += Doubling;
        while (static_cast<int>(track->modifyMultiply.size()) > c.handlers) track->modifyMultiply -= Doubling;
        Frames(1);
        EXPECT_EQ(track->multiplier(), c.expected) << c.speed << " with " << c.handlers;
    }
}

TEST_F(TrackManagerTest, AccelerationFollowsTheCharactersPlaceInTheList) {
    struct Case {
        int32_t usedCharacter;
        float perSecond;
    };
    PlayerData& record = *PlayerData::instance();
    // The same name in all five places leaves the place in the list as the one difference between
    // the cases.
    record.characters = {"Tiny Cat", "Tiny Cat", "Tiny Cat", "Tiny Cat", "Tiny Cat"};
    track->invincible = true;
    for (Case c : {Case{0, 0.2f}, Case{1, 0.2f}, Case{2, 0.7f}, Case{3, 1.2f}, Case{4, 0.2f}}) {
        record.usedCharacter = c.usedCharacter;
        BeginRun();
        Frames(30);
        // Thirty frames are one second, so the speed gained equals the acceleration. It is 0.2 at
        // places 0, 1 and 4, 0.7 at place 2 and 1.2 at place 3.
        EXPECT_NEAR(track->speed() - track->minSpeed, c.perSecond, 1e-4f) << c.usedCharacter;
        // As the run state does when a run is left.
        track->StopMove();
        track->End();
        Frames(1);
    }
}

TEST_F(TrackManagerTest, EndClearsTheRunAndGivesBackTheUnusedPowerUp) {
    class Kept final : public testing_support::TestConsumable {
        PLATFORM_COMPONENT(Kept)
    public:
        ConsumableType GetConsumableType() override { return ConsumableType::EXTRALIFE; }
    };
    BeginRun();
    controller->inventory = engine().CreateObject("Life").AddComponent<Kept>();
    int before = PlayerData::instance()->consumables[ConsumableType::EXTRALIFE];
    // This reference does not keep the character alive. It turns empty once the character is
    // destroyed, which the check after the frame uses.
    Ref<Character> character = controller->character;
    track->End();
    Frames(1);
    EXPECT_EQ(PlayerData::instance()->consumables[ConsumableType::EXTRALIFE], before + 1);
    EXPECT_FALSE(controller->inventory);
    EXPECT_FALSE(character);
    EXPECT_TRUE(track->segments().empty());
    EXPECT_TRUE(LiveSegments().empty());
    EXPECT_FALSE(track->Owner().IsActiveSelf());
    EXPECT_FALSE(controller->Owner().IsActiveSelf());
    // The camera has to leave the player's object, which is inactive after the end.
    EXPECT_EQ(camera->Parent(), nullptr);
}

TEST_F(TrackManagerTest, AMissingCharacterOrThemeBeginsNothing) {
    struct Case {
        const char* character;
        const char* theme;
    };
    for (Case c : {Case{"Nobody", "Day Mode"}, Case{"Tiny Cat", "Moon Mode"}}) {
        PlayerData::instance()->characters = {c.character};
        PlayerData::instance()->themes = {c.theme};
        // Cleared for each case, so a message from the one before can't satisfy the checks.
        log().Clear();
        track->Begin();
        // Frames are stepped as well, since segments would be laid in the first frame after a
        // beginning.
        Frames(2);
        EXPECT_FALSE(track->Owner().IsActiveSelf()) << c.character << " / " << c.theme;
        EXPECT_FALSE(controller->Owner().IsActiveSelf());
        EXPECT_TRUE(log().Contains("Can't begin a run")) << c.character << " / " << c.theme;
        EXPECT_EQ(track->currentSegment(), nullptr);
        EXPECT_TRUE(log().Contains("There is no current segment"));
    }
}

} // namespace
