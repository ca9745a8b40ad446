/*
 * Checks what the real power-ups do to a run: the score doubler, the coin magnet, the extra life
 * and the invincibility, with their clocks and particle effects. A power-up is made, handed to the
 * controller with UseConsumable, ticked by hand and then ended, either by itself or through
 * CleanConsumable. Since Tick moves its clock and Frames moves the world, a test that needs both
 * in step has to call them in pairs.
 */
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/CoinMagnet.h"
#include "character/ExtraLife.h"
#include "character/Invincibility.h"
#include "character/Score2Multiplier.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ShaderGlobals.h"
#include "support/RunTest.h"
#include "track/Coin.h"
#include "track/Pooler.h"
#include "track/TrackManager.h"

#include <algorithm>

using namespace platform;

namespace {

// The first number is the real part, so this is the identity rotation.
const glm::quat k_NoRotation{1.0f, 0.0f, 0.0f, 0.0f};

class ConsumableTest : public testing_support::RunTest {
protected:
    ConsumableTest() {
        SceneObject& source = engine().CreateObject("Power-up Sound", controller->Owner());
        controller->powerupSource = source.AddComponent<AudioSource>();
    }
    // A run standing still after its countdown, so that what is put beside the character stays there.
    void StandingRun() {
        BeginRun();
        Frames(10);
        track->StopMove();
        Frames(1);
    }
    // The duration is set before the power-up is used, because its clock is measured against it.
    template <class Kind>
    Kind& Make(float duration, const char* name = "Power-up") {
        Kind& made = engine().CreateObject(name).AddComponent<Kind>();
        made.duration = duration;
        return made;
    }
    glm::vec3 Body() const { return collider->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f); }
    float FrameTime() { return engine().Settings().frameTime; }
};

TEST_F(ConsumableTest, APowerUpStopsOnTheTickWhoseTimeReachesItsDuration) {
    StandingRun();
    // Two equal frame times add up exactly, so the second tick lands on the duration itself.
    Score2Multiplier& doubler = Make<Score2Multiplier>(2.0f * FrameTime());
    controller->UseConsumable(doubler);
    doubler.Tick(*controller);
    EXPECT_TRUE(doubler.active());
    doubler.Tick(*controller);
    EXPECT_FLOAT_EQ(doubler.timeActive(), doubler.duration);
    // Reaching the duration is enough to stop, it need not be passed.
    EXPECT_FALSE(doubler.active());
}

TEST_F(ConsumableTest, TwoDoublersInARowDoubleTheMultiplierOnceAndTheEndTakesItBack) {
    BeginRun();
    // The multiplier is worked out as frames run, so each reading in this test comes after at
    // least one.
    Frames(2);
    int plain = track->multiplier();
    Score2Multiplier& first = Make<Score2Multiplier>(10.0f, "First");
    controller->UseConsumable(first);
    Score2Multiplier& second = Make<Score2Multiplier>(10.0f, "Second");
    controller->UseConsumable(second);
    // The second doubler refreshes the first and adds no modifier of its own. Otherwise the
    // multiplier would be four times the plain one, and ending the first would not bring it back.
    EXPECT_EQ(track->modifyMultiply.size(), 1u);
    EXPECT_EQ(controller->consumables().size(), 1u);
    Frames(1);
    EXPECT_EQ(track->multiplier(), 2 * plain);
    first.Ended(*controller);
    EXPECT_TRUE(track->modifyMultiply.empty());
    Frames(1);
    EXPECT_EQ(track->multiplier(), plain);
}

TEST_F(ConsumableTest, TheMagnetTakesAtMostTwentyCoinsATickEachOnceAndNeverPremium) {
    struct Case {
        int ordinary;  // coins in reach, left and right of the character but clear of its box
        bool premium;  // and a premium coin among them
        size_t taken;  // after the first tick
    };
    // The first two cases lie above and exactly at the limit of twenty, the others below it, where
    // the number of ordinary coins decides.
    const Case cases[] = {{25, false, 20}, {20, false, 20}, {3, true, 3}, {1, false, 1}};
    for (const Case& c : cases) {
        StandingRun();
        std::vector<Ref<SceneObject>> coins;
        for (int i = 0; i < c.ordinary; ++i) {
            float side = i % 2 == 0 ? 1.0f : -1.0f;
            // Pairs go outward by half a unit: coins 0 and 1 lie at 2 and -2, coins 2 and 3 at 2.5
            // and -2.5, and coin 24 at 8.
            glm::vec3 at = Body() + glm::vec3(side * (2.0f + 0.5f * static_cast<float>(i / 2)), 0.0f, 0.0f);
            coins.emplace_back(Coin::coinPool->Get(at, k_NoRotation));
        }
        Ref<SceneObject> premium;
        // Nearer than the ordinary coins, which start at 2, so it is within reach and must be left
        // out for what it is.
        if (c.premium) premium = engine().Copy(*premiumTemplate, Body() + glm::vec3(1.2f, 0.0f, 0.0f), k_NoRotation);
        // Out of reach along the run.
        Ref<SceneObject> ahead(Coin::coinPool->Get(Body() + glm::vec3(0.0f, 0.0f, 4.0f), k_NoRotation));

        CoinMagnet& magnet = Make<CoinMagnet>(10.0f);
        controller->UseConsumable(magnet);
        magnet.Tick(*controller);
        EXPECT_EQ(collider->magnetCoins.size(), c.taken) << c.ordinary;
        // No frame has run since the first tick, so the coins are still in place. This tick may
        // take the five left over from 25, but none of those already held.
        magnet.Tick(*controller);
        for (const Ref<SceneObject>& coin : coins) {
            EXPECT_LE(std::count(collider->magnetCoins.begin(), collider->magnetCoins.end(), coin), 1) << c.ordinary;
        }
        for (const Ref<SceneObject>& entry : collider->magnetCoins) {
            // A taken coin becomes a child of the controller, and so moves along with it.
            EXPECT_EQ(entry->Parent(), &controller->Owner());
            EXPECT_NE(entry, premium);
            EXPECT_NE(entry, ahead);
        }
        for (const Ref<SceneObject>& coin : coins) engine().Destroy(*coin);
        engine().Destroy(*ahead);
        track->End();
        // The list would otherwise carry entries for destroyed coins into the next case.
        collider->magnetCoins.clear();
        Frames(1);
    }
}

TEST_F(ConsumableTest, AnExtraLifeAddsALifeBelowThreeAndTenCoinsFromThree) {
    struct Case {
        int maxLife;
        int lives;
        int livesAfter;
        int coinsAfter;
        bool usableFromReserve;
    };
    // Two limits are at work. Reserve use depends on the maximum, so with 3 of 5 lives it is
    // allowed. The gain depends on three lives, so that same use pays ten coins and adds no life.
    const Case cases[] = {
        {3, 1, 2, 0, true},
        {3, 2, 3, 0, true},
        {3, 3, 3, 10, false},   // full health: the reserve keeps it, a pickup pays coins
        {5, 3, 3, 10, true},    // three lives are the most it gives, whatever the maximum
        {5, 4, 4, 10, true},
        {2, 2, 2, 0, false},
    };
    StandingRun();
    for (const Case& c : cases) {
        controller->maxLife = c.maxLife;
        controller->currentLife(c.lives);
        controller->coins(0);
        ExtraLife& life = Make<ExtraLife>(1.0f);
        EXPECT_EQ(life.CanBeUsed(*controller), c.usableFromReserve) << c.maxLife << " " << c.lives;
        if (c.maxLife == 2) {
            // From the reserve at full health: nothing happens and it stays there.
            controller->inventory = life;
            controller->UseInventory();
            EXPECT_EQ(controller->inventory.Get(), &life);
            EXPECT_EQ(controller->currentLife(), c.livesAfter);
            continue;
        }
        // Used directly, as a pickup is, without asking CanBeUsed first. That is why the case of 3
        // out of 3 still pays its coins.
        controller->UseConsumable(life);
        EXPECT_EQ(controller->currentLife(), c.livesAfter) << c.maxLife << " " << c.lives;
        EXPECT_EQ(controller->coins(), c.coinsAfter) << c.maxLife << " " << c.lives;
        // An extra life left running would make the next one a mere refresh, which is destroyed
        // without starting, and the next case would see no effect.
        controller->CleanConsumable();
    }
}

TEST_F(ConsumableTest, ARefreshedInvincibilityKeepsTheCharacterSafeAfterItsFirstBlinkingEnds) {
    StandingRun();
    Invincibility& shield = Make<Invincibility>(1.0f);
    // One tick for each frame keeps the power-up's clock level with the blinking, which runs on
    // frames. A power-up that has run out is not ticked again.
    auto tickFor = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (shield.active()) shield.Tick(*controller);
        }
    };
    // Returns the lives lost to a new obstacle. It takes a frame and a tick itself, which count
    // towards the times below.
    auto hitNow = [&] {
        int lives = controller->currentLife();
        MakeBlocker(Body(), glm::vec3(0.4f));
        Frames(1);
        if (shield.active()) shield.Tick(*controller);
        return lives - controller->currentLife();
    };
    controller->UseConsumable(shield);
    tickFor(15);
    // The new shield refreshes the first and is then destroyed, so the first remains the one to
    // tick and to end.
    controller->UseConsumable(Make<Invincibility>(1.0f, "Again"));
    // 1.2 s after the start: the blinking of the first second is over, the refreshed clock is not.
    tickFor(21);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetGlobalFloat("_BlinkingValue"), 0.0f);
    // The refreshed clock stands at 21 frames, or 0.7 of its second, so protection has to come
    // from the power-up and no longer from the blinking.
    EXPECT_EQ(hitNow(), 0);
    EXPECT_TRUE(shield.active());
    // Past the refreshed second: the end clears the flag and the next obstacle costs a life.
    tickFor(12);
    // Since the refresh 21, 1 and 12 frames have passed, 34 together or 1.13 seconds.
    ASSERT_FALSE(shield.active());
    shield.Ended(*controller);
    EXPECT_EQ(hitNow(), 1);
}

TEST_F(ConsumableTest, SparklesFollowTheCharacterALoopEndsWithThePowerUpABurstByItself) {
    StandingRun();
    for (bool loops : {true, false}) {
        // The effect is made in the template library and stays there. Starting the power-up puts a
        // copy under the character, found by the name it shares with the template.
        SceneObject& effectTemplate = engine().TemplateLibrary().CreateObject(loops ? "Loop" : "Burst");
        effectTemplate.GetTransform().SetPosition({0.0f, 0.7f, 0.0f});
        ParticleEffect& effect = effectTemplate.AddComponent<ParticleEffect>();
        effect.loop = loops;
        effect.duration = 0.5f;
        Score2Multiplier& doubler = Make<Score2Multiplier>(10.0f);
        doubler.activatedParticle = effect;
        controller->UseConsumable(doubler);
        SceneObject* spawned = collider->Owner().FindChild(loops ? "Loop" : "Burst");
        ASSERT_NE(spawned, nullptr) << loops;
        Ref<SceneObject> alive(spawned);
        // The copy keeps the template's position as its offset from the character.
        EXPECT_EQ(spawned->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.7f, 0.0f));
        Frames(3);
        EXPECT_TRUE(alive) << "it lasts past the frame it was made in";
        controller->CleanConsumable();
        Frames(1);
        // About 0.13 seconds have passed, so a burst of half a second is still playing.
        EXPECT_EQ(static_cast<bool>(alive), !loops) << "the end takes a loop away, and leaves a burst to finish";
        // Now 19 frames have passed, or 0.63 seconds, and the burst has outlived its duration and
        // removed itself.
        Frames(15);
        EXPECT_FALSE(alive) << loops;
    }
}

} // namespace
