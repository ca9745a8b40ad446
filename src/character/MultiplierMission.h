/*
 * A mission measured by a peak rather than a sum, which starts over with each run and reports no
 * progress bar.
 */
#pragma once

#include "character/MissionBase.h"

// Progress: best multiplier in the current run.
class MultiplierMission final : public MissionBase {
public:
    bool HaveProgressBar() override { return false; }
    void Created() override;
    MissionType GetMissionType() override { return MissionType::MULTIPLIER; }
    std::string GetMissionDesc() override;
    void RunStart(TrackManager* manager) override;
    void Update(TrackManager* manager) override;
};
