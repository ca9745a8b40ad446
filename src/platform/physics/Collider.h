#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace platform {

struct ColliderBody;
class PhysicsWorld;

// A collision shape on a scene object, answering the physics world's queries and trigger contacts
// while it is active and enabled. Its placement follows the object's transform: position, rotation
// and the world scale applied to the shape. The object's layer decides which layer masks find it.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    virtual Shape GetShape() const = 0;

    // In the object's local space, before its scale.
    const glm::vec3& Center() const { return m_Center; }
    void SetCenter(const glm::vec3& center);
    // A trigger reports the colliders that start to overlap it; changing it starts its contacts afresh.
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool isTrigger);

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    Collider(const glm::vec3& center, bool isTrigger);
    void OnEnable() override;
    void OnDisable() override;
    // The size of the shape changed: the world picks it up before its next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    std::unique_ptr<ColliderBody> m_Body;  // made when first enabled; lives as long as the component
    glm::vec3 m_Center{0.0f};
    bool m_IsTrigger = false;
};

} // namespace platform
