/*
 * Declares a distance mission through the MissionBase hooks: targets on creation, a reset at run
 * start, the track's distance on update.
 */
#pragma once

#include "character/MissionBase.h"

// Progress: metres in the current run.
class SingleRunMission final : public MissionBase {
public:
    bool HaveProgressBar() override { return false; }
    void Created() override;
    MissionType GetMissionType() override { return MissionType::SINGLE_RUN; }
    std::string GetMissionDesc() override;
    void RunStart(TrackManager* manager) override;
    void Update(TrackManager* manager) override;
};
