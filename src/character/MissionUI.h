#pragma once

#include "platform/core/Component.h"

#include <string>

namespace platform {
class SceneObject;
}
class AdsForMission;
class MissionBase;
class MissionEntry;

// The mission popup: three slots showing the player's first three missions, each claimable once done,
// and a placeholder tile in a slot without one. It keeps nothing of its own: every Open rebuilds the
// slots from the player record. While it is open the menu's 3D character under it is hidden.
class MissionUI final : public platform::Component {
    PLATFORM_COMPONENT(MissionUI)
public:
    static constexpr int k_Slots = 3;

    platform::Ref<platform::SceneObject> missionPlace;  // the layout container of the slots
    platform::Ref<platform::SceneObject> characterObj;  // its first child is the menu's character
    platform::Ref<MissionEntry> missionEntryPrefab;     // template of a mission's row
    platform::Ref<AdsForMission> addMissionPrefab;      // template of the placeholder tile

    void Open();
    void Close();
    // Pays and removes `m` (the record tops the list up and saves), then rebuilds the slots.
    void Claim(MissionBase* m);

    void VisitRefs(platform::RefVisitor& visit) override;

    // The object name of the slot at `slot` (from 0): "Slot 1" to "Slot 3".
    static std::string SlotName(int slot);

private:
    void ShowCharacter(bool shown);
};
