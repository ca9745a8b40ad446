#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace platform {
class Text;
}

// The moving "Loading" text of the overlay shown while a scene loads: a new frame every half second
// of game time.
class Preloader final : public platform::Component {
    PLATFORM_COMPONENT(Preloader)
public:
    platform::Ref<platform::Text> loadingTxt;
    std::vector<std::string> loading{"Loading", "Loading .", "Loading ..", "Loading ..."};
    float _time = 0.0f;  // seconds since the last frame change
    int index = 0;       // the frame shown

    void VisitRefs(platform::RefVisitor& visit) override { visit(loadingTxt); }
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnFrame() override;
};
