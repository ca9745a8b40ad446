/*
 * Tests how a particle effect emits, ages and ends its particles, and how a ParticleRenderer on
 * the same object mirrors them. Play starts a cycle, frames of a thirtieth of a second move it on,
 * and the live particle list shows the result. An effect can stop emitting and still be playing
 * until its last particle has died.
 */
#include "animation/ParticleEffect.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "render/Material.h"
#include "render/ParticleRenderer.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

class ParticleEffectTest : public testing_support::EngineTest {
protected:
    // The numbers are chosen to be easy to follow in frames: 30 particles a second is one a frame,
    // a cycle is 15 frames and a particle lives for 9.
    ParticleEffect& MakeEffect(bool loop) {
        SceneObject& object = engine().CreateObject("Sparks");
        auto& effect = object.AddComponent<ParticleEffect>();
        effect.loop = loop;
        effect.duration = 0.5f;
        effect.lifetime = 0.3f;
        effect.emissionRate = 30.0f;
        effect.Play();
        return effect;
    }
};

TEST_F(ParticleEffectTest, ANonLoopingEffectStopsEmittingAfterItsDurationAndEndsWhenItsParticlesDie) {
    ParticleEffect& effect = MakeEffect(false);
    Frames(12);  // 0.4 s
    EXPECT_TRUE(effect.IsEmitting());
    EXPECT_GT(effect.LiveParticles().size(), 0u);
    Frames(6);  // 0.6 s: emission over, the last particles still alive
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());
    Frames(10);  // past 0.5 + 0.3 s
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.LiveParticles().size(), 0u);
}

TEST_F(ParticleEffectTest, ALoopingEffectKeepsEmittingUntilStopped) {
    ParticleEffect& effect = MakeEffect(true);
    Frames(60);  // four cycles
    EXPECT_TRUE(effect.IsEmitting());
    EXPECT_GT(effect.LiveParticles().size(), 0u);
    effect.Stop();
    EXPECT_FALSE(effect.IsEmitting());
    // Ten frames are 0.333 s, longer than the 0.3 s lifetime, so even a particle born just before
    // Stop has died.
    Frames(10);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, EmitsAtItsRateWithinItsCapacity) {
    ParticleEffect& effect = MakeEffect(true);
    // With a lifetime of 10 s nothing dies during the test, so the live count equals the number
    // emitted until the capacity is reached.
    effect.lifetime = 10.0f;
    effect.Play();
    Frames(15);  // 0.5 s at 30 per second
    EXPECT_NEAR(static_cast<double>(effect.LiveParticles().size()), 15.0, 1.0);
    effect.emissionRate = 1000.0f;
    Frames(30);
    // One second at the new rate asks for about 1000 more particles, and the count must stop
    // exactly at the capacity.
    EXPECT_EQ(effect.LiveParticles().size(), static_cast<size_t>(ParticleEffect::k_MaxParticles));
}

TEST_F(ParticleEffectTest, ParticlesLiveInWorldSpaceAndFall) {
    ParticleEffect& effect = MakeEffect(false);
    effect.gravity = 10.0f;
    effect.startSpeed = 0.0f;
    effect.GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    effect.burst = 1;
    effect.emissionRate = 0.0f;
    effect.Play();
    // The burst is emitted by Play itself, before any frame. With the rate at zero, it is the only
    // particle to follow.
    ASSERT_EQ(effect.LiveParticles().size(), 1u);
    effect.GetTransform().SetPosition({-5.0f, 2.0f, 0.0f});  // moving the emitter leaves the particle
    Frames(3);
    const LiveParticle& particle = effect.LiveParticles()[0];
    EXPECT_FLOAT_EQ(particle.position.x, 5.0f);
    EXPECT_LT(particle.position.y, 2.0f);
    EXPECT_LT(particle.velocity.y, 0.0f);
}

TEST_F(ParticleEffectTest, EffectsLeaveTheGameRandomSequenceAlone) {
    float expected = engine().Random().Value();
    // Seeding again must reproduce the draw just taken, which relies on the engine having started
    // from this same seed. Any draw made by the effect would then shift the next value.
    engine().Random().Seed(12345);
    MakeEffect(true);
    Frames(10);
    EXPECT_EQ(engine().Random().Value(), expected);
}

TEST_F(ParticleEffectTest, AParticleRendererBesideItDrawsItsLiveParticlesEveryFrame) {
    ParticleEffect& effect = MakeEffect(true);
    effect.startColour = {1.0f, 0.0f, 0.0f, 1.0f};
    ParticleRenderer& renderer = effect.Owner().AddComponent<ParticleRenderer>(Material::Create("Glow"));
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        // The sizes must match before the loop below, which uses one index for both lists.
        ASSERT_EQ(renderer.Particles().size(), effect.LiveParticles().size()) << frame;
        for (size_t i = 0; i < renderer.Particles().size(); ++i) {
            EXPECT_EQ(renderer.Particles()[i].position, effect.LiveParticles()[i].position);
            EXPECT_EQ(renderer.Particles()[i].size, effect.LiveParticles()[i].size);
            EXPECT_EQ(renderer.Particles()[i].color, effect.LiveParticles()[i].colour);
        }
    }
    EXPECT_GT(renderer.Particles().size(), 0u);
    effect.Owner().SetActive(false);
    // The renderer's list empties as soon as the object is switched off, with no frame in between.
    EXPECT_TRUE(renderer.Particles().empty());
}

} // namespace
