/*
 * Rebuilds the popup's slots from the player record whenever it opens or a mission is claimed.
 * Open swaps the old rows for copies of the templates and gives each row its mission and this
 * popup; a row's button comes back through Claim, which pays through the record and calls Open
 * again. Open and Close also hide and show the menu character.
 */
#include "character/MissionUI.h"

#include "character/AdsForMission.h"
#include "character/MissionBase.h"
#include "character/MissionEntry.h"
#include "character/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "services/GS.h"

#include <algorithm>

// Each slot's object has a name of its own, so that a path reaches it.
std::string MissionUI::SlotName(int slot) { return "Slot " + std::to_string(slot + 1); }

void MissionUI::ShowCharacter(bool shown) {
    platform::SceneObject* holder = characterObj.Get();
    if (holder && holder->ChildCount() > 0) holder->Child(0).SetActive(shown);
}

void MissionUI::Open() {
    Owner().SetActive(true);
    ShowCharacter(false);
    platform::SceneObject* place = missionPlace.Get();
    PlayerData* record = PlayerData::instance();
    if (!place || !record) return;
    platform::Engine& engine = GetEngine();
    // The old rows go at the end of the frame; hidden at once, they neither show nor take input until then.
    for (size_t i = 0; i < place->ChildCount(); ++i) {
        place->Child(i).SetActive(false);
        engine.Destroy(place->Child(i));
    }
    for (int slot = 0; slot < k_Slots; ++slot) {
        // The record tops its list up to two missions, so with just those two, slots 1 and 2 get
        // rows and slot 3 gets the placeholder tile.
        if (static_cast<size_t>(slot) < record->missions.size()) {
            MissionEntry* row = missionEntryPrefab.Get();
            if (!row) continue;
            platform::SceneObject& made = engine.Copy(row->Owner(), place);
            made.GetComponent<MissionEntry>()->FillWithMission(record->missions[static_cast<size_t>(slot)].get(), this);
            made.SetName(SlotName(slot));
        } else if (AdsForMission* tile = addMissionPrefab.Get()) {
            platform::SceneObject& made = engine.Copy(tile->Owner(), place);
            made.GetComponent<AdsForMission>()->missionUI = this;
            made.SetName(SlotName(slot));
        }
    }
}

void MissionUI::Claim(MissionBase* m) {
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    // A row pressed twice before its rebuild names a mission already claimed.
    bool held = std::any_of(record->missions.begin(), record->missions.end(),
                            [m](const std::unique_ptr<MissionBase>& mission) { return mission.get() == m; });
    // This test must come before ClaimMission, which reads the reward through the pointer. The
    // search above compares addresses alone, so it works even when the mission has been destroyed.
    if (!held) {
        platform::Log::Info("A mission claimed already was claimed again: nothing is paid twice");
        return;
    }
    record->ClaimMission(m);
    // The claim destroyed the mission and may have added another, so the rows on screen no longer
    // match the list.
    Open();
}

void MissionUI::Close() {
    if (GS* services = GS::Inst.Get()) services->ShowInterstialADD();
    Owner().SetActive(false);
    ShowCharacter(true);
}

void MissionUI::VisitRefs(platform::RefVisitor& visit) {
    visit(missionPlace);
    visit(characterObj);
    visit(missionEntryPrefab);
    visit(addMissionPrefab);
}
