#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// The axes the game is written in: x to the right, y up, z forward (a left-handed frame, as the
// content is authored). Euler angles are degrees, applied about z, then x, then y.
namespace Axes {
inline constexpr glm::vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};
}

glm::quat RotationFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromRotation(const glm::quat& rotation);
// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
glm::quat LerpRotation(const glm::quat& from, const glm::quat& to, float t);
// Moves `from` toward `to` by at most `maxDistance`.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxDistance);
float MoveTowards(float from, float to, float maxDelta);
// A rotation whose forward axis points along `forward`, keeping `up` as close as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = Axes::Up);

// Position, rotation and scale of a scene object relative to its parent. World values are derived
// and cached; every change marks the subtree below for recomputation.
class Transform final : public Component {
    PLATFORM_COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& other);

    const glm::vec3& LocalPosition() const { return m_LocalPosition; }
    const glm::quat& LocalRotation() const { return m_LocalRotation; }
    const glm::vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LocalEulerAngles() const { return EulerFromRotation(m_LocalRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(RotationFromEuler(degrees)); }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const { return EulerFromRotation(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(RotationFromEuler(degrees)); }
    // Scale in world space, ignoring any skew the hierarchy may introduce.
    glm::vec3 LossyScale() const;

    glm::vec3 Right() const { return Rotation() * Axes::Right; }
    glm::vec3 Up() const { return Rotation() * Axes::Up; }
    glm::vec3 Forward() const { return Rotation() * Axes::Forward; }
    void SetForward(const glm::vec3& forward) { SetRotation(LookRotation(forward)); }
    // Rotates by Euler angles in degrees, about the local axes (or the world axes when `world`).
    void Rotate(const glm::vec3& degrees, bool world = false);
    void Translate(const glm::vec3& offset, bool world = false);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    // Grows whenever this transform's world placement may have changed (its own change, a parent's,
    // a re-parenting). Code that caches world values, such as physics, compares it with the value it
    // saw; LatestChangeSerial() unchanged means that no transform anywhere has moved.
    uint64_t ChangeSerial() const { return m_ChangeSerial; }
    static uint64_t LatestChangeSerial() { return s_LatestChangeSerial; }

    // Hierarchy, forwarded to the scene object that owns the tree.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    size_t ChildCount() const;
    Transform& GetChild(size_t index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    void Describe(nlohmann::ordered_json& out) const override;

private:
    friend class SceneObject;
    friend class ObjectCopier;
    void MarkDirty();
    void UpdateWorld() const;

    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    mutable glm::mat4 m_LocalToWorld{1.0f};
    mutable glm::quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_Dirty = true;
    uint64_t m_ChangeSerial = 0;

    static uint64_t s_LatestChangeSerial;
};

} // namespace platform
