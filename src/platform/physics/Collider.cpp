#include "physics/Collider.h"

#include "core/Engine.h"
#include "core/FloatText.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "physics/ColliderBody.h"
#include "physics/PhysicsWorld.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// The engine last told that it has no physics world, so that a pool of colliders says it once.
const Engine* s_WarnedEngine = nullptr;

} // namespace

ColliderBody::ColliderBody(Collider& owner) : collider(&owner) {
    if (owner.GetShape() == Collider::Shape::Box) {
        shape = std::make_unique<ResizableBox>();
    } else {
        shape = std::make_unique<btSphereShape>(0.5f);
    }
    object.setCollisionShape(shape.get());
    object.setUserPointer(this);
    // Nothing here is simulated; objects must never fall asleep and stop meeting each other.
    object.setActivationState(DISABLE_DEACTIVATION);
}

Collider::Collider() = default;

Collider::Collider(const glm::vec3& center, bool isTrigger) : m_Center(center), m_IsTrigger(isTrigger) {}

Collider::Collider(const Collider& other)
    : Component(other), m_Center(other.m_Center), m_IsTrigger(other.m_IsTrigger) {}

Collider::~Collider() {
    if (m_Body && m_Body->world) m_Body->world->Remove(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    m_Center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
    if (m_IsTrigger == isTrigger) return;
    m_IsTrigger = isTrigger;
    // Which pairs are watched depends on the flag: register afresh.
    if (m_Body && m_Body->world) {
        PhysicsWorld& world = *m_Body->world;
        world.Remove(*this);
        world.Add(*this);
    }
}

void Collider::ShapeChanged() {
    if (!m_Body) return;
    m_Body->shapeChanged = true;
    if (m_Body->world) m_Body->world->ShapeChanged();
}

void Collider::OnEnable() {
    PhysicsWorld* world = GetEngine().FindSystem<PhysicsWorld>();
    if (!world) {
        if (s_WarnedEngine != &GetEngine()) {
            s_WarnedEngine = &GetEngine();
            Log::Write(LogLevel::Warning, "This engine has no physics world: colliders take no part in anything",
                       &Owner());
        }
        return;
    }
    if (!m_Body) m_Body = std::make_unique<ColliderBody>(*this);
    world->Add(*this);
}

void Collider::OnDisable() {
    if (m_Body && m_Body->world) m_Body->world->Remove(*this);
}

void Collider::Describe(nlohmann::ordered_json& out) const {
    out["center"] = {ShortestDouble(m_Center.x), ShortestDouble(m_Center.y), ShortestDouble(m_Center.z)};
    out["isTrigger"] = m_IsTrigger;
}

} // namespace platform
