#pragma once

#include "character/DeathEvent.h"
#include "platform/core/Component.h"
#include "platform/core/NameHash.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Digest;
class AudioClip;
class AudioSource;
class BoxCollider;
class ParticleEffect;
class SceneObject;
}
class CharacterInputController;

// On the character's collision box, a child of the controller: sorts what the box touches by layer
// (coins are collected, obstacles cost a life or end the run, power-ups go to the controller), keeps
// the blinking invincibility after a hit, pulls in the coins a magnet caught and shrinks the box for
// slides.
class CharacterCollider final : public platform::Component {
    PLATFORM_COMPONENT(CharacterCollider)
public:
    static constexpr float k_MagnetSpeed = 10.0f;  // world units per second
    static constexpr int k_CoinsLayerIndex = 8;
    static constexpr int k_ObstacleLayerIndex = 9;
    static constexpr int k_PowerupLayerIndex = 10;
    static constexpr float k_DefaultInvinsibleTime = 2.0f;  // seconds

    platform::Ref<CharacterInputController> controller;
    platform::Ref<platform::ParticleEffect> koParticle;
    std::shared_ptr<const platform::AudioClip> coinSound;
    std::shared_ptr<const platform::AudioClip> premiumSound;
    std::vector<platform::Ref<platform::SceneObject>> magnetCoins;  // pulled toward the character

    DeathEvent deathData() const { return m_DeathData; }
    platform::BoxCollider* collider() const;
    platform::AudioSource* audio() const;

    void Init();
    void Slide(bool sliding);
    void SetInvincible(float timer = k_DefaultInvinsibleTime);
    void SetInvincibleExplicit(bool invincible) { m_Invincible = invincible; }
    platform::Routine InvincibleTimer(float timer);

    // Feeds the invincibility, the box and the magnet's coins into `digest`.
    void AddStateTo(platform::Digest& digest) const;

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEntered(platform::Component& otherCollider) override;

private:
    static constexpr int32_t s_HitHash = platform::NameHash("Hit");
    static int32_t s_BlinkingValueHash;

    void CollectCoin(platform::SceneObject& coin);
    void HitObstacle(platform::Component& otherCollider);

    bool m_Invincible = false;
    DeathEvent m_DeathData;
    platform::Ref<platform::BoxCollider> m_Collider;
    platform::Ref<platform::AudioSource> m_Audio;
    glm::vec3 k_SlidingColliderScale{1.0f, 0.5f, 1.0f};
    glm::vec3 k_NotSlidingColliderScale{1.0f, 2.0f, 1.0f};
    // The box before the slide began, put back when it ends.
    glm::vec3 m_StandingCenter{0.0f};
    glm::vec3 m_StandingSize{1.0f};
};
