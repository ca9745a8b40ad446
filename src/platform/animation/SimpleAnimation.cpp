/*
 * Keeps one clock per component and turns it into a pose offset, which replaces the offset the
 * target already carries. Play poses the start at once; OnFrame moves the clock on and ends a clip
 * that does not loop.
 */
#include "animation/SimpleAnimation.h"

#include "core/Transform.h"
#include "settings/Json.h"

#include <algorithm>

namespace platform {

Transform& SimpleAnimation::Target() const {
    Transform* chosen = target.Get();
    return chosen ? *chosen : GetTransform();
}

void SimpleAnimation::Play() {
    m_Time = 0.0f;
    m_Playing = true;
    ProceduralPose::Apply(Target(), m_Applied, ProceduralPose::Evaluate(motion, 0.0f));
}

// The floor keeps a length of zero or less from dividing by zero or counting backwards.
float SimpleAnimation::NormalizedTime() const { return m_Time / std::max(length, 1e-4f); }

void SimpleAnimation::OnStart() {
    if (playOnStart && !m_Playing) Play();
}

void SimpleAnimation::OnFrame() {
    if (!m_Playing) return;
    m_Time += DeltaTime();
    float normalized = NormalizedTime();
    if (!loop && normalized >= 1.0f) {
        // However far the frame overshot, say to 1.3, the pose held is the one at exactly 1.
        normalized = 1.0f;
        m_Playing = false;
    }
    ProceduralPose::Apply(Target(), m_Applied, ProceduralPose::Evaluate(motion, normalized));
}

void SimpleAnimation::Describe(nlohmann::ordered_json& out) const {
    out["playing"] = m_Playing;
    out["normalizedTime"] = Json::Float(NormalizedTime());
    out["length"] = Json::Float(length);
    out["loop"] = loop;
}

} // namespace platform
