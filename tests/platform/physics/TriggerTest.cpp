/*
 * Checks when trigger contacts are told to components, to whom and in what order. Objects are
 * placed or moved between frames, the frames step the world, and recorder components write each
 * notice into a shared journal that the tests compare as a whole. A pair is told on entry and then
 * stays silent until it has separated or one side has been taken out and brought back. Some
 * handlers change the scene from inside a notice, which must affect the rest of that contact.
 */
#include "PhysicsFixture.h"

#include "core/Engine.h"

#include <functional>

using namespace platform;
using testing_support::PhysicsTest;
using Journal = std::vector<std::string>;

namespace {

// Deactivates every object on layer 8 that enters its trigger, as a pickup would when it returns a
// coin to its pool.
class Collector final : public Component {
    PLATFORM_COMPONENT(Collector)
public:
    int collected = 0;

protected:
    void OnTriggerEntered(Component& other) override {
        // Other layers are ignored, so the count is of coins alone.
        if (other.Owner().Layer() != 8) return;
        ++collected;
        // Switches the object off while its contact is still being told, so the world has to cope
        // with the change in the middle of a notice.
        other.Owner().SetActive(false);
    }
};

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, EntryIsToldOnceToBothObjectsAndAgainAfterLeavingAndComingBack) {
    SceneObject& runner = Box("Runner", {0, 0, -5}, {1, 2, 1}, true);
    // Not a trigger itself: one trigger in the pair is enough for both objects to be told.
    SceneObject& coin = Sphere("Coin", {0, 0, 0}, 0.5f);
    Record(runner);
    Record(coin);
    Frames(3);
    EXPECT_TRUE(journal.empty());

    runner.GetTransform().SetPosition({0, 0, -0.2f});
    Frames(5);
    EXPECT_EQ(journal, (Journal{"Runner <- Coin", "Coin <- Runner"}));

    // Still inside, moving a little: nothing new.
    runner.GetTransform().SetPosition({0.1f, 0, 0.2f});
    Frames(5);
    EXPECT_EQ(journal.size(), 2u);

    // At z = 3 the runner reaches back to 2.5, clear of the coin's 0.5. The frames run here let
    // the world see the pair apart, so the return counts as a new entry.
    runner.GetTransform().SetPosition({0, 0, 3});
    Frames(2);
    runner.GetTransform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(journal, (Journal{"Runner <- Coin", "Coin <- Runner", "Runner <- Coin", "Coin <- Runner"}));
}

TEST_F(TriggerTest, OnlyOverlapsWithATriggerAreTold) {
    SceneObject& a = Box("A", {0, 0, 0}, {1, 1, 1});
    SceneObject& b = Box("B", {0.5f, 0, 0}, {1, 1, 1});                  // overlaps A, neither a trigger
    SceneObject& near = Sphere("Near", {0, 0, 1.01f}, 0.5f, true);       // 0.01 clear of A and B
    SceneObject& inside = Box("Inside", {-0.9f, 0, 0}, {1, 1, 1}, true);  // overlaps A by 0.1
    for (SceneObject* object : {&a, &b, &near, &inside}) Record(*object);
    Frames(3);
    // B is missing because Inside ends at x = -0.4 and B begins at 0. A and B do overlap, but with
    // no trigger between them nobody is told.
    EXPECT_EQ(journal, (Journal{"Inside <- A", "A <- Inside"}));
}

TEST_F(TriggerTest, AColliderThatStopsTakingPartLeavesItsPairsAndEntersAgainWhenBack) {
    struct Case {
        const char* name;
        // Takes the obstacle out of the world or puts it back, each case at a different level: its
        // collider, its object or its parent.
        std::function<void(SceneObject&, bool)> turn;
    };
    const Case cases[] = {
        {"component", [](SceneObject& o, bool on) { o.GetComponent<BoxCollider>()->SetEnabled(on); }},
        {"object", [](SceneObject& o, bool on) { o.SetActive(on); }},
        {"parent", [](SceneObject& o, bool on) { o.Parent()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        SceneObject& holder = engine().CreateObject("Holder");
        SceneObject& obstacle = Box("Obstacle", {0, 0, 0}, {1, 1, 1}, false, 9);
        obstacle.SetParent(&holder);
        SceneObject& runner = Box("Runner", {0, 0, 0}, {1, 2, 1}, true);
        Record(runner);
        Frames(2);
        ASSERT_EQ(journal, (Journal{"Runner <- Obstacle"}));

        c.turn(obstacle, false);
        // Queries lose the obstacle at once, before a frame runs; the frames after that show that
        // leaving adds nothing to the journal.
        EXPECT_FALSE(world.CheckSphere({0, 0, 0}, 0.1f, 1u << 9));
        Frames(3);
        EXPECT_EQ(journal.size(), 1u);

        c.turn(obstacle, true);
        Frames(2);
        EXPECT_EQ(journal, (Journal{"Runner <- Obstacle", "Runner <- Obstacle"}));
        // Takes the obstacle along with its parent. Left in place, it would also meet the next
        // case's runner and spoil that journal.
        engine().Destroy(holder);
        engine().Destroy(runner);
        Frames(1);
    }
}

TEST_F(TriggerTest, ADestroyedColliderIsNeverToldAgainAndLeavesNothingBehind) {
    SceneObject& runner = Box("Runner", {0, 0, 0}, {1, 2, 1}, true);
    Record(runner);
    SceneObject& obstacle = Box("Obstacle", {0, 0, 0}, {1, 1, 1});
    Frames(2);
    engine().Destroy(obstacle);
    Frames(3);
    EXPECT_EQ(world.ColliderCount(), 1);
    // Placed exactly where the destroyed one was, to show that it counts as a new pair and not as
    // the old one continuing.
    SceneObject& other = Box("Other", {0, 0, 0}, {1, 1, 1});
    Frames(2);
    EXPECT_EQ(journal, (Journal{"Runner <- Obstacle", "Runner <- Other"}));
    (void)other;
}

TEST_F(TriggerTest, APooledCoinReactivatedAheadIsCollectedAgain) {
    SceneObject& runner = Box("Runner", {0, 0, 0}, {1, 2, 1}, true);
    Collector& collector = runner.AddComponent<Collector>();
    SceneObject& coin = Sphere("Coin", {0, 0, 2}, 0.5f, true, 8);
    for (int i = 0; i < 30; ++i) {
        // Thirty moves of 0.2 carry the runner 6 forward. It meets the coin at z = 2 once past z =
        // 1, where half its length and the coin's radius, 0.5 each, close the gap.
        runner.GetTransform().Translate({0, 0, 0.2f});
        Frames(1);
    }
    ASSERT_EQ(collector.collected, 1);
    ASSERT_FALSE(coin.IsActiveSelf());

    // The pool hands the same coin out again further along the track.
    coin.GetTransform().SetPosition(runner.GetTransform().Position() + glm::vec3(0, 0, 3));
    coin.SetActive(true);
    for (int i = 0; i < 30; ++i) {
        runner.GetTransform().Translate({0, 0, 0.2f});
        Frames(1);
    }
    EXPECT_EQ(collector.collected, 2);
}

TEST_F(TriggerTest, AHandlerThatDisablesTheOtherColliderStopsTheRestOfThatContact) {
    // The runner's handler disables the obstacle's collider before the obstacle is told.
    struct Disabler final : Component {
        PLATFORM_COMPONENT(Disabler)
    protected:
        // The cast relies on a trigger contact passing the other side's collider as the component.
        void OnTriggerEntered(Component& other) override { static_cast<Collider&>(other).SetEnabled(false); }
    };
    SceneObject& runner = Box("Runner", {0, 0, 0}, {1, 2, 1}, true);
    // Added before the recorder so that it hears of the contact first. The empty journal then
    // shows that the runner's own later component is skipped as well, not just the obstacle's.
    runner.AddComponent<Disabler>();
    Record(runner);
    SceneObject& obstacle = Box("Obstacle", {0, 0, 0}, {1, 1, 1});
    Record(obstacle);
    Frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(obstacle.GetComponent<BoxCollider>()->IsEnabled());
}

TEST_F(TriggerTest, OnlyActiveEnabledComponentsHearOfAContact) {
    SceneObject& runner = Box("Runner", {0, 0, 0}, {1, 2, 1}, true);
    Record(runner);
    // The middle one of three is off. Two entries show that it is passed over without keeping the
    // one after it from being told.
    Record(runner).SetEnabled(false);
    Record(runner);
    Box("Obstacle", {0, 0, 0}, {1, 1, 1});
    Frames(2);
    EXPECT_EQ(journal, (Journal{"Runner <- Obstacle", "Runner <- Obstacle"}));
}

TEST_F(TriggerTest, ResizingTheSlidingBoxChangesWhatItMeetsAndRestoresExactly) {
    // A character box of height 2 standing on the ground; a bar overhead from y 1.5 to 2.
    SceneObject& runner = engine().CreateObject("Runner");
    BoxCollider& box = runner.AddComponent<BoxCollider>(glm::vec3(1, 2, 1), glm::vec3(0, 1, 0), true);
    Record(runner);
    SceneObject& bar = Box("Bar", {0, 1.75f, 5}, {3, 0.5f, 0.5f}, false, 9);
    (void)bar;

    // Slide: height halved, centre lowered so the box keeps its bottom.
    glm::vec3 size = box.Size() * glm::vec3(1, 0.5f, 1);
    box.SetSize(size);
    // size.y is already the halved height of 1, so the centre drops from 1 to 0.5 and the box
    // spans y 0 to 1.
    box.SetCenter(box.Center() - glm::vec3(0, size.y / 2, 0));
    EXPECT_FALSE(world.CheckSphere({0, 1.2f, 0}, 0.1f, PhysicsWorld::k_AllLayers));
    EXPECT_TRUE(world.CheckSphere({0, 0.9f, 0}, 0.05f, PhysicsWorld::k_AllLayers));
    // The bar's underside at y = 1.5 is 0.5 above the lowered box, so standing beneath it is no
    // contact.
    runner.GetTransform().SetPosition({0, 0, 5});
    Frames(3);
    EXPECT_TRUE(journal.empty());

    // Stand up again under the bar: it is met.
    box.SetCenter(box.Center() + glm::vec3(0, box.Size().y / 2, 0));
    box.SetSize(box.Size() * glm::vec3(1, 2, 1));
    // Compared exactly, since halving and doubling these values loses nothing in floating point.
    EXPECT_EQ(box.Size(), glm::vec3(1, 2, 1));
    EXPECT_EQ(box.Center(), glm::vec3(0, 1, 0));
    Frames(2);
    EXPECT_EQ(journal, (Journal{"Runner <- Bar"}));
}

} // namespace
