/*
 * Checks the built themes in two ways: by reading their prefabs as they stand, and by running each
 * theme on a real track for many frames. The running tests copy a built theme into the fixture's
 * theme, begin a run, step frames while gathering counts or worst values, and end the run before
 * the next theme is copied in. The static helpers measure how far obstacles and coins lie along
 * the track from the places they belong to, so that a row standing askew on a bend shows up as a
 * distance.
 */
#include "character/CharacterInputController.h"
#include "content/ThemeContent.h"
#include "content/audio/GameMixer.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/NameHash.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHolder.h"
#include "support/RunTest.h"
#include "track/Coin.h"
#include "track/Missile.h"
#include "track/MusicPlayer.h"
#include "track/Obstacle.h"
#include "track/PatrollingObstacle.h"
#include "track/ThemeData.h"
#include "track/ThemeDatabase.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace platform;

namespace {

class ThemeContentTest : public testing_support::RunTest {
protected:
    // The obstacles' sounds go to the game's effects group, as in the game.
    ThemeContentTest() { music->mixer = content::BuildMixer(); }

    // How far along the path `offset` from the point at t reaches: 0 for a place square across the track.
    static float AlongTrack(TrackSegment& segment, float t, const glm::vec3& offset) {
        // The direction of the track at t comes from two points 0.002 to either side of it, held
        // within 0 to 1; at t = 0 the pair is 0 and 0.002, so the two still differ and the
        // difference can be normalized. The result is signed: on a track heading along z, an
        // offset of (1, 0, 0) gives 0 and (1, 0, -0.3) gives -0.3.
        glm::vec3 before, after;
        glm::quat unused;
        segment.GetPointAt(std::max(t - 0.002f, 0.0f), before, unused);
        segment.GetPointAt(std::min(t + 0.002f, 1.0f), after, unused);
        return glm::dot(offset, glm::normalize(after - before));
    }
    // The farthest that an obstacle on the segment lies along the track from the place it was put at.
    static float WorstObstacleRow(TrackSegment& segment) {
        float worst = 0.0f;
        const SceneObject& root = *segment.objectRoot;
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            // The parent of the coins is itself a child of the object root, and is no obstacle.
            if (&root.Child(i) == segment.collectibleTransform.Get()) continue;
            glm::vec3 placed = root.Child(i).GetTransform().Position();
            // An obstacle does not tell which position it was put at, so the one it fits best
            // counts. With no positions at all the huge start value stays and the caller's limit
            // fails; a segment without obstacles gives 0.
            float nearest = 1e9f;
            for (float t : segment.obstaclePositions) {
                glm::vec3 point;
                glm::quat rotation;
                segment.GetPointAt(t, point, rotation);
                float along = AlongTrack(segment, t, placed - point);
                if (std::abs(along) < std::abs(nearest)) nearest = along;
            }
            worst = std::max(worst, std::abs(nearest));
        }
        return worst;
    }
    // The same for the coins, each put at a pickup step 1.5 units apart.
    static float WorstCoinRow(TrackSegment& segment) {
        float worst = 0.0f;
        const SceneObject& coins = *segment.collectibleTransform;
        for (size_t i = 0; i < coins.ChildCount(); ++i) {
            glm::vec3 placed = coins.Child(i).GetTransform().Position();
            float nearest = 1e9f;
            for (float d = 0.0f; d < segment.worldLength(); d += 1.5f) {
                float t = d / segment.worldLength();
                glm::vec3 point;
                glm::quat rotation;
                segment.GetPointAt(t, point, rotation);
                // Steps farther off than 1.6 units are not the coin's own. On a bend the track at
                // a distant step can happen to stand at right angles to the offset, which would
                // pass for a perfect row. A coin with no step in reach keeps 1e9 and so fails the
                // limit.
                if (glm::distance(placed, point) > 1.6f) continue;
                float along = AlongTrack(segment, t, placed - point);
                if (std::abs(along) < std::abs(nearest)) nearest = along;
            }
            worst = std::max(worst, std::abs(nearest));
        }
        return worst;
    }
};

TEST_F(ThemeContentTest, EveryThemeHasZonesOfEvenlySpacedSegmentsPickupsCloudsAndSky) {
    auto themes = content::BuildThemes(engine());
    // The tests read themes[0] without a further check, so too few themes must stop the test here.
    ASSERT_GE(themes.size(), 2u);
    EXPECT_EQ(themes[0]->themeName, "Day Mode");
    std::set<std::string> names;
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme->themeName);
        // The insertion reports false for a name already in the set, which makes a repeated theme
        // name fail.
        EXPECT_TRUE(names.insert(theme->themeName).second);
        ASSERT_FALSE(theme->zones.empty());
        for (const ThemeZone& zone : theme->zones) {
            EXPECT_GE(zone.length, 100);
            EXPECT_LE(zone.length, 300);
            EXPECT_GE(zone.prefabList.size(), 3u);
            for (const auto& prefab : zone.prefabList) {
                SCOPED_TRACE(prefab->Owner().Name());
                TrackSegment& segment = *prefab;
                // Brings the length up to date before it is read; these prefabs have not been
                // through a run.
                segment.UpdateWorldLength();
                EXPECT_GE(segment.worldLength(), 15.0f);
                EXPECT_LE(segment.worldLength(), 36.0f);
                const SceneObject& path = *segment.pathParent;
                // The first piece, between points 0 and 1, is the measure for the others, so two
                // points are the least that can be checked. With a first piece of 5 units, one of
                // 5.001 passes and one of 5.003 fails.
                ASSERT_GE(path.ChildCount(), 2u);
                EXPECT_EQ(path.Child(0).GetTransform().LocalPosition(), glm::vec3(0.0f));
                float first = glm::distance(path.Child(0).GetTransform().Position(), path.Child(1).GetTransform().Position());
                for (size_t i = 1; i < path.ChildCount(); ++i) {
                    float piece = glm::distance(path.Child(i - 1).GetTransform().Position(), path.Child(i).GetTransform().Position());
                    EXPECT_NEAR(piece, first, 2e-3f) << i;
                }
                // The next segment goes on the way this one began.
                EXPECT_EQ(path.Child(path.ChildCount() - 1).GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                EXPECT_FALSE(segment.obstaclePositions.empty());
                ASSERT_FALSE(segment.possibleObstacles.empty());
                for (const auto& obstacle : segment.possibleObstacles) {
                    ASSERT_TRUE(obstacle);
                    EXPECT_EQ(obstacle->Owner().Layer(), 9);
                    ASSERT_NE(obstacle->Owner().GetComponent<BoxCollider>(), nullptr);
                    // Obstacles carry solid box colliders, while the pickups below must be
                    // triggers on another layer.
                    EXPECT_FALSE(obstacle->Owner().GetComponent<BoxCollider>()->IsTrigger());
                }
            }
        }
        // Each pickup prefab is paired with the isPremium value its Coin must have, so swapping
        // the two prefabs fails.
        for (auto [pickup, premium] : {std::pair{theme->collectiblePrefab, false}, std::pair{theme->premiumCollectible, true}}) {
            ASSERT_TRUE(pickup);
            EXPECT_EQ(pickup->Layer(), 8);
            ASSERT_NE(pickup->GetComponent<Coin>(), nullptr);
            EXPECT_EQ(pickup->GetComponent<Coin>()->isPremium, premium);
            ASSERT_NE(pickup->GetComponent<SphereCollider>(), nullptr);
            EXPECT_TRUE(pickup->GetComponent<SphereCollider>()->IsTrigger());
        }
        EXPECT_FALSE(theme->cloudPrefabs.empty());
        EXPECT_NE(theme->skyMesh, nullptr);
        EXPECT_EQ(theme->fogColor.w, 1.0f);
    }
}

// Triangles go where they show: the track's pieces leave out the faces that look down or meet the
// next piece, and every theme's coins (and premium pickups) share one mesh with coarser levels.
TEST_F(ThemeContentTest, TrianglesAreSpentWhereTheyShow) {
    auto themes = content::BuildThemes(engine());
    // Gives null when the "Model" child or its mesh holder is absent, so that the callers'
    // assertions report it instead of following a null pointer. The plain pointer does not keep
    // the mesh alive.
    auto modelMesh = [](const SceneObject& root) -> const Mesh* {
        const SceneObject* model = root.FindChild("Model");
        const MeshHolder* holder = model ? model->GetComponent<MeshHolder>() : nullptr;
        return holder ? holder->GetMesh().get() : nullptr;
    };
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme->themeName);
        for (const ThemeZone& zone : theme->zones) {
            for (const auto& prefab : zone.prefabList) {
                const Mesh* mesh = modelMesh(prefab->Owner());
                ASSERT_NE(mesh, nullptr) << prefab->Owner().Name();
                const auto& vertices = mesh->Vertices();
                const auto& indices = mesh->Indices();
                // Written as i + 2 < size because size() - 2 would wrap round to a huge number for
                // an empty mesh.
                for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                    glm::vec3 normal = vertices[indices[i]].normal + vertices[indices[i + 1]].normal + vertices[indices[i + 2]].normal;
                    // The summed vertex normals give the way the triangle faces. Straight down is
                    // y = -1 and fails, an upright side is 0 and passes, and so does an underside
                    // slanting at -0.5. Normals that cancel out give NaN, which fails too.
                    EXPECT_GT(glm::normalize(normal).y, -0.7f) << prefab->Owner().Name() << " triangle " << i / 3;
                }
            }
        }
        for (const auto& pickup : {theme->collectiblePrefab, theme->premiumCollectible}) {
            const Mesh* mesh = modelMesh(*pickup);
            ASSERT_NE(mesh, nullptr);
            // Pointers are compared, not contents: an equal copy of the mesh in another theme
            // would fail. The first theme is compared with itself.
            EXPECT_EQ(mesh, modelMesh(pickup == theme->collectiblePrefab ? *themes[0]->collectiblePrefab
                                                                         : *themes[0]->premiumCollectible));
            size_t triangles = mesh->Indices().size();
            // Walks the levels until there is no coarser one, each having to be smaller than the
            // one before. Counts here are of indices, three to a triangle: 600, 300, 120 passes,
            // as 120 is under half of 600. A mesh without coarser levels is compared with its own
            // half and fails below.
            for (const Mesh* level = mesh->Coarser(); level; level = level->Coarser()) {
                EXPECT_LT(level->Indices().size(), triangles);
                triangles = level->Indices().size();
            }
            EXPECT_LT(triangles, mesh->Indices().size() / 2);
        }
    }
}

// Every theme has every obstacle kind, each with its hit sound on an audio source of its own; the
// patrol and the missile have animators with the parameters they set and sounds to loop.
TEST_F(ThemeContentTest, EveryThemeHasEveryObstacleKindWithItsAnimatorAndSounds) {
    for (const auto& built : content::BuildThemes(engine())) {
        SCOPED_TRACE(built->themeName);
        std::set<std::string> kinds;
        for (const ThemeZone& zone : built->zones) {
            for (const auto& prefab : zone.prefabList) {
                for (const auto& obstacle : prefab->possibleObstacles) {
                    kinds.insert(obstacle->TypeName());
                    EXPECT_NE(obstacle->impactedSound, nullptr);
                    EXPECT_NE(obstacle->Owner().GetComponent<AudioSource>(), nullptr);
                    // The cast gives null for the other kinds, so only patrols are asked for these
                    // parameters. The animator is asserted first because the next lines go through
                    // it.
                    if (auto* patrol = dynamic_cast<PatrollingObstacle*>(obstacle.Get())) {
                        ASSERT_TRUE(patrol->animator);
                        EXPECT_TRUE(patrol->animator->HasParameter(NameHash("SpeedRatio")));
                        EXPECT_TRUE(patrol->animator->HasParameter(NameHash("Dead")));
                        EXPECT_GE(patrol->patrollingSound.size(), 1u);
                    }
                    if (auto* missile = dynamic_cast<Missile*>(obstacle.Get())) {
                        ASSERT_TRUE(missile->animator);
                        EXPECT_TRUE(missile->animator->HasParameter(NameHash("Run")));
                        EXPECT_TRUE(missile->animator->HasParameter(NameHash("Death")));
                        EXPECT_GE(missile->movingSound.size(), 1u);
                    }
                }
            }
        }
        // The kinds are gathered over the whole theme, so one zone may lack some of them. The sets
        // must be equal: a kind too many fails as well as one missing.
        EXPECT_EQ(kinds, (std::set<std::string>{"AllLaneObstacle", "Missile", "PatrollingObstacle", "SimpleBarricade"}));
    }
}

// Each theme run for a minute of game time with the cheat on: the track stays filled and the content
// puts obstacles and coins on it without a single error.
TEST_F(ThemeContentTest, EveryThemeRunsAMinuteWithObstaclesAndCoinsAndNoErrors) {
    for (const auto& built : content::BuildThemes(engine())) {
        SCOPED_TRACE(built->themeName);
        *theme = *built;
        // The copy brings the built theme's own name along, and those names differ; the run is
        // always begun under "Day Mode", the one theme a new save holds.
        theme->themeName = "Day Mode";
        track->invincible = true;
        // Cleared before the run begins, so that errors from starting it count, but not those of
        // the theme before.
        log().Clear();
        BeginRun();
        size_t obstacles = 0;
        int coins = 0;
        for (int frame = 0; frame < 1800; ++frame) {
            Frames(1);
            ASSERT_GE(track->segments().size(), 9u);  // one was left this frame; refilled on the next
            if (frame % 60 == 0) {
                // Sampled every 60 frames, 30 times in all, so an obstacle that stays on the track
                // is counted again. The one taken off is the coins' parent, which is there even on
                // a bare segment.
                for (const auto& segment : track->segments()) obstacles += segment->objectRoot->ChildCount() - 1;
            }
        }
        coins = controller->coins();
        EXPECT_GT(obstacles, 10u);
        EXPECT_GT(coins, 50);
        EXPECT_GT(track->worldDistance(), 400.0f);
        // The run is more than 400 units long by now, yet the character stays near the origin,
        // because the world is moved back as it goes on.
        EXPECT_LT(glm::length(controller->GetTransform().Position()), 110.0f);
        // The last log line is only a hint for the failure message; back() must not be called on
        // an empty log.
        EXPECT_EQ(log().Count(LogLevel::Error), 0u) << (log().Lines().empty() ? "" : log().Lines().back().message);
        track->StopMove();
        track->End();
        Frames(1);
    }
}

// Half of the segments are mirrored, the swerves among them too: the runner faces the way it moves, and
// what lies on a segment lies square across the track.
TEST_F(ThemeContentTest, OnMirroredSwervesTheRunnerFacesTheWayItMovesAndRowsLieSquare) {
    for (const auto& built : content::BuildThemes(engine())) {
        SCOPED_TRACE(built->themeName);
        *theme = *built;
        theme->themeName = "Day Mode";
        track->invincible = true;
        BeginRun();
        Frames(1);  // from where the countdown held the character onto the track
        float worstHeading = 0.0f, worstObstacle = 0.0f, worstCoin = 0.0f;
        int mirroredSwerveFrames = 0;
        Ref<TrackSegment> newest;
        // Taken after the frame above, so that the jump from the countdown's place is not measured
        // as movement.
        glm::vec3 previous = controller->GetTransform().Position();
        for (int frame = 0; frame < 2400; ++frame) {
            // Kept from before the frame: if another segment is in front afterwards, the step
            // crossed a joint and is left out.
            Ref<TrackSegment> under = track->segments().front();
            Frames(1);
            glm::vec3 now = controller->GetTransform().Position();
            glm::vec3 moved = now - previous;
            previous = now;
            // Within one segment and without a recentring between the frames.
            bool sameSegment = under.Get() == track->segments().front().Get();
            // Very short steps have no dependable direction, and a recentring moves the character
            // by far more than one unit. At 30 frames a second these limits stand for 1.5 and 30
            // units a second.
            if (sameSegment && glm::length(moved) > 0.05f && glm::length(moved) < 1.0f) {
                glm::vec3 facing = controller->GetTransform().Forward();
                // Rounding can bring the dot product just above 1, where acos gives NaN. std::max
                // would then keep its old value, and the frame would drop out unnoticed.
                float degrees = glm::degrees(std::acos(std::min(1.0f, glm::dot(facing, glm::normalize(moved)))));
                worstHeading = std::max(worstHeading, degrees);
                TrackSegment& segment = *track->segments().front();
                // A dot product under 0.9999 means that the movement is more than about 0.8
                // degrees off the segment's own axis, so the track is bending here. The negative x
                // scale below tells a mirrored segment.
                bool swerve = std::abs(glm::dot(segment.GetTransform().Forward(), glm::normalize(moved))) < 0.9999f;
                mirroredSwerveFrames += swerve && segment.GetTransform().LocalScale().x < 0.0f;
            }
            // Each segment is measured once, while it is the last on the track. The empty
            // reference at the start makes the first pass measure the segment already there.
            if (track->segments().back().Get() != newest.Get()) {
                newest = track->segments().back();
                worstObstacle = std::max(worstObstacle, WorstObstacleRow(*newest));
                worstCoin = std::max(worstCoin, WorstCoinRow(*newest));
            }
        }
        // Shows that the limits below were put to the test: a run that met no mirrored swerves
        // could keep its worst values low without proving anything.
        EXPECT_GT(mirroredSwerveFrames, 100);
        EXPECT_LT(worstHeading, 1.0f);
        EXPECT_LT(worstObstacle, 0.02f);
        EXPECT_LT(worstCoin, 0.02f);
        track->End();
        Frames(1);
    }
}

} // namespace
