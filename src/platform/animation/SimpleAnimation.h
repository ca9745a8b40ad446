#pragma once

#include "animation/ProceduralPose.h"
#include "core/Component.h"
#include "core/Ref.h"

namespace platform {

// A single clip for objects that only need to "play their animation" (a barrier knocked over, a
// pickup that spins): `length` seconds of a procedural motion applied to `target` (its own transform
// when none), on top of wherever the game puts it. A clip that does not loop stops at its end and
// holds the last pose.
class SimpleAnimation final : public Component {
    PLATFORM_COMPONENT(SimpleAnimation)
public:
    float length = 1.0f;  // seconds
    bool loop = false;
    bool playOnStart = false;
    PoseSpec motion;
    Ref<Transform> target;

    // Restarts the clip from its beginning.
    void Play();
    // Stops where it is; the object keeps the current pose.
    void Stop() { m_Playing = false; }
    bool IsPlaying() const { return m_Playing; }
    float NormalizedTime() const;

    void VisitRefs(RefVisitor& visit) override { visit(target); }
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Transform& Target() const;

    PoseOffset m_Applied;  // the offset the target carries now
    float m_Time = 0.0f;   // seconds since Play
    bool m_Playing = false;
};

} // namespace platform
