/*
 * Drives the character through its controller, partly with synthetic fingers in the input system
 * and partly by direct calls, and checks lanes, jumps, slides, the shadow and the handling of
 * power-ups. A gesture needs a frame with the finger down and another with it moved, and its
 * effect is read after the second. Jumps and slides are measured in distance run, not in time, so
 * these tests compare world distances before and after. The power-ups used here write their starts
 * and ends into a journal shared by the test, which shows order and omissions.
 */
#include "character/Character.h"
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/RunTest.h"
#include "support/TestConsumable.h"
#include "track/TrackManager.h"

#include <algorithm>

using namespace platform;

namespace {

// Power-ups that write what happens to them into the test's journal.
template <int Kind>
class Recorded final : public testing_support::TestConsumable {
    PLATFORM_COMPONENT(Recorded)
public:
    // Belongs to the test, and must be set before the power-up starts or ends, since both write
    // through it without a check.
    std::vector<std::string>* journal = nullptr;
    bool usable = true;
    ConsumableType GetConsumableType() override { return static_cast<ConsumableType>(Kind); }
    bool CanBeUsed(CharacterInputController&) override { return usable; }
    void Started(CharacterInputController& c) override {
        // The base class goes first, so a journal line means that the start has been carried out.
        Consumable::Started(c);
        journal->push_back("started " + Owner().Name());
    }
    void Ended(CharacterInputController& c) override {
        Consumable::Ended(c);
        journal->push_back("ended " + Owner().Name());
    }
};
using Magnet = Recorded<1>;
using Shield = Recorded<3>;

class CharacterInputControllerTest : public testing_support::RunTest {
protected:
    // The base class has already set up the engine and the track. With the track invincible,
    // obstacles met on the way cannot end a run in the middle of a measurement.
    CharacterInputControllerTest() : input(*engine().FindSystem<InputSystem>()) { track->invincible = true; }

    // One finger down at `from`, then moved by `delta` on the next frame; the finger stays down.
    void Drag(glm::vec2 from, glm::vec2 delta, int finger = 0) {
        // The frame between the two calls lets the controller see where the touch began, as the
        // swipe is measured from there.
        input.TouchDown(finger, from);
        Frames(1);
        input.TouchMove(finger, from + delta);
        Frames(1);
    }
    void Lift(glm::vec2 at, int finger = 0) {
        // Frames after the lift leave the old touch behind before the same finger comes down
        // again.
        input.TouchUp(finger, at);
        Frames(2);
    }
    // Back to the middle lane on the ground.
    void Settle() {
        // To be called on a moving track: lane changes are refused while it stands, and the loops
        // below would then never end. A failed assertion here leaves this helper but not the test
        // that called it.
        ASSERT_TRUE(RunUntil([&] { return !controller->isJumping() && !controller->isSliding(); }, 300));
        while (controller->currentLane() < 1) controller->ChangeLane(1);
        while (controller->currentLane() > 1) controller->ChangeLane(-1);
    }
    template <class T>
    T& Powerup(const std::string& name) {
        T& made = engine().CreateObject(name).AddComponent<T>();
        // Set before the power-up is used, because its start already writes to the journal.
        made.journal = &journal;
        made.duration = 5.0f;
        return made;
    }
    Animator& CharacterAnimator() { return *controller->character->animator; }

    InputSystem& input;
};

TEST_F(CharacterInputControllerTest, SwipesByLengthOverTheScreenWidthAndTheirSteeperAxis) {
    enum Action { None, Jump, Slide, Left, Right };
    struct Case {
        const char* name;
        glm::vec2 delta;  // pixels; the screen is 1280 wide
        Action action;
    };
    // The threshold is a hundredth of the width, 12.8 of 1280 pixels, and has to be exceeded: 12.8
    // does nothing, 13 does. The width is the measure for upward swipes too. Where both parts are
    // equal the sideways one wins, so 20 by 20 changes lanes and 19 by 20 jumps.
    const Case cases[] = {
        {"exactly the threshold sideways", {12.8f, 0.0f}, None},
        {"exactly the threshold upward", {0.0f, 12.8f}, None},
        {"upward, long for the height but not for the width", {0.0f, 10.0f}, None},
        {"just above the threshold sideways", {13.0f, 0.0f}, Right},
        {"left", {-13.0f, 0.0f}, Left},
        {"up", {0.0f, 13.0f}, Jump},
        {"down", {0.0f, -13.0f}, Slide},
        {"a perfect diagonal up and right", {20.0f, 20.0f}, Right},
        {"a perfect diagonal up and left", {-20.0f, 20.0f}, Left},
        {"a perfect diagonal down and right", {20.0f, -20.0f}, Right},
        {"a little steeper than the diagonal", {19.0f, 20.0f}, Jump},
        {"mostly down", {5.0f, -20.0f}, Slide},
    };
    BeginRun();
    for (const Case& c : cases) {
        // Each case has to start on the ground in lane 1, because the action is recognised by how
        // the state differs from that.
        Settle();
        Drag({0.0f, 0.0f}, c.delta);
        // Seen while the finger is still down.
        Action seen = controller->isJumping()          ? Jump
                      : controller->isSliding()        ? Slide
                      : controller->currentLane() == 0 ? Left
                      : controller->currentLane() == 2 ? Right
                                                       : None;
        EXPECT_EQ(seen, c.action) << c.name;
        Lift(c.delta);
    }
}

TEST_F(CharacterInputControllerTest, OneTouchMakesOneActionAndTwoFingersNone) {
    BeginRun();
    // Starting at the left edge leaves room for two steps to the right, so a second swipe by the
    // same touch would show as lane 2. From the middle, the edge would hide it.
    controller->ChangeLane(-1);
    Drag({100.0f, 100.0f}, {30.0f, 0.0f});
    EXPECT_EQ(controller->currentLane(), 1);
    input.TouchMove(0, {300.0f, 100.0f});
    Frames(1);
    EXPECT_EQ(controller->currentLane(), 1) << "the same touch swiped twice";
    Lift({300.0f, 100.0f});

    // Both fingers come down in the same frame and then move far enough for a swipe each, yet the
    // lane must stay.
    input.TouchDown(0, {100.0f, 100.0f});
    input.TouchDown(1, {600.0f, 100.0f});
    Frames(1);
    input.TouchMove(0, {200.0f, 100.0f});
    input.TouchMove(1, {700.0f, 100.0f});
    Frames(1);
    EXPECT_EQ(controller->currentLane(), 1);
    // The finger left alone did not start a swipe while the other was down.
    input.TouchUp(1, {700.0f, 100.0f});
    Frames(2);
    // Another 200 pixels by the remaining finger, far over the threshold. A swipe has to begin
    // with a new touch, so this one does nothing.
    input.TouchMove(0, {400.0f, 100.0f});
    Frames(1);
    EXPECT_EQ(controller->currentLane(), 1);
}

TEST_F(CharacterInputControllerTest, LaneChangesStopAtTheEdgesAndWhileTheTrackStands) {
    // The run is begun without waiting for the countdown, as the first check needs a track that
    // does not move yet.
    track->Begin();
    Frames(1);
    controller->ChangeLane(1);
    EXPECT_EQ(controller->currentLane(), 1) << "during the countdown";
    ASSERT_TRUE(RunUntil([&] { return track->isMoving(); }));
    struct Case {
        int from;
        int direction;
        int to;
    };
    // The lanes are 0 to 2, and a step beyond either edge is dropped. Placing the character with
    // ChangeLane works here because the track is moving by now.
    for (Case c : {Case{0, -1, 0}, Case{2, 1, 2}, Case{1, -1, 0}, Case{1, 1, 2}}) {
        while (controller->currentLane() != c.from) controller->ChangeLane(c.from > controller->currentLane() ? 1 : -1);
        controller->ChangeLane(c.direction);
        EXPECT_EQ(controller->currentLane(), c.to) << c.from << " by " << c.direction;
    }
    // One lane over at laneChangeSpeed: there after laneOffset / laneChangeSpeed seconds.
    controller->ChangeLane(-1);
    // The last case ended in lane 2, so this step leads to the middle, and the frames let it
    // arrive before the slow change is timed.
    Frames(10);
    ASSERT_FLOAT_EQ(collider->GetTransform().LocalPosition().x, 0.0f);
    controller->laneChangeSpeed = 1.0f;
    controller->ChangeLane(-1);
    // At a speed of 1 the change lasts as many seconds as the lane offset has units. The checks
    // after 29 and 31 frames enclose one second, or 30 frames, without depending on how the last
    // frame rounds.
    Frames(29);
    EXPECT_GT(collider->GetTransform().LocalPosition().x, -track->laneOffset);
    Frames(2);
    EXPECT_FLOAT_EQ(collider->GetTransform().LocalPosition().x, -track->laneOffset);
}

TEST_F(CharacterInputControllerTest, AJumpCoversItsLengthAtMinimumSpeedAndTwiceAtMaximum) {
    for (bool fastest : {false, true}) {
        BeginRun();
        if (fastest) {
            float minimum = track->minSpeed;
            // The track starts at its minimum speed, so raising that for a moment starts it at the
            // maximum. The real minimum has to be back before the jump, since the speed ratio is
            // measured against it and makes the jump longer: 1 plus a ratio of 1 gives twice the
            // length.
            track->minSpeed = track->maxSpeed;
            track->StartMove(true);
            track->minSpeed = minimum;
        }
        // Sounds are counted over the whole test, so the second pass compares with the count it
        // finds.
        int jumps = Played("jump");
        controller->Jump();
        EXPECT_TRUE(CharacterAnimator().GetBool("Jumping"));
        EXPECT_EQ(Played("jump"), jumps + 1);
        float start = track->worldDistance();
        float highest = 0.0f;
        // The condition is asked as the frames pass, so it also serves to sample the height along
        // the jump.
        ASSERT_TRUE(RunUntil([&] {
            highest = std::max(highest, collider->GetTransform().LocalPosition().y);
            return !controller->isJumping();
        }));
        // Minimum speed has grown by a few hundredths meanwhile; the end shows on the frame past it.
        float expected = controller->jumpLength * (fastest ? 2.0f : 1.0f + track->speedRatio());
        // The overshoot can be at most what one frame covers. At a speed of 5 that is about 0.17
        // units.
        float frameRun = track->speed() / 30.0f;
        EXPECT_GE(track->worldDistance() - start, expected) << (fastest ? "fastest" : "slowest");
        EXPECT_LT(track->worldDistance() - start, expected + frameRun) << (fastest ? "fastest" : "slowest");
        EXPECT_FALSE(CharacterAnimator().GetBool("Jumping"));
        // The height is sampled once a frame and can miss the exact peak, hence the lower bound of
        // four fifths.
        EXPECT_GT(highest, 0.8f * controller->jumpHeight);
        EXPECT_LE(highest, controller->jumpHeight);
        track->StopMove();
        track->End();
        Frames(1);
    }
}

TEST_F(CharacterInputControllerTest, AJumpDuringTheCountdownEndsOnItsFirstFrame) {
    track->Begin();
    Frames(1);
    // Unlike a lane change, a jump is accepted while the track stands, with its sound and state.
    controller->Jump();
    EXPECT_TRUE(controller->isJumping());
    EXPECT_EQ(Played("jump"), 1);
    Frames(1);
    EXPECT_FALSE(controller->isJumping());
    EXPECT_FALSE(CharacterAnimator().GetBool("Jumping"));
    EXPECT_EQ(collider->GetTransform().LocalPosition().y, 0.0f);
}

// Before a fresh run sets off the track stands at speed 0, where the speed ratio would make the move 0
// long and its animation speed 0/0. A move begun then plays as one begun at minimum speed, and a slide
// begun then lasts its length once the run sets off.
TEST_F(CharacterInputControllerTest, MovesBegunInTheCountdownHaveTheAnimationSpeedOfMinimumSpeed) {
    track->Begin();
    Frames(1);
    // These two make sure that the countdown is still on and the speed is 0, without which the
    // test would not reach the case it is about.
    ASSERT_GT(track->timeToStart(), 0.0f);
    ASSERT_EQ(track->speed(), 0.0f);
    Animator& animator = CharacterAnimator();
    // Track speed over move length, as at minimum speed: 5 / 2.
    controller->Jump();
    // That makes 1.5 for the jump. The slide below sets the same animator value, to 0.9 times 2.5,
    // or 2.25.
    EXPECT_FLOAT_EQ(animator.GetFloat("JumpSpeed"), 0.6f * 2.5f);
    // One frame ends the jump, as it does in any countdown. Without it the slide would be refused,
    // since the character would still be in the air.
    Frames(1);
    controller->Slide();
    EXPECT_FLOAT_EQ(animator.GetFloat("JumpSpeed"), 0.9f * 2.5f);

    ASSERT_TRUE(RunUntil([&] { return track->isMoving(); }));
    EXPECT_TRUE(controller->isSliding());
    // The distance is taken when the track sets off, so the slide's whole length must still lie
    // ahead.
    float start = track->worldDistance();
    ASSERT_TRUE(RunUntil([&] { return !controller->isSliding(); }));
    EXPECT_NEAR(track->worldDistance() - start, controller->slideLength * (1.0f + track->speedRatio()), track->speed() / 30.0f);
}

TEST_F(CharacterInputControllerTest, AJumpEndsASlideAndASlideWaitsForTheGround) {
    BeginRun();
    BoxCollider& box = *collider->collider();
    // A copy, because the slide changes the box itself.
    glm::vec3 size = box.Size();
    controller->Slide();
    EXPECT_TRUE(controller->isSliding());
    EXPECT_TRUE(CharacterAnimator().GetBool("Sliding"));
    EXPECT_EQ(box.Size().y, size.y * 0.5f);
    EXPECT_EQ(Played("slide"), 1);
    controller->Jump();
    EXPECT_FALSE(controller->isSliding());
    EXPECT_TRUE(controller->isJumping());
    // The jump must give the full box back at once, or the character would fly with the half
    // height of a slide.
    EXPECT_EQ(box.Size(), size);
    controller->Slide();
    EXPECT_FALSE(controller->isSliding());
    // The refused slide leaves no trace: no state and no second sound.
    EXPECT_EQ(Played("slide"), 1);

    ASSERT_TRUE(RunUntil([&] { return !controller->isJumping(); }));
    controller->Slide();
    float start = track->worldDistance();
    ASSERT_TRUE(RunUntil([&] { return !controller->isSliding(); }));
    EXPECT_NEAR(track->worldDistance() - start, controller->slideLength * (1.0f + track->speedRatio()),
                track->speed() / 30.0f);
    EXPECT_EQ(box.Size(), size);
    EXPECT_FALSE(CharacterAnimator().GetBool("Sliding"));
}

TEST_F(CharacterInputControllerTest, TheShadowLiesOnTheObstacleBelowOrJustAboveTheGround) {
    BeginRun();
    // A standing track keeps the character, and with it the place of the shadow, where it was
    // measured.
    track->StopMove();
    Frames(1);
    glm::vec3 body = collider->GetTransform().Position();
    EXPECT_EQ(shadow->GetTransform().Position(), glm::vec3(body.x, 0.01f, body.z));
    MakeBlocker(body, glm::vec3(2.0f, 1.0f, 2.0f));  // its top at half a unit
    Frames(1);
    // The top of the box at 0.5 plus the same 0.01 that keeps the shadow off the ground.
    EXPECT_NEAR(shadow->GetTransform().Position().y, 0.51f, 1e-5f);
}

TEST_F(CharacterInputControllerTest, APowerUpOfAKindAlreadyRunningRefreshesIt) {
    BeginRun();
    Magnet& first = Powerup<Magnet>("Magnet 1");
    Shield& shield = Powerup<Shield>("Shield");
    controller->UseConsumable(first);
    controller->UseConsumable(shield);
    EXPECT_EQ(Played("powerup"), 2);
    EXPECT_EQ(first.Owner().Parent(), &controller->Owner());
    // An active power-up hangs under the controller with its object switched off, so the tests
    // tick it by hand.
    EXPECT_FALSE(first.Owner().IsActiveSelf());
    Frames(10);
    // Gives the first magnet some running time, so that the reset below has something to show.
    first.Tick(*controller);
    EXPECT_GT(first.timeActive(), 0.0f);

    Magnet& second = Powerup<Magnet>("Magnet 2");
    controller->UseConsumable(second);
    EXPECT_EQ(first.timeActive(), 0.0f);
    // The newcomer gives its time to the running one and is destroyed without having started.
    EXPECT_TRUE(second.Owner().IsDestroyPending());
    ASSERT_EQ(controller->consumables().size(), 2u);
    EXPECT_EQ(controller->consumables()[0].Get(), &first);
    EXPECT_EQ(controller->consumables()[1].Get(), &shield);
    // Lines beginning with "started" are counted: one for the first magnet and one for the shield,
    // none for the second magnet.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& line) { return line.rfind("started", 0) == 0; }),
              2);
}

TEST_F(CharacterInputControllerTest, TheReserveIsUsedOnlyWhenItCanBe) {
    BeginRun();
    Shield& reserve = Powerup<Shield>("Shield");
    reserve.usable = false;
    // The reserve is a reference to the power-up, and it has to go on pointing there when the use
    // is refused.
    controller->inventory = reserve;
    controller->UseInventory();
    EXPECT_EQ(controller->inventory.Get(), &reserve);
    EXPECT_TRUE(controller->consumables().empty());
    reserve.usable = true;
    controller->UseInventory();
    EXPECT_FALSE(controller->inventory);
    ASSERT_EQ(controller->consumables().size(), 1u);
    controller->UseInventory();  // nothing left: nothing happens
    EXPECT_EQ(controller->consumables().size(), 1u);
}

TEST_F(CharacterInputControllerTest, CleaningEndsEveryActivePowerUpInOrderAndDestroysIt) {
    BeginRun();
    Magnet& magnet = Powerup<Magnet>("Magnet");
    Shield& shield = Powerup<Shield>("Shield");
    controller->UseConsumable(magnet);
    controller->UseConsumable(shield);
    // Drops the two starts, so that what follows holds the ends alone.
    journal.clear();
    controller->CleanConsumable();
    // The ends come in the order of use, and both objects wait for destruction, so they can still
    // be asked here.
    EXPECT_EQ(journal, (std::vector<std::string>{"ended Magnet", "ended Shield"}));
    EXPECT_TRUE(magnet.Owner().IsDestroyPending());
    EXPECT_TRUE(shield.Owner().IsDestroyPending());
    EXPECT_TRUE(controller->consumables().empty());
}

TEST_F(CharacterInputControllerTest, APowerUpRunsOutAtItsDurationAndHandsTheSoundOn) {
    BeginRun();
    AudioSource& source = engine().CreateObject("Power-up sound").AddComponent<AudioSource>();
    controller->powerupSource = source;
    Magnet& magnet = Powerup<Magnet>("Magnet");
    Shield& shield = Powerup<Shield>("Shield");
    // Two different clips, so that the source shows whose sound it is playing.
    magnet.activatedSound = AudioClip::FromFloat("hum", 1, 8000, std::vector<float>(8000, 0.1f));
    shield.activatedSound = AudioClip::FromFloat("buzz", 1, 8000, std::vector<float>(8000, 0.1f));
    magnet.duration = 10.0f / 30.0f;
    controller->UseConsumable(shield);
    controller->UseConsumable(magnet);
    // The power-up used last takes over the shared source, though the shield is still running.
    EXPECT_EQ(source.Clip(), magnet.activatedSound);
    int ticks = 0;
    // A duration of ten frames can take an eleventh when the sum of frame times rounds just below
    // it. The limit of 100 keeps a power-up that never ends from hanging the test.
    while (magnet.active() && ticks < 100) {
        Frames(1);
        magnet.Tick(*controller);
        ++ticks;
    }
    EXPECT_GE(ticks, 10);
    EXPECT_LE(ticks, 11);
    // The tick makes the magnet inactive but does not end it. Ending it passes the source to the
    // shield, which is still among the controller's consumables.
    magnet.Ended(*controller);
    EXPECT_EQ(source.Clip(), shield.activatedSound);
    EXPECT_TRUE(source.IsPlaying());
}

} // namespace
