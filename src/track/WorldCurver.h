#pragma once

#include "platform/core/Component.h"

#include <cstdint>

// Feeds the bend of the world to the shaders every frame.
class WorldCurver final : public platform::Component {
    PLATFORM_COMPONENT(WorldCurver)
public:
    float curveStrength = 0.01f;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    int32_t m_CurveStrengthID = 0;  // the global shader value "_CurveStrength"
};
