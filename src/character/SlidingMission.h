#pragma once

#include "character/MissionBase.h"

// Progress: metres slid, across runs.
class SlidingMission final : public MissionBase {
public:
    float m_PreviousWorldDist = 0.0f;  // the track's distance at the last update

    bool HaveProgressBar() override { return true; }
    void Created() override;
    MissionType GetMissionType() override { return MissionType::SLIDING; }
    std::string GetMissionDesc() override;
    void RunStart(TrackManager* manager) override;
    void Update(TrackManager* manager) override;
};
