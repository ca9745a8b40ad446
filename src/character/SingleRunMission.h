#pragma once

#include "character/MissionBase.h"

// Progress: metres in the current run.
class SingleRunMission final : public MissionBase {
public:
    bool HaveProgressBar() override { return false; }
    void Created() override;
    MissionType GetMissionType() override { return MissionType::SINGLE_RUN; }
    std::string GetMissionDesc() override;
    // Progress needs the track manager and the character controller; the missions work fills these in.
    void RunStart(TrackManager*) override {}
    void Update(TrackManager*) override {}
};
