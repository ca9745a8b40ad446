#pragma once

#include "platform/core/Component.h"

namespace platform {
class AudioSource;
}

// Plays its object's countdown sound once, shortly after the object is switched on, and switches the
// object off again the clip's length after it was switched on.
class CountdownSound final : public platform::Component {
    PLATFORM_COMPONENT(CountdownSound)
public:
    void VisitRefs(platform::RefVisitor& visit) override { visit(m_Source); }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    static constexpr float k_StartDelay = 0.5f;  // seconds before the sound starts

    platform::Ref<platform::AudioSource> m_Source;
    float m_TimeToDisable = 0.0f;  // seconds
};
