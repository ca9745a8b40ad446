#pragma once

#include "core/EngineSystem.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

namespace platform {

class Collider;
struct ColliderBody;

// Where a ray met a collider. `collider` is valid until that collider is destroyed.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

// The collision world of the active and enabled colliders: ray casts, sphere checks and box overlaps
// filtered by layer masks (bit n selects layer n), and trigger contacts. At every physics step it
// tells each new overlap of a trigger with another collider to every active component of both objects
// (OnTriggerEntered, given the other collider), once; the pair must stop overlapping, or one of its
// colliders be disabled, before it is told again. Colliders follow their transforms: the world reads
// the placements that changed before each step and each query, so a query sees an object where it
// was put, even in the same frame.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr uint32_t k_AllLayers = 0xFFFFFFFFu;
    // Rays longer than this are cut to it, so that an endless ray stays a number.
    static constexpr float k_MaxRayDistance = 1.0e6f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest collider on a layer of `layerMask` that the ray from `origin` along `direction`
    // meets within `maxDistance`. A ray that starts inside a collider does not see that one.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit);
    // Whether any collider on a layer of `layerMask` overlaps the sphere (touching counts).
    bool CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask);
    // The colliders on a layer of `layerMask` that overlap the box, written to `results`: never more
    // than `capacity` of them, the others are left out. Returns how many were written.
    int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                   Collider** results, int capacity, uint32_t layerMask);

    // Colliders taking part now (active and enabled).
    int ColliderCount() const;

    void OnPhysicsStep(Engine& engine, float step) override;

private:
    friend class Collider;
    struct Impl;  // Bullet's objects; defined where Bullet's headers are included

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ShapeChanged() { m_ShapesChanged = true; }
    // Brings every collider whose transform or shape changed up to date.
    void Sync();
    // Returns the transform's change serial it read.
    uint64_t Sync(ColliderBody& body);
    void DispatchEntered(Engine& engine);

    std::unique_ptr<Impl> m_Impl;
    uint64_t m_SyncedSerial = ~uint64_t{0};
    bool m_ShapesChanged = false;
};

} // namespace platform
