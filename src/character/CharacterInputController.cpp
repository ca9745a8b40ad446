/*
 * Drives the character from touch input to its place on screen. A swipe only changes state, such
 * as the lane target or the track distance at which a move began; OnFrame then works out the
 * progress and steps the collider child toward the resulting position. Jumps and slides are
 * measured in track distance and not in seconds, so they depend on the TrackManager. Init sets up
 * the place, lives and layer mask, Begin resets the collider and the power-up list, StartRunning
 * starts the animation and End clears the power-ups. Power-ups are started and ended here, but
 * their Tick is not called by this class.
 */
#include "character/CharacterInputController.h"

#include "character/Character.h"
#include "character/CharacterCollider.h"
#include "character/Consumable.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Digest.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/Json.h"
#include "track/TrackManager.h"

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Within float noise of zero.
bool Approximately(float value, float target) {
    return std::abs(value - target) < 1.0e-6f;
}

} // namespace

void CharacterInputController::OnWake() {
    m_Premium = 0;
    m_CurrentLife = 0;
    m_Sliding = false;
    m_SlideStart = 0.0f;
}

void CharacterInputController::Init() {
    GetTransform().SetPosition(k_StartingPosition);
    m_CurrentLane = k_StartingLane;
    // Zero agrees with the starting lane: lane 1 gives (1 - 1) * laneOffset = 0.
    m_TargetPosition = glm::vec3(0.0f);
    if (CharacterCollider* collider = characterCollider.Get()) {
        collider->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    }
    m_CurrentLife = maxLife;
    m_Audio = Owner().GetComponent<platform::AudioSource>();
    int layer = GetEngine().Layers().NameToLayer("Obstacle");
    // Raycasts take a bit mask and not a layer number: layer 9 gives 1 << 9 = 512. An unknown name
    // gives a mask with no layers, and the shadow then stays at ground height.
    m_ObstacleLayer = layer >= 0 ? 1u << layer : 0u;
}

void CharacterInputController::Begin() {
    if (platform::Animator* animator = CharacterAnimator()) animator->SetBool(s_DeadHash, false);
    if (CharacterCollider* collider = characterCollider.Get()) collider->Init();
    // Entries are dropped without being ended: the run that held them is over.
    m_ActiveConsumables.clear();
}

void CharacterInputController::StartRunning() {
    platform::Animator* animator = CharacterAnimator();
    if (!animator) return;
    animator->Play(s_RunStartHash);
    animator->SetBool(s_MovingHash, true);
}

void CharacterInputController::StopMoving() {
    if (TrackManager* track = trackManager.Get()) track->StopMove();
    if (platform::Animator* animator = CharacterAnimator()) animator->SetBool(s_MovingHash, false);
}

void CharacterInputController::End() { CleanConsumable(); }

// The list is emptied only after the loop because Ended walks the same list through consumables().
void CharacterInputController::CleanConsumable() {
    for (size_t i = 0; i < m_ActiveConsumables.size(); ++i) {
        if (Consumable* consumable = m_ActiveConsumables[i].Get()) {
            consumable->Ended(*this);
            GetEngine().Destroy(consumable->Owner());
        }
    }
    m_ActiveConsumables.clear();
}

// Input comes first, so that a move begun by a swipe already shapes this frame's position.
void CharacterInputController::OnFrame() {
    ReadSwipe();

    // A copy, so that the jump height never gets into m_TargetPosition, whose y stays 0. Once a
    // jump is over the target is therefore the ground again.
    glm::vec3 verticalTargetPosition = m_TargetPosition;
    TrackManager* track = trackManager.Get();

    if (m_Sliding && track) {
        // A slide begun at distance 100 with a length of 2 ends once the track reaches 102.
        float ratio = (track->worldDistance() - m_SlideStart) / MoveLength(*track, slideLength);
        if (ratio >= 1.0f) StopSliding();
    }

    if (m_Jumping) verticalTargetPosition.y = JumpHeightTarget(verticalTargetPosition.y);

    if (CharacterCollider* collider = characterCollider.Get()) {
        platform::Transform& body = collider->GetTransform();
        // One step covers both axes, so changing lane in the middle of a jump shares
        // laneChangeSpeed between the sideways and the vertical movement.
        body.SetLocalPosition(platform::MoveTowards(body.LocalPosition(), verticalTargetPosition,
                                                    laneChangeSpeed * DeltaTime()));
    }

    PlaceShadow();
}

void CharacterInputController::ReadSwipe() {
    platform::InputSystem* input = GetEngine().FindSystem<platform::InputSystem>();
    // With no finger or several, nothing is read and a swipe in progress keeps its state.
    if (!input || input->TouchCount() != 1) return;
    const platform::Touch& touch = input->GetTouch(0);

    if (m_IsSwiping) {
        // Both axes over the width, so that a swipe's length means the same whichever way it goes.
        glm::vec2 diff = (touch.position - m_StartingTouch) / static_cast<float>(input->ScreenWidth());
        // On a screen 1080 pixels wide the threshold is 10.8 pixels. A drag of 3 across and 21 up
        // gives about (0.003, 0.019), which is long enough and mostly vertical, so it jumps. Equal
        // parts count as sideways.
        if (glm::length(diff) > k_SwipeThreshold) {
            if (std::abs(diff.y) > std::abs(diff.x)) {
                if (diff.y >= 0.0f) {
                    Jump();
                } else {
                    Slide();
                }
            } else {
                ChangeLane(diff.x >= 0.0f ? 1 : -1);
            }
            // One drag makes one move: the finger must lift and touch again before the next.
            m_IsSwiping = false;
        }
    }

    // The phase is handled after the distance check, so the frame in which the finger lifts can
    // still complete a swipe, and a new touch is measured only from the following frame.
    if (touch.phase == platform::TouchPhase::Began) {
        m_StartingTouch = touch.position;
        m_IsSwiping = true;
    } else if (touch.phase == platform::TouchPhase::Ended) {
        m_IsSwiping = false;
    }
}

// Called only while m_Jumping is set, and clears it when the jump is over. The incoming height is
// the lane target's y, which is 0.
float CharacterInputController::JumpHeightTarget(float targetHeight) {
    TrackManager* track = trackManager.Get();
    if (!track) return targetHeight;
    platform::Animator* animator = CharacterAnimator();
    if (track->isMoving()) {
        float ratio = (track->worldDistance() - m_JumpStart) / MoveLength(*track, jumpLength);
        if (ratio >= 1.0f) {
            m_Jumping = false;
            if (animator) animator->SetBool(s_JumpingHash, false);
            return targetHeight;
        }
        // Half a sine wave over the jump's distance: with a height of 1.2 it gives about 0.85 at a
        // quarter of the way, 1.2 at the middle and 0 at the end.
        return std::sin(ratio * glm::pi<float>()) * jumpHeight;
    }
    platform::AudioSystem* audio = GetEngine().FindSystem<platform::AudioSystem>();
    // A pause leaves m_Jumping set, so the jump continues from its track distance afterwards.
    if (audio && audio->IsPaused()) return targetHeight;
    // Stopped (a hit, the countdown): back to the ground at once.
    float height = platform::MoveTowards(targetHeight, 0.0f, k_GroundingSpeed * DeltaTime());
    if (Approximately(height, 0.0f)) {
        if (animator) animator->SetBool(s_JumpingHash, false);
        m_Jumping = false;
    }
    return height;
}

float CharacterInputController::MoveSpeed(const TrackManager& track) {
    return std::max(track.speed(), track.minSpeed);
}

// Needs maxSpeed above minSpeed, as their difference is the divisor. With speeds from 10 to 30, a
// length of 2 becomes 3 at speed 20 and 4 at speed 30. OnFrame asks again each frame, so a move
// under way stretches if the track speeds up.
float CharacterInputController::MoveLength(const TrackManager& track, float length) {
    float ratio = (MoveSpeed(track) - track.minSpeed) / (track.maxSpeed - track.minSpeed);
    return length * (1.0f + ratio);
}

void CharacterInputController::PlaceShadow() {
    platform::SceneObject* shadow = blobShadow.Get();
    CharacterCollider* collider = characterCollider.Get();
    if (!shadow || !collider) return;
    glm::vec3 body = collider->GetTransform().Position();
    platform::PhysicsWorld* physics = GetEngine().FindSystem<platform::PhysicsWorld>();
    platform::RaycastHit hit;
    // The ray starts one unit above the body, so that a surface level with the body's position is
    // still below its origin.
    if (physics && physics->Raycast(body + platform::Axes::Up, -platform::Axes::Up, k_ShadowRaycastDistance,
                                    m_ObstacleLayer, hit)) {
        shadow->GetTransform().SetPosition(hit.point + glm::vec3(0.0f, k_ShadowGroundOffset, 0.0f));
    } else {
        shadow->GetTransform().SetPosition(glm::vec3(body.x, k_ShadowGroundOffset, body.z));
    }
}

// Ignored in the air, but cuts a slide short, which gives the collider its standing box back
// before take-off.
void CharacterInputController::Jump() {
    if (m_Jumping) return;
    TrackManager* track = trackManager.Get();
    if (!track) return;
    if (m_Sliding) StopSliding();
    float correctJumpLength = MoveLength(*track, jumpLength);
    m_JumpStart = track->worldDistance();
    if (platform::Animator* animator = CharacterAnimator()) {
        // Speed over length is how many such moves fit into a second, so the animation keeps pace
        // with the distance. At speed 10 and length 2 this gives 0.6 * 5 = 3.
        animator->SetFloat(s_JumpingSpeedHash, k_TrackSpeedToJumpAnimSpeedRatio * (MoveSpeed(*track) / correctJumpLength));
        animator->SetBool(s_JumpingHash, true);
    }
    if (Character* runner = character.Get()) PlayOnce(runner->jumpSound);
    m_Jumping = true;
}

void CharacterInputController::StopSliding() {
    // This guard makes sure the collider's Slide(false) follows a Slide(true), whose saved box it
    // restores.
    if (!m_Sliding) return;
    if (platform::Animator* animator = CharacterAnimator()) animator->SetBool(s_SlidingHash, false);
    m_Sliding = false;
    if (CharacterCollider* collider = characterCollider.Get()) collider->Slide(false);
}

void CharacterInputController::Slide() {
    // Unlike a jump, which may interrupt a slide, a slide can't begin in the air.
    if (m_Sliding || m_Jumping) return;
    TrackManager* track = trackManager.Get();
    if (!track) return;
    float correctSlideLength = MoveLength(*track, slideLength);
    m_SlideStart = track->worldDistance();
    if (platform::Animator* animator = CharacterAnimator()) {
        // The slide's speed goes to the jump's parameter: the animations share it.
        animator->SetFloat(s_JumpingSpeedHash, k_TrackSpeedToSlideAnimSpeedRatio * (MoveSpeed(*track) / correctSlideLength));
        animator->SetBool(s_SlidingHash, true);
    }
    PlayOnce(slideSound);
    m_Sliding = true;
    if (CharacterCollider* collider = characterCollider.Get()) collider->Slide(true);
}

void CharacterInputController::ChangeLane(int direction) {
    TrackManager* track = trackManager.Get();
    if (!track || !track->isMoving()) return;
    int32_t targetLane = m_CurrentLane + direction;
    if (targetLane < 0 || targetLane > 2) return;
    // The lane changes at once, before the body gets there, so a second swipe counts from the new
    // lane.
    m_CurrentLane = targetLane;
    // With a laneOffset of 1.5, lanes 0, 1 and 2 lie at x = -1.5, 0 and 1.5.
    m_TargetPosition = glm::vec3(static_cast<float>(m_CurrentLane - 1) * track->laneOffset, 0.0f, 0.0f);
}

void CharacterInputController::UseInventory() {
    Consumable* reserve = inventory.Get();
    // A power-up that can't be used now stays in the inventory. Only this path asks CanBeUsed;
    // those picked up on the track go straight to UseConsumable.
    if (!reserve || !reserve->CanBeUsed(*this)) return;
    UseConsumable(*reserve);
    inventory = nullptr;
}

// Takes charge of c: it either joins the active list or, as a duplicate, is destroyed, so callers
// shouldn't rely on it afterwards.
void CharacterInputController::UseConsumable(Consumable& c) {
    if (CharacterCollider* collider = characterCollider.Get()) {
        if (platform::AudioSource* audio = collider->audio(); audio && powerUpUseSound) audio->PlayOneShot(powerUpUseSound);
    }
    // The same kind again gives the running one a full fresh duration.
    for (const auto& entry : m_ActiveConsumables) {
        Consumable* running = entry.Get();
        // typeid compares the objects' actual classes, so a second CoinMagnet matches a running
        // one although both are held as Consumable.
        if (running && typeid(*running) == typeid(c)) {
            running->ResetTime();
            GetEngine().Destroy(c.Owner());
            return;
        }
    }
    c.Owner().SetParent(&Owner(), false);
    c.Owner().SetActive(false);
    m_ActiveConsumables.emplace_back(c);
    c.Started(*this);
}

platform::Animator* CharacterInputController::CharacterAnimator() const {
    Character* runner = character.Get();
    return runner ? runner->animator.Get() : nullptr;
}

void CharacterInputController::PlayOnce(const std::shared_ptr<const platform::AudioClip>& clip) {
    platform::AudioSource* audio = m_Audio.Get();
    if (audio && clip) audio->PlayOneShot(clip);
}

void CharacterInputController::AddStateTo(platform::Digest& digest) const {
    glm::vec3 root = GetTransform().Position();
    glm::vec3 body = characterCollider ? characterCollider->GetTransform().LocalPosition() : glm::vec3(0.0f);
    for (float value : {root.x, root.y, root.z, body.x, body.y, body.z, m_TargetPosition.x, m_TargetPosition.y,
                        m_TargetPosition.z, m_JumpStart, m_SlideStart, m_StartingTouch.x, m_StartingTouch.y}) {
        digest.Add(value);
    }
    digest.Add(m_Coins).Add(m_Premium).Add(m_CurrentLife).Add(m_IsInvincible).Add(m_Jumping).Add(m_Sliding);
    digest.Add(m_CurrentLane).Add(m_IsSwiping);
    // The count includes entries whose power-up is gone, which the loop below skips.
    digest.Add(static_cast<uint64_t>(m_ActiveConsumables.size()));
    for (const auto& entry : m_ActiveConsumables) {
        if (Consumable* consumable = entry.Get()) {
            digest.Add(static_cast<int32_t>(consumable->GetConsumableType())).Add(consumable->timeActive()).Add(consumable->active());
        }
    }
    // -1 marks an empty inventory.
    digest.Add(inventory ? static_cast<int32_t>(inventory->GetConsumableType()) : -1);
    if (characterCollider) characterCollider->AddStateTo(digest);
}

// Covers each Ref the class holds, the active list included; a new Ref field belongs here too.
void CharacterInputController::VisitRefs(platform::RefVisitor& visit) {
    visit(trackManager);
    visit(character);
    visit(characterCollider);
    visit(blobShadow);
    visit(inventory);
    visit(powerupSource);
    visit(m_ActiveConsumables);
    visit(m_Audio);
}

void CharacterInputController::Describe(nlohmann::ordered_json& out) const {
    out["lane"] = m_CurrentLane;
    out["lives"] = m_CurrentLife;
    out["coins"] = m_Coins;
    out["premium"] = m_Premium;
    out["jumping"] = m_Jumping;
    out["sliding"] = m_Sliding;
}
