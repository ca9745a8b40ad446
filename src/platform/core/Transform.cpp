/*
 * Rotation and movement helpers, and the lazily cached world placement of scene objects. Local
 * setters store a value and call MarkDirty, which flags the subtree; world readers call
 * UpdateWorld on a flagged transform, which asks the parent first, so dirty ancestors are
 * refreshed from the top down. World setters convert into the parent's space and go through the
 * local setters. The tree itself belongs to SceneObject, and the hierarchy calls here forward to
 * it.
 */
#include "core/Transform.h"

#include "core/FloatText.h"
#include "core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 725 gives 5.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Values a hair under 360 read as 0, as people expect of a full turn.
    if (wrapped > 359.9999f) wrapped = 0.0f;
    return wrapped + 0.0f;  // no negative zero
}

nlohmann::ordered_json VectorJson(const glm::vec3& v) {
    return {ShortestDouble(v.x), ShortestDouble(v.y), ShortestDouble(v.z)};
}

} // namespace

glm::quat RotationFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // A turn of 0 about an axis is the identity exactly: no sine and cosine for it.
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    glm::quat qx = r.x != 0.0f ? glm::angleAxis(r.x, Axes::Right) : none;
    glm::quat qy = r.y != 0.0f ? glm::angleAxis(r.y, Axes::Up) : none;
    glm::quat qz = r.z != 0.0f ? glm::angleAxis(r.z, Axes::Forward) : none;
    // The rightmost factor acts first, which gives the order z, x, y. EulerFromRotation takes the
    // matrix apart by the same order, so the two must change together.
    return qy * qx * qz;
}

glm::vec3 EulerFromRotation(const glm::quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm indexes a matrix by column first; this lets the formulas below use row and column.
    auto at = [&](int row, int column) { return m[column][row]; };
    // In the y * x * z product this element is minus the sine of x. Rounding can push it slightly
    // past 1, where asin would return NaN.
    float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x close to 90 degrees up or down, y and z turn about the same axis and can't be
        // told apart. The whole turn goes to y, and z is set to 0.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
}

glm::quat LerpRotation(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; a negative dot product means that the
    // other sign is nearer.
    glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    glm::quat mixed(from.w + (target.w - from.w) * t, from.x + (target.x - from.x) * t,
                    from.y + (target.y - from.y) * t, from.z + (target.z - from.z) * t);
    return glm::normalize(mixed);
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxDistance) {
    glm::vec3 delta = to - from;
    float distance = glm::length(delta);
    // Returns the target exactly instead of overshooting: from 9 toward 10 by 3 gives 10. The zero
    // test matters for a negative maxDistance, which would otherwise lead to a division by zero.
    if (distance <= maxDistance || distance == 0.0f) return to;
    return from + delta / distance * maxDistance;
}

float MoveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    // The cross product vanishes when up is parallel to forward, as when looking straight up.
    // Another reference axis is tried then, and Right is the last resort.
    if (glm::length(x) < 1e-6f) x = glm::cross(Axes::Forward, z);
    if (glm::length(x) < 1e-6f) x = Axes::Right;
    x = glm::normalize(x);
    // Rebuilt from z and x, so the axes are perpendicular even when the given up is not
    // perpendicular to forward.
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// Only local values are copied. The cache keeps its dirty default, so the copy works out its world
// placement under its own parent.
Transform::Transform(const Transform& other)
    : Component(other),
      m_LocalPosition(other.m_LocalPosition),
      m_LocalRotation(other.m_LocalRotation),
      m_LocalScale(other.m_LocalScale) {}

void Transform::SetLocalPosition(const glm::vec3& position) {
    m_LocalPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalising here keeps rounding errors from building up over repeated turns.
    m_LocalRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    m_LocalScale = scale;
    MarkDirty();
}

uint64_t Transform::s_LatestChangeSerial = 0;

void Transform::MarkDirty() {
    // A dirty transform always has a dirty subtree, so marking can stop at the first dirty one. A
    // reader of the change serial reads the world placement too, which cleans it: a transform that is
    // still dirty has not been read since its serial last grew, so it needs no new one.
    if (m_Dirty) return;
    m_Dirty = true;
    // The counter is shared by all transforms, so comparing one number is enough to learn that
    // nothing has changed.
    m_ChangeSerial = ++s_LatestChangeSerial;
    SceneObject& owner = Owner();
    for (size_t i = 0; i < owner.ChildCount(); ++i) owner.Child(i).GetTransform().MarkDirty();
}

void Transform::UpdateWorld() const {
    // Read from right to left: scale, then rotate, then translate.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                      glm::scale(glm::mat4(1.0f), m_LocalScale);
    if (const Transform* parent = Parent()) {
        // Reading the parent cleans it as well, so a clean transform never sits below a dirty one.
        // MarkDirty depends on this when it stops early.
        m_LocalToWorld = parent->LocalToWorld() * local;
        // Kept apart from the matrix, from which a rotation can't be read directly once scale is
        // mixed in.
        m_WorldRotation = glm::normalize(parent->Rotation() * m_LocalRotation);
    } else {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
    }
    m_Dirty = false;
}

const glm::mat4& Transform::LocalToWorld() const {
    if (m_Dirty) UpdateWorld();
    return m_LocalToWorld;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

glm::quat Transform::Rotation() const {
    if (m_Dirty) UpdateWorld();
    return m_WorldRotation;
}

void Transform::SetPosition(const glm::vec3& position) {
    if (const Transform* parent = Parent()) {
        // Under an unrotated, unscaled parent at x = 10, a world x of 12 is stored as a local 2.
        SetLocalPosition(glm::vec3(glm::inverse(parent->LocalToWorld()) * glm::vec4(position, 1.0f)));
    } else {
        SetLocalPosition(position);
    }
}

void Transform::SetRotation(const glm::quat& rotation) {
    if (const Transform* parent = Parent()) {
        SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
    } else {
        SetLocalRotation(rotation);
    }
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    // Undoing the world rotation leaves the scale on the diagonal; skew shows up in the other
    // elements, which are dropped.
    glm::mat3 scaled = glm::mat3_cast(glm::inverse(Rotation())) * glm::mat3(LocalToWorld());
    return {scaled[0][0], scaled[1][1], scaled[2][2]};
}

void Transform::Rotate(const glm::vec3& degrees, bool world) {
    glm::quat turn = RotationFromEuler(degrees);
    if (world) {
        // A turn on the left acts about world axes, one on the right about the object's own axes.
        SetRotation(turn * Rotation());
    } else {
        SetLocalRotation(m_LocalRotation * turn);
    }
}

void Transform::Translate(const glm::vec3& offset, bool world) {
    // A local offset is rotated but not scaled, so its length is in world units whatever the scale
    // of the object.
    SetPosition(Position() + (world ? offset : Rotation() * offset));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    // Undoes rotation only, so the length is kept, unlike InverseTransformPoint, which also undoes
    // position and scale.
    return glm::inverse(Rotation()) * direction;
}

Transform* Transform::Parent() const {
    SceneObject* parent = Owner().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    Owner().SetParent(parent ? &parent->Owner() : nullptr, keepWorldPlacement);
}

size_t Transform::ChildCount() const { return Owner().ChildCount(); }

Transform& Transform::GetChild(size_t index) const { return Owner().Child(index).GetTransform(); }

int Transform::SiblingIndex() const { return Owner().SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { Owner().SetSiblingIndex(index); }

// SetSiblingIndex takes a negative index as the last place.
void Transform::SetAsLastSibling() { Owner().SetSiblingIndex(-1); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::Describe(nlohmann::ordered_json& out) const {
    out["position"] = VectorJson(Position());
    out["localPosition"] = VectorJson(m_LocalPosition);
    out["eulerAngles"] = VectorJson(EulerAngles());
    out["localScale"] = VectorJson(m_LocalScale);
}

} // namespace platform
