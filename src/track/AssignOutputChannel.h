#pragma once

#include "platform/core/Component.h"

#include <string>

// Routes the sound of its object's audio source to a group of the music player's mixer, by name.
class AssignOutputChannel final : public platform::Component {
    PLATFORM_COMPONENT(AssignOutputChannel)
public:
    std::string mixerGroup;  // the group's name, such as "SFX"

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
};
