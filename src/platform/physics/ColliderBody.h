#pragma once

// Bullet's side of a collider; included by the physics sources only, so that Bullet's headers stay
// out of the rest of the build.

// Bullet's inline shape code trips GCC's flow warnings when it is compiled into our sources.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <memory>

namespace platform {

class Collider;
class PhysicsWorld;
class Transform;

// A box whose half extents can be set directly. Its margin is zero, so that the box is exactly its
// size for every algorithm (Bullet's default margin would round corners or make small boxes negative).
class ResizableBox final : public btBoxShape {
public:
    ResizableBox() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) { setMargin(0.0f); }
    void SetHalfExtents(const btVector3& halfExtents) { m_implicitShapeDimensions = halfExtents; }
};

// One collider's collision object and shape, and its place in the world while registered.
struct ColliderBody {
    explicit ColliderBody(Collider& owner);

    btCollisionObject object;
    std::unique_ptr<btConvexInternalShape> shape;  // a ResizableBox or a btSphereShape
    Collider* collider;
    PhysicsWorld* world = nullptr;           // while registered
    const Transform* transform = nullptr;    // while registered
    uint64_t registration = 0;               // unique per registration; 0 when not registered
    int activeIndex = -1;                    // in the world's list of registered bodies
    bool shapeChanged = true;
    bool isTrigger = false;                  // as registered

    static ColliderBody* Of(const btCollisionObject* object) {
        return static_cast<ColliderBody*>(object->getUserPointer());
    }
};

} // namespace platform
