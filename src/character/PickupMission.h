#pragma once

#include "character/MissionBase.h"

// Progress: coins, added up across runs.
class PickupMission final : public MissionBase {
public:
    int32_t previousCoinAmount = 0;  // the controller's coins at the last update

    bool HaveProgressBar() override { return true; }
    void Created() override;
    MissionType GetMissionType() override { return MissionType::PICKUP; }
    std::string GetMissionDesc() override;
    void RunStart(TrackManager* manager) override;
    void Update(TrackManager* manager) override;
};
