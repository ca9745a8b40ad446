#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "support/RunTest.h"
#include "track/AllLaneObstacle.h"
#include "track/Missile.h"
#include "track/SimpleBarricade.h"
#include "track/ThemeData.h"
#include "track/TrackAhead.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

using namespace platform;

namespace {

class TrackAheadTest : public testing_support::RunTest {
protected:
    // A quarter of a circle of radius 12 in points an even step apart, each heading along the circle as
    // the game's own segments do: its length is the points' sum.
    TrackSegment& Bend(const std::string& name, std::vector<Ref<Obstacle>> obstacles) {
        std::vector<glm::vec3> points;
        for (int i = 0; i <= 12; ++i) {
            float angle = glm::half_pi<float>() * static_cast<float>(i) / 12.0f;
            points.emplace_back(12.0f - 12.0f * std::cos(angle), 0.0f, 12.0f * std::sin(angle));
        }
        TrackSegment& bend = MakeSegment(name, points, {0.5f}, std::move(obstacles));
        for (int i = 0; i <= 12; ++i) {
            float angle = glm::half_pi<float>() * static_cast<float>(i) / 12.0f;
            bend.pathParent->Child(static_cast<size_t>(i)).GetTransform().SetLocalRotation(
                LookRotation({std::sin(angle), 0.0f, std::cos(angle)}));
        }
        return bend;
    }

    // Where segment `index` begins, measured from the character.
    float SegmentStart(size_t index) const {
        float start = -(track->worldDistance() + TrackManager::k_StartingSegmentDistance);
        for (size_t i = 0; i < index; ++i) start += track->segments()[i]->worldLength();
        return start;
    }
};

// Along bends turned every way and mirrored, each barricade is where its segment put it: half way along
// its segment, on a lane, as wide and high as its box; a missile waits for the character to reach the
// segment before its own.
TEST_F(TrackAheadTest, WhatLiesAheadIsMeasuredAlongTheTrackFromTheCharacter) {
    std::vector<Ref<Obstacle>> barricades{Ref<Obstacle>(&MakeBarricade())};
    std::vector<Ref<Obstacle>> missiles{Ref<Obstacle>(&MakeMissile())};
    theme->zones = {{1000, {Bend("Bend A", barricades), Bend("Bend B", barricades), Bend("Bend C", missiles)}}};
    BeginRun();
    Frames(20);
    TrackAhead ahead = TrackAhead::Read(*track, 200.0f);
    ASSERT_GE(ahead.hazards.size(), 5u);
    size_t hazard = 0;
    for (size_t index = 2; index < track->segments().size(); ++index) {
        const TrackSegment& segment = *track->segments()[index];
        float middle = SegmentStart(index) + segment.worldLength() * 0.5f;
        for (size_t i = 0; i < segment.objectRoot->ChildCount(); ++i) {
            const SceneObject& placed = segment.objectRoot->Child(i);
            if (!placed.GetComponent<Obstacle>()) continue;
            SCOPED_TRACE(segment.Owner().Name() + " " + std::to_string(index));
            ASSERT_LT(hazard, ahead.hazards.size());
            const TrackAhead::Hazard& found = ahead.hazards[hazard++];
            bool missile = placed.GetComponent<Missile>() != nullptr;
            float depth = missile ? 1.0f : 0.3f;
            // Off the centre line the path's straight pieces stand for the curve: a few hundredths off on a
            // bend far sharper than the game's.
            EXPECT_NEAR(found.from, middle - depth * 0.5f, 0.08f);
            EXPECT_NEAR(found.to, middle + depth * 0.5f, 0.08f);
            EXPECT_NEAR(found.bottom, missile ? 0.25f : 0.0f, 1e-4f);
            float centre = (found.left + found.right) * 0.5f;
            EXPECT_NEAR(centre, std::round(centre / track->laneOffset) * track->laneOffset, 0.02f);
            EXPECT_NEAR(found.right - found.left, missile ? 0.5f : 0.8f, 1e-3f);
            EXPECT_EQ(found.kind, missile ? TrackAhead::Hazard::Kind::Missile : TrackAhead::Hazard::Kind::Barricade);
            if (missile) {
                EXPECT_NEAR(found.setsOffIn, SegmentStart(index - 1), 0.02f);
            }
        }
    }
    EXPECT_EQ(hazard, ahead.hazards.size());
}

// What the character ran into can't hit again: it is left out, and so is what lies past the range.
TEST_F(TrackAheadTest, WhatWasRunIntoAndWhatLiesTooFarAreLeftOut) {
    std::vector<Ref<Obstacle>> walls{Ref<Obstacle>(&MakeWall())};
    theme->zones = {{1000, {Bend("Bend A", walls), Bend("Bend B", walls)}}};
    BeginRun();
    TrackAhead all = TrackAhead::Read(*track, 500.0f);
    ASSERT_GE(all.hazards.size(), 2u);
    float near = all.hazards[0].to + 0.1f;
    EXPECT_EQ(TrackAhead::Read(*track, near).hazards.size(), 1u);
    const SceneObject* first = nullptr;
    for (size_t i = 0; !first && i < track->segments()[2]->objectRoot->ChildCount(); ++i) {
        const SceneObject& child = track->segments()[2]->objectRoot->Child(i);
        if (child.GetComponent<Obstacle>()) first = &child;
    }
    ASSERT_TRUE(first);
    first->GetComponent<BoxCollider>()->SetEnabled(false);
    TrackAhead after = TrackAhead::Read(*track, 500.0f);
    ASSERT_EQ(after.hazards.size(), all.hazards.size() - 1);
    EXPECT_FLOAT_EQ(after.hazards[0].from, all.hazards[1].from);
    EXPECT_EQ(after.hazards[0].kind, TrackAhead::Hazard::Kind::LaneWide);
}

} // namespace
