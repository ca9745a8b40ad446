/*
 * Runs tweens on a test engine frame by frame and checks the values they report, when they
 * complete and what ends them early. Record starts a tween on the shared owner whose callbacks
 * append to values and count completions, so a test starts a tween, steps frames and then reads
 * those two members. Further cases cover a destroyed owner, stopped game time, cancelling, and
 * completions that start more tweens. The last fixture leaves the tween system out to see how a
 * start fails without it.
 */
#include "core/SceneObject.h"
#include "tween/TweenSystem.h"
#include "support/EngineTest.h"

#include <cmath>

namespace {

using namespace platform;

class TweenSystemTest : public testing_support::EngineTest {
protected:
    // The engine takes ownership of the system and the fixture keeps a reference. Members
    // initialise in declaration order, so the system is in place before the owner exists.
    TweenSystemTest() : tweens(engine().AddSystem(std::make_unique<TweenSystem>())), owner(engine().CreateObject("Owner")) {}

    // Starts a tween that records its values and its completions.
    TweenHandle Record(float from, float to, float seconds, Ease ease, TweenOptions options = {}) {
        return tweens.Tween(owner, from, to, seconds, ease, [this](float value) { values.push_back(value); },
                            [this] { ++completions; }, options);
    }

    TweenSystem& tweens;
    SceneObject& owner;
    std::vector<float> values;
    int completions = 0;
};

TEST_F(TweenSystemTest, ValuesFollowTheEaseAndEndOnTheEndValue) {
    // 30 frames a second: a 0.1 s tween takes three frames.
    Record(10.0f, 20.0f, 0.1f, Ease::Linear);
    Frames(2);
    // Progress is 1/3 and then 2/3, so the first value is 10 + 10/3 = 13.3333. The assert ends the
    // test before a vector that is too short could be indexed.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 13.3333f, 1e-3f);
    EXPECT_NEAR(values[1], 16.6667f, 1e-3f);
    EXPECT_EQ(completions, 0);
    Frames(5);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[2], 20.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenSystemTest, ExponentialOutFollowsItsFormulaAndRestsOnOne) {
    Record(0.0f, 1.0f, 1.0f, Ease::ExponentialOut);
    Frames(31);
    ASSERT_EQ(values.size(), 30u);
    // The last value is left out because the formula gives 1 - 2^-10 = 0.99902 at p = 1, while the
    // tween has to end on 1 itself. values[0] is reported after one frame, hence i + 1.
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        float p = static_cast<float>(i + 1) / 30.0f;
        EXPECT_NEAR(values[i], 1.0f - std::exp2(-10.0f * p), 1e-4f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease ease : {Ease::Linear, Ease::ExponentialOut, Ease::ExponentialIn, Ease::QuadraticOut, Ease::QuadraticIn,
                      Ease::QuadraticInOut}) {
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
        // Progress past the end is held at 1.
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f) << EaseName(ease);
        float middle = Evaluate(ease, 0.5f);
        EXPECT_GT(middle, 0.0f) << EaseName(ease);
        EXPECT_LT(middle, 1.0f) << EaseName(ease);
    }
}

TEST_F(TweenSystemTest, DestroyingTheOwnerEndsTheTweenWithoutCompletion) {
    Record(0.0f, 1.0f, 1.0f, Ease::Linear);
    Frames(3);
    size_t seen = values.size();
    engine().Destroy(owner);
    // Two seconds, twice the tween's length, so a tween that outlived its owner would have
    // completed by now.
    Frames(60);
    EXPECT_EQ(values.size(), seen + 1);  // the frame of the Destroy still updates: the owner is there until its end
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenSystemTest, GameTimeTweensWaitWhileTimeStandsStillUnlessUnscaled) {
    Record(0.0f, 1.0f, 0.2f, Ease::Linear);
    float unscaled = 0.0f;
    tweens.Tween(owner, 0.0f, 1.0f, 0.2f, Ease::Linear, [&](float value) { unscaled = value; }, nullptr, {.unscaledTime = true});
    engine().SetTimeScale(0.0f);
    Frames(12);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    // back() needs a value to be there: a tween in stopped time still reports its start value.
    EXPECT_FLOAT_EQ(values.back(), 0.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.RunningCount(), 1u);
    engine().SetTimeScale(1.0f);
    Frames(12);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, CancelledTweensDoNotCompleteAndCallbacksMayStartTweens) {
    TweenHandle first = Record(0.0f, 1.0f, 0.5f, Ease::Linear);
    Frames(2);
    EXPECT_TRUE(tweens.IsRunning(first));
    tweens.Cancel(first);
    EXPECT_FALSE(tweens.IsRunning(first));
    Frames(30);
    EXPECT_EQ(completions, 0);

    // A chain: each completion starts the next tween, as a fade-in followed by a fade-out does. A
    // tween started during the tween step waits for the next frame, so the chain moves one a frame.
    int chained = 0;
    // The lambda names itself, so it captures next by reference, and next and chained must outlive
    // the chain. A zero-second tween completes on its first update; the third completion finds
    // chained at 3 and starts nothing.
    std::function<void()> next = [&] {
        if (++chained < 3) tweens.Tween(owner, 0.0f, 1.0f, 0.0f, Ease::Linear, nullptr, next);
    };
    tweens.Tween(owner, 0.0f, 1.0f, 0.0f, Ease::Linear, nullptr, next);
    Frames(1);
    EXPECT_EQ(chained, 1);
    Frames(1);
    EXPECT_EQ(chained, 2);
    Frames(10);
    EXPECT_EQ(chained, 3);
}

struct Holder final : Component {
    PLATFORM_COMPONENT(Holder)
};

TEST_F(TweenSystemTest, StartFindsTheSystemOfTheOwnersEngine) {
    Holder& holder = owner.AddComponent<Holder>();
    float last = -1.0f;
    EXPECT_TRUE(TweenSystem::Start(holder, 0.0f, 2.0f, 0.0f, Ease::Linear, [&](float value) { last = value; }));
    Frames(2);
    EXPECT_FLOAT_EQ(last, 2.0f);
}

class TweenWithoutSystemTest : public testing_support::EngineTest {};

TEST_F(TweenWithoutSystemTest, StartWithoutATweenSystemIsAnErrorThatRunsNothing) {
    Holder& holder = engine().CreateObject("Owner").AddComponent<Holder>();
    // The callback fails the test if it ever runs. The 40 frames below outlast the 30 that a
    // one-second tween would take.
    EXPECT_FALSE(TweenSystem::Start(holder, 0.0f, 1.0f, 1.0f, Ease::Linear, [](float) { FAIL(); }));
    EXPECT_TRUE(log().Contains("no tween system", LogLevel::Error));
    Frames(40);
}

} // namespace
