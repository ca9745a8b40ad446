#pragma once

#include "platform/core/Component.h"

#include <array>
#include <string>

namespace platform {
class Text;
}

// The settings popup's switch of "reduce motion": its caption says the choice, a press turns it over
// and saves it (ReducedMotion), and the caption follows what is stored whenever the switch is shown.
class ReduceMotionSwitch final : public platform::Component {
    PLATFORM_COMPONENT(ReduceMotionSwitch)
public:
    platform::Ref<platform::Text> caption;
    std::array<std::string, 2> captions;  // off, on

    void Toggle();
    void Refresh();

    void VisitRefs(platform::RefVisitor& visit) override { visit(caption); }

protected:
    void OnEnable() override { Refresh(); }
};
