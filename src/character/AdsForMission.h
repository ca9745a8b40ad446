#pragma once

#include "platform/core/Component.h"

namespace platform {
class Button;
class Text;
}
class MissionUI;

// The tile of an empty mission slot, and the popup's control that adds a mission. Its video button
// and text are hidden whenever it shows: no video is offered for missions.
class AdsForMission final : public platform::Component {
    PLATFORM_COMPONENT(AdsForMission)
public:
    platform::Ref<MissionUI> missionUI;  // set when the tile is made
    platform::Ref<platform::Text> newMissionText;
    platform::Ref<platform::Button> adsButton;

    // One more random mission, saved, and the popup rebuilt.
    void AddNewMission();
    void ShowAds() {}

    void VisitRefs(platform::RefVisitor& visit) override;

protected:
    void OnEnable() override;
};
