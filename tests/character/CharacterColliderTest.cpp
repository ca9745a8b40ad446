/*
 * Puts coins, power-ups and obstacles on or near the character, runs frames, and checks what the
 * collider made of the contact: the controller's counts, the track's movement, the sounds, the
 * animator and the blinking shader value. Most tests use a standing run, so that an object placed
 * at the character touches it on the next frame. Frames last a thirtieth of a second unless a test
 * runs its own.
 */
#include "character/Character.h"
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShaderGlobals.h"
#include "support/RunTest.h"
#include "support/TestConsumable.h"
#include "track/Coin.h"
#include "track/Pooler.h"
#include "track/SimpleBarricade.h"
#include "track/ThemeData.h"
#include "track/TrackManager.h"

using namespace platform;

namespace {

// The type is all these tests need of a power-up, and a pickup with this component is told from
// one without it.
class Boost final : public testing_support::TestConsumable {
    PLATFORM_COMPONENT(Boost)
public:
    ConsumableType GetConsumableType() override { return ConsumableType::SCORE_MULTIPLAYER; }
};

class CharacterColliderTest : public testing_support::RunTest {
protected:
    // A run standing still after its countdown, so that objects put at the character stay there.
    void StandingRun() {
        // The ten running frames also give the run a distance above zero, which the death record
        // is checked for.
        BeginRun();
        Frames(10);
        track->StopMove();
        Frames(1);
    }
    // Half a unit up, so that a box one unit high centred here reaches from the character's own
    // height to one unit above it.
    glm::vec3 Body() const { return collider->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f); }
    // A barricade copy at the character, with a knock-over animation on a child.
    SceneObject& Barricade() {
        // The model is the first child, which is where the tests look for the animation with
        // Child(0).
        SceneObject& object = MakeBlocker(Body(), glm::vec3(1.0f));
        object.AddComponent<SimpleBarricade>();
        engine().CreateObject("Model", object).AddComponent<SimpleAnimation>();
        return object;
    }
    SceneObject& PoolCoin() {
        SceneObject* coin = Coin::coinPool->Get(Body(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return *coin;
    }
    Animator& CharacterAnimator() { return *controller->character->animator; }
};

TEST_F(CharacterColliderTest, ASlideKeepsTheBoxBottomAndItsEndRestoresTheBoxExactly) {
    struct Case {
        glm::vec3 center;
        glm::vec3 size;
    };
    // In the first case the box is 1 high around 0.5, so its bottom is at 0. Sliding makes it 0.5
    // high, and the centre has to drop to 0.25 to keep that bottom.
    const Case cases[] = {{{0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.5f}},
                          {{0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}},
                          {{0.25f, 0.75f, -0.5f}, {0.6f, 1.5f, 0.4f}},
                          // Here halving, lowering and raising back would round the centre off.
                          {{0.0f, 0.1f, 0.0f}, {0.7f, 1.3f, 0.7f}}};
    StandingRun();
    BoxCollider& box = *collider->collider();
    for (const Case& c : cases) {
        box.SetCenter(c.center);
        box.SetSize(c.size);
        collider->Slide(true);
        EXPECT_EQ(box.Size(), c.size * glm::vec3(1.0f, 0.5f, 1.0f));
        EXPECT_FLOAT_EQ(box.Center().y - box.Size().y * 0.5f, c.center.y - c.size.y * 0.5f);
        collider->Slide(false);
        // Exact comparison on purpose: it holds when the old values are kept and put back, while
        // undoing the arithmetic could leave a rounding error.
        EXPECT_EQ(box.Center(), c.center);
        EXPECT_EQ(box.Size(), c.size);
    }
}

TEST_F(CharacterColliderTest, CoinsArePooledPremiumDestroyedAndBothCountEvenWhileInvincible) {
    StandingRun();
    for (bool invincible : {false, true}) {
        if (invincible) collider->SetInvincible(2.0f);
        // Read anew in each pass, since the second pass goes on with the counts of the first.
        int coins = controller->coins();
        SceneObject& coin = PoolCoin();
        Frames(1);
        EXPECT_EQ(controller->coins(), coins + 1) << invincible;
        EXPECT_FALSE(coin.IsActiveSelf());
        EXPECT_EQ(coin.Parent(), nullptr);
        EXPECT_FALSE(coin.IsDestroyPending());
        // Getting the same object back shows that it was returned to the pool and not merely
        // switched off.
        EXPECT_EQ(Coin::coinPool->Get(), &coin) << "the collected coin is the next one handed out";
        // The check above took the coin out of the pool again, so it has to be given back before
        // the next pass draws one.
        Coin::coinPool->Free(coin);

        int premium = controller->premium();
        SceneObject& bucks = engine().Copy(*premiumTemplate, Body(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The reference turns empty when its object is destroyed, which is how a premium coin's
        // end differs from that of a pooled one.
        Ref<SceneObject> kept(bucks);
        Frames(1);
        EXPECT_EQ(controller->premium(), premium + 1);
        EXPECT_FALSE(kept);
    }
    EXPECT_EQ(Played("coin"), 2);
    EXPECT_EQ(Played("premium"), 2);
}

TEST_F(CharacterColliderTest, TheMagnetPullsItsCoinsAndLetsGoOfOneItCollects) {
    StandingRun();
    SceneObject& far = *Coin::coinPool->Get(Body() + glm::vec3(2.0f, 0.0f, 3.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Entered by hand, so the pull is tested without a magnet power-up.
    collider->magnetCoins.emplace_back(far);
    float before = glm::distance(far.GetTransform().Position(), collider->GetTransform().Position());
    Frames(1);
    // Ten units a second over one frame of a thirtieth bring the coin a third of a unit nearer.
    EXPECT_NEAR(before - glm::distance(far.GetTransform().Position(), collider->GetTransform().Position()),
                10.0f / 30.0f, 1e-4f);
    // The coin starts about 3.6 units away, so at a third of a unit a frame it arrives after some
    // eleven frames. Collecting it must also take it off the list, or the list would go on holding
    // a coin that is back in the pool.
    ASSERT_TRUE(RunUntil([&] { return collider->magnetCoins.empty(); }, 30));
    EXPECT_FALSE(far.IsActiveSelf());
    EXPECT_EQ(controller->coins(), 1);
}

TEST_F(CharacterColliderTest, WhileInvincibleAnObstacleIsNeitherDisabledNorImpactedNorPaidFor) {
    enum Way { AfterAHit, Explicit, Cheat };
    for (Way way : {AfterAHit, Explicit, Cheat}) {
        StandingRun();
        // Three separate switches are tried: a timed one, a flag without a time, and the
        // controller's cheat.
        if (way == AfterAHit) collider->SetInvincible(2.0f);
        if (way == Explicit) collider->SetInvincibleExplicit(true);
        if (way == Cheat) controller->CheatInvincible(true);
        int lives = controller->currentLife();
        SceneObject& barricade = Barricade();
        Frames(1);
        EXPECT_EQ(controller->currentLife(), lives) << way;
        EXPECT_TRUE(barricade.GetComponent<BoxCollider>()->IsEnabled()) << way;
        EXPECT_FALSE(barricade.Child(0).GetComponent<SimpleAnimation>()->IsPlaying()) << way;
        track->End();
        Frames(1);
        controller->CheatInvincible(false);
    }
}

TEST_F(CharacterColliderTest, AHitStopsTheTrackCostsALifeAndGivesTwoSecondsOfBlinking) {
    BeginRun();
    int lives = controller->currentLife();
    // The box is one unit deep and centred 0.6 ahead, so its near face is 0.1 ahead of the
    // character's position. The run has to be moving here, because stopping it is part of what is
    // tested.
    SceneObject& barricade = MakeBlocker(collider->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.6f), glm::vec3(1.0f));
    barricade.AddComponent<SimpleBarricade>();
    engine().CreateObject("Model", barricade).AddComponent<SimpleAnimation>();
    ASSERT_TRUE(RunUntil([&] { return !track->isMoving(); }, 10));
    EXPECT_EQ(controller->currentLife(), lives - 1);
    EXPECT_FALSE(barricade.GetComponent<BoxCollider>()->IsEnabled());
    EXPECT_TRUE(barricade.Child(0).GetComponent<SimpleAnimation>()->IsPlaying());
    EXPECT_TRUE(CharacterAnimator().GetBool("Hit"));
    EXPECT_FALSE(CharacterAnimator().GetBool("Moving"));
    EXPECT_EQ(Played("hit"), 1);
    EXPECT_EQ(Played("death"), 0);

    // Blinking: 1 and 0 while it lasts, 0 after; another obstacle meanwhile costs nothing.
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("_BlinkingValue"), 1.0f);
    Barricade();
    Frames(1);
    EXPECT_EQ(controller->currentLife(), lives - 1);
    bool sawZero = false;
    // With the frame before the loop this makes 51 frames, or 1.7 seconds, still inside the two
    // seconds of blinking.
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
        sawZero |= ShaderGlobals::GetGlobalFloat("_BlinkingValue") == 0.0f;
    }
    EXPECT_TRUE(sawZero);
    // These bring the total to 63 frames, or 2.1 seconds, so the blinking is over and the next
    // obstacle counts again.
    Frames(12);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("_BlinkingValue"), 0.0f);
    Barricade();
    Frames(1);
    EXPECT_EQ(controller->currentLife(), lives - 2);
}

TEST_F(CharacterColliderTest, TheBlinkFlipsOnceMoreThanATenthOfASecondHasPassed) {
    StandingRun();
    collider->SetInvincible(1.0f);
    std::vector<int> flips;
    float last = ShaderGlobals::GetGlobalFloat("_BlinkingValue");
    int since = 0;
    for (int frame = 0; frame < 50; ++frame) {
        // Finer frames than usual, so that a tenth of a second is six of them.
        engine().RunFrame(1.0f / 60.0f);
        ++since;
        float now = ShaderGlobals::GetGlobalFloat("_BlinkingValue");
        if (now != last) {
            flips.push_back(since);
            since = 0;
            last = now;
        }
    }
    // Fifty frames are 0.83 seconds, less than the invincible second, so the flips counted here
    // all belong to the blinking and not to its end.
    ASSERT_GE(flips.size(), 5u);
    for (size_t i = 0; i + 1 < flips.size(); ++i) {
        // Six frames add up to about 0.1, and rounding decides whether the sum is already more
        // than that. If it is not, the flip comes on the seventh.
        EXPECT_GE(flips[i], 6) << i;
        EXPECT_LE(flips[i], 7) << i;
    }
    Frames(20);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("_BlinkingValue"), 0.0f);
}

TEST_F(CharacterColliderTest, TheLastLifesHitFillsTheDeathRecordAndStartsNoInvincibility) {
    StandingRun();
    controller->coins(12);
    controller->premium(3);
    // One life left, so the next hit takes the path of a death and not that of an ordinary hit.
    controller->currentLife(1);
    Barricade();
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 0);
    EXPECT_EQ(Played("death"), 1);
    EXPECT_EQ(Played("hit"), 0);
    DeathEvent death = collider->deathData();
    EXPECT_EQ(death.character, "Tiny Cat");
    // The type is the name of the obstacle's component class.
    EXPECT_EQ(death.obstacleType, "SimpleBarricade");
    EXPECT_EQ(death.themeUsed, "Day Mode");
    EXPECT_EQ(death.coins, 12);
    EXPECT_EQ(death.premium, 3);
    // The track stands, so its score and distance are still those of the moment of the hit and can
    // be compared exactly.
    EXPECT_EQ(death.score, track->score());
    EXPECT_EQ(death.worldDistance, track->worldDistance());
    EXPECT_GT(death.worldDistance, 0.0f);
    Barricade();
    Frames(1);
    // No invincibility began, so the second obstacle costs a life too, and the count goes below
    // zero.
    EXPECT_EQ(controller->currentLife(), -1);
}

TEST_F(CharacterColliderTest, AnObstacleWithoutItsComponentIsDestroyedAndStillCostsALife) {
    StandingRun();
    int lives = controller->currentLife();
    // No obstacle component is added. The reference then tells destruction from the mere disabling
    // that a barricade gets.
    Ref<SceneObject> plain(MakeBlocker(Body(), glm::vec3(1.0f)));
    Frames(1);
    EXPECT_EQ(controller->currentLife(), lives - 1);
    EXPECT_FALSE(plain);
}

TEST_F(CharacterColliderTest, APowerUpOnTheTrackGoesToTheControllerAndOtherThingsAreIgnored) {
    StandingRun();
    // A power-up, a power-up-layer object without one, and a power-up on a layer nobody reads.
    const std::pair<int, bool> pickups[] = {{10, true}, {10, false}, {3, true}};
    for (auto [layer, isPowerup] : pickups) {
        SceneObject& object = engine().CreateObject("Pickup");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(Body());
        // The last argument makes the sphere a trigger, and all three lie on the character at
        // once.
        object.AddComponent<SphereCollider>(0.3f, glm::vec3(0.0f), true);
        if (isPowerup) object.AddComponent<Boost>();
    }
    Frames(1);
    ASSERT_EQ(controller->consumables().size(), 1u);
    EXPECT_EQ(controller->consumables()[0]->Owner().Parent(), &controller->Owner());
    // The object without a power-up must not pass for an obstacle either.
    EXPECT_EQ(controller->currentLife(), controller->maxLife);
    EXPECT_EQ(controller->coins(), 0);
}

} // namespace
