#pragma once

#include "platform/core/Component.h"
#include "platform/core/NameHash.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Digest;
class Animator;
class AudioClip;
class AudioSource;
class SceneObject;
}
class Character;
class CharacterCollider;
class Consumable;
class TrackManager;

// On the player's root: turns swipes into lane changes, jumps and slides, moves the collider child
// between the lanes and through the jump arc, keeps the run's coins, premium and lives, the power-up
// brought into the run and the active ones, and places the drop shadow. The child's local position is
// the character's offset from the track: x the lane, y the jump height.
class CharacterInputController final : public platform::Component {
    PLATFORM_COMPONENT(CharacterInputController)
public:
    static constexpr int32_t k_StartingLane = 1;
    static constexpr float k_GroundingSpeed = 80.0f;  // world units per second
    static constexpr float k_ShadowRaycastDistance = 100.0f;
    static constexpr float k_ShadowGroundOffset = 0.01f;
    static constexpr float k_TrackSpeedToJumpAnimSpeedRatio = 0.6f;
    static constexpr float k_TrackSpeedToSlideAnimSpeedRatio = 0.9f;
    // A swipe is a drag longer than this fraction of the screen width.
    static constexpr float k_SwipeThreshold = 0.01f;

    platform::Ref<TrackManager> trackManager;
    platform::Ref<Character> character;
    platform::Ref<CharacterCollider> characterCollider;
    platform::Ref<platform::SceneObject> blobShadow;
    float laneChangeSpeed = 1.0f;  // world units per second, lateral and vertical together
    int maxLife = 3;
    platform::Ref<Consumable> inventory;  // the power-up brought into the run, not used yet
    float jumpLength = 2.0f;   // track distance of a jump at minimum speed
    float jumpHeight = 1.2f;
    float slideLength = 2.0f;  // track distance of a slide at minimum speed
    std::shared_ptr<const platform::AudioClip> slideSound;
    std::shared_ptr<const platform::AudioClip> powerUpUseSound;
    platform::Ref<platform::AudioSource> powerupSource;

    int32_t coins() const { return m_Coins; }
    void coins(int32_t value) { m_Coins = value; }
    int32_t premium() const { return m_Premium; }
    void premium(int32_t value) { m_Premium = value; }
    int32_t currentLife() const { return m_CurrentLife; }
    void currentLife(int32_t value) { m_CurrentLife = value; }
    const std::vector<platform::Ref<Consumable>>& consumables() const { return m_ActiveConsumables; }
    std::vector<platform::Ref<Consumable>>& consumables() { return m_ActiveConsumables; }
    bool isJumping() const { return m_Jumping; }
    bool isSliding() const { return m_Sliding; }
    // The lane the character runs in or moves to: 0 left, 1 middle, 2 right.
    int32_t currentLane() const { return m_CurrentLane; }
    // The track's world distance when the current (or last) jump and slide began.
    float jumpStart() const { return m_JumpStart; }
    float slideStart() const { return m_SlideStart; }

    void Init();
    void Begin();
    void StartRunning();
    void StopMoving();
    void End();
    void CleanConsumable();
    void CheatInvincible(bool invincible) { m_IsInvincible = invincible; }
    bool IsCheatInvincible() const { return m_IsInvincible; }
    void Jump();
    void StopSliding();
    void Slide();
    // -1 left, +1 right.
    void ChangeLane(int direction);
    void UseInventory();
    void UseConsumable(Consumable& c);

    // Feeds the character's place, moves, counters and power-ups into `digest`.
    void AddStateTo(platform::Digest& digest) const;

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    static constexpr int32_t s_DeadHash = platform::NameHash("Dead");
    static constexpr int32_t s_RunStartHash = platform::NameHash("runStart");
    static constexpr int32_t s_MovingHash = platform::NameHash("Moving");
    static constexpr int32_t s_JumpingHash = platform::NameHash("Jumping");
    static constexpr int32_t s_JumpingSpeedHash = platform::NameHash("JumpSpeed");
    static constexpr int32_t s_SlidingHash = platform::NameHash("Sliding");

    void ReadSwipe();
    // The jump step of the frame: the height the collider heads for.
    float JumpHeightTarget(float targetHeight);
    // The track speed a jump or slide is measured by. Before a fresh run sets off the track stands at
    // speed 0, where the speed ratio would make a move 0 long and its animation speed 0/0: a move begun
    // then is measured at the speed the run sets off at.
    static float MoveSpeed(const TrackManager& track);
    // A jump's or slide's track distance: `length` at minimum speed, longer as the track speeds up.
    static float MoveLength(const TrackManager& track, float length);
    void PlaceShadow();
    platform::Animator* CharacterAnimator() const;
    void PlayOnce(const std::shared_ptr<const platform::AudioClip>& clip);

    int32_t m_Coins = 0;
    int32_t m_Premium = 0;
    int32_t m_CurrentLife = 0;
    std::vector<platform::Ref<Consumable>> m_ActiveConsumables;  // in activation order
    uint32_t m_ObstacleLayer = 0;  // bit mask of the layer named "Obstacle"
    bool m_IsInvincible = false;   // the cheat: obstacle hits are ignored
    float m_JumpStart = 0.0f;      // the track's world distance when the jump began
    bool m_Jumping = false;
    bool m_Sliding = false;
    float m_SlideStart = 0.0f;
    platform::Ref<platform::AudioSource> m_Audio;
    int32_t m_CurrentLane = k_StartingLane;
    glm::vec3 m_TargetPosition{0.0f};
    glm::vec3 k_StartingPosition = glm::vec3(0.0f, 0.0f, 1.0f) * 2.0f;
    glm::vec2 m_StartingTouch{0.0f};  // screen pixels
    bool m_IsSwiping = false;
};
