/*
 * Checks the mission kinds on their own, without a run: what the factory makes for a type number,
 * which targets and rewards a mission draws, how its description is worded and when it counts as
 * complete. A mission comes from GetNewMissionFromType, Created draws its target and reward, and
 * the tests then overwrite max and progress directly to reach the values they need.
 */
#include "character/MissionBase.h"

#include "support/EngineTest.h"

#include <set>

namespace {

using MissionTest = testing_support::EngineTest;

TEST_F(MissionTest, EachKindHasItsTargetsRewardAndText) {
    struct Case {
        int32_t type;
        std::vector<float> targets;
        // The two kinds without a bar, 0 and 4, are also the ones whose progress a fresh run sets
        // back to nothing.
        bool progressBar;
        std::string textFor500;
    };
    const Case cases[] = {
        {0, {500, 1000, 1500, 2000}, false, "Run 500m in a single run"},
        {1, {1000, 2000, 3000, 4000}, true, "Pickup 500 coins."},
        {2, {20, 50, 75, 100}, true, "Jump over 500 barriers"},
        {3, {20, 30, 75, 150}, true, "Slide for 500m"},
        {4, {3, 5, 8, 10}, false, "Reach a x500 multiplier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto mission = MissionBase::GetNewMissionFromType(static_cast<MissionType>(c.type));
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(static_cast<int32_t>(mission->GetMissionType()), c.type);
        EXPECT_EQ(mission->HaveProgressBar(), c.progressBar);

        // Every target is drawn, each paying its place in the table.
        std::set<int32_t> rewardsSeen;
        // Many draws make a missing target unlikely: if the four are equally likely, one given
        // target stays out of 200 draws with a chance of 0.75 to the power of 200.
        for (int draw = 0; draw < 200; ++draw) {
            // A leftover value, so that the check for 0 below proves that Created resets the
            // progress.
            mission->progress = 9.0f;
            mission->Created();
            ASSERT_GE(mission->reward, 1);
            ASSERT_LE(mission->reward, 4);
            // The reward is the target's place counted from 1: for type 0 a reward of 3 goes with
            // 1500. The asserts above keep the index inside the table.
            EXPECT_EQ(mission->max, c.targets[mission->reward - 1]);
            EXPECT_EQ(mission->progress, 0.0f);
            rewardsSeen.insert(mission->reward);
        }
        EXPECT_EQ(rewardsSeen.size(), 4u);

        mission->max = 500.75f;  // the integer part, right after the prefix
        if (c.type == 1) mission->max = 500.0f;
        EXPECT_EQ(mission->GetMissionDesc(), c.textFor500);
    }
}

TEST_F(MissionTest, DescriptionsShowTheTargetRightAfterThePrefix) {
    struct Case {
        MissionType type;
        float max;
        const char* text;
    };
    const Case cases[] = {
        {MissionType::MULTIPLIER, 5.0f, "Reach a x5 multiplier"},
        {MissionType::MULTIPLIER, 10.0f, "Reach a x10 multiplier"},
        {MissionType::SINGLE_RUN, 1500.0f, "Run 1500m in a single run"},
        {MissionType::PICKUP, 2000.0f, "Pickup 2000 coins."},
        {MissionType::OBSTACLE_JUMP, 20.0f, "Jump over 20 barriers"},
        {MissionType::SLIDING, 75.0f, "Slide for 75m"},
    };
    for (const Case& c : cases) {
        auto mission = MissionBase::GetNewMissionFromType(c.type);
        mission->max = c.max;
        EXPECT_EQ(mission->GetMissionDesc(), c.text);
    }
}

TEST_F(MissionTest, TypesOutsideTheKindsMakeNoMission) {
    // The kinds run from 0 to 4, so -1 and 5 are the nearest values outside on either side.
    for (int32_t type : {-1, 5, 7, 1 << 30}) {
        EXPECT_EQ(MissionBase::GetNewMissionFromType(static_cast<MissionType>(type)), nullptr) << type;
    }
}

TEST_F(MissionTest, CompleteOnceProgressReachesTheTarget) {
    auto mission = MissionBase::GetNewMissionFromType(MissionType::SINGLE_RUN);
    mission->max = 500.0f;
    // Just below the target, which would pass wrongly if progress were rounded before the
    // comparison.
    mission->progress = 499.9f;
    EXPECT_FALSE(mission->isComplete());
    mission->progress = 500.0f;
    EXPECT_TRUE(mission->isComplete());
    mission->progress = 700.0f;
    EXPECT_TRUE(mission->isComplete());
}

} // namespace
