#pragma once

#include "platform/core/Component.h"

namespace platform {
class Image;
class Slider;
}
class Consumable;

// A run-screen icon of an active power-up: its picture and a bar of the time it has left, running
// from full to empty.
class PowerupIcon final : public platform::Component {
    PLATFORM_COMPONENT(PowerupIcon)
public:
    platform::Ref<Consumable> linkedConsumable;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Slider> slider;

    void VisitRefs(platform::RefVisitor& visit) override;

protected:
    void OnStart() override;
    void OnFrame() override;
};
