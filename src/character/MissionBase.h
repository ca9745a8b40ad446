#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TrackManager;

// A goal the player works on across runs, paid in premium when claimed. Missions are plain objects owned
// by the player record's list.
class MissionBase {
public:
    // Stored as int32 under "missionsType" + index in the saved game.
    enum class MissionType : int32_t {
        SINGLE_RUN = 0,
        PICKUP = 1,
        OBSTACLE_JUMP = 2,
        SLIDING = 3,
        MULTIPLIER = 4,
        MAX = 5,
    };

    virtual ~MissionBase() = default;

    float progress = 0.0f;  // in the mission's unit (metres, coins, barriers, multiplier)
    float max = 0.0f;       // the target, in the same unit
    int32_t reward = 0;     // premium paid on claim

    bool isComplete() const { return progress / max >= 1.0f; }

    virtual bool HaveProgressBar() { return true; }
    // Picks the target and reward of a brand-new mission; missions read from the save keep theirs.
    virtual void Created() = 0;
    virtual MissionType GetMissionType() = 0;
    virtual std::string GetMissionDesc() = 0;
    virtual void RunStart(TrackManager* manager) = 0;
    virtual void Update(TrackManager* manager) = 0;

    // A new mission of the kind, or none for a value outside SINGLE_RUN..MULTIPLIER.
    static std::unique_ptr<MissionBase> GetNewMissionFromType(MissionType type);

protected:
    // The draw every kind makes: one of its four targets, paying 1 to 4 premium by difficulty.
    void CreatedFromTargets(const float (&targets)[4]);
    // The target as the descriptions show it: its integer part.
    std::string TargetText() const;
};

using MissionType = MissionBase::MissionType;
