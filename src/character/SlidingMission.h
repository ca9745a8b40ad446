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
    // Progress needs the track manager and the character controller; the missions work fills these in.
    void RunStart(TrackManager*) override {}
    void Update(TrackManager*) override {}
};
