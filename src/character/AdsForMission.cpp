/*
 * Adds a mission to the player record and saves it before opening the popup, so the popup opens on
 * the updated record; without a record nothing is added, yet the popup still opens if its
 * reference is set.
 */
#include "character/AdsForMission.h"

#include "character/MissionUI.h"
#include "character/PlayerData.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void AdsForMission::OnEnable() {
    if (platform::Button* button = adsButton.Get()) button->Owner().SetActive(false);
    if (platform::Text* text = newMissionText.Get()) text->Owner().SetActive(false);
}

void AdsForMission::AddNewMission() {
    if (PlayerData* record = PlayerData::instance()) {
        record->AddMission();
        record->Save();
    }
    if (MissionUI* popup = missionUI.Get()) popup->Open();
}

void AdsForMission::VisitRefs(platform::RefVisitor& visit) {
    visit(missionUI);
    visit(newMissionText);
    visit(adsButton);
}
