/*
 * Counts jumps by querying the physics world beneath the runner on frames when the controller is
 * jumping. RunStart has to come before Update: it sizes the hit buffer, and while that is empty
 * Update returns without counting.
 */
#include "character/BarrierJumpMission.h"
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "track/AllLaneObstacle.h"
#include "track/TrackManager.h"

void BarrierJumpMission::Created() {
    static constexpr float k_Targets[4] = {20.0f, 50.0f, 75.0f, 100.0f};
    CreatedFromTargets(k_Targets);
}

std::string BarrierJumpMission::GetMissionDesc() { return "Jump over " + TargetText() + " barriers"; }

void BarrierJumpMission::RunStart(TrackManager*) {
    // Cleared so that the first barrier of a new run counts even if it is the object counted last.
    m_Previous = nullptr;
    m_Hits.assign(k_HitColliderCount, nullptr);
}

// Under a jump, a box from the runner's root down by its height: the lane-wide barriers in it are the ones
// being jumped. One barrier counts once however many frames the box meets it.
void BarrierJumpMission::Update(TrackManager* manager) {
    CharacterInputController* controller = manager ? manager->characterController.Get() : nullptr;
    if (!controller || !controller->isJumping()) return;
    CharacterCollider* character = controller->characterCollider.Get();
    platform::BoxCollider* box = character ? character->collider() : nullptr;
    platform::PhysicsWorld* physics = controller->GetEngine().FindSystem<platform::PhysicsWorld>();
    if (!box || !physics || m_Hits.empty()) return;

    glm::vec3 size = box->Size() + k_CharacterColliderSizeOffset;
    // Lowering the centre by half the height puts the top face at the root: a collider of 1 by 1
    // by 1 gives a query of 0.7 by 3 by 0.7, centred 1.5 below it.
    glm::vec3 centre = controller->GetTransform().Position() - glm::vec3(0.0f, size.y * 0.5f, 0.0f);
    int found = physics->OverlapBox(centre, size * 0.5f, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), m_Hits.data(),
                                    k_HitColliderCount, ~0u);
    for (int i = 0; i < found; ++i) {
        AllLaneObstacle* barrier = m_Hits[static_cast<size_t>(i)]->Owner().GetComponent<AllLaneObstacle>();
        // Colliders whose owner has no barrier component leave both the progress and the
        // remembered barrier alone.
        if (!barrier) continue;
        if (barrier != m_Previous.Get()) progress += 1.0f;
        m_Previous = barrier;
    }
}
