#pragma once

#include "platform/core/Ref.h"
#include "support/GameTest.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
class MeshHolder;
class SceneObject;
}
class AllLaneObstacle;
class Character;
class CharacterCollider;
class CharacterInputController;
class Missile;
class MusicPlayer;
class Obstacle;
class PatrollingObstacle;
class SimpleBarricade;
class TrackManager;
class TrackSegment;
struct ThemeData;

namespace testing_support {

// A game test with what a run needs, small: physics, touch input and audio (a backend that writes the
// name of every clip it starts into `journal`), a theme "Day Mode" of one long zone of two straight
// templates without obstacles, coin and premium templates, a character "Tiny Cat" with an animator, the
// player record and the catalogues loaded, and the run's scene objects as the main scene holds them.
class RunTest : public GameTest {
protected:
    RunTest();

    // A segment template whose path runs through `points` (entry first), in the template library.
    TrackSegment& MakeSegment(const std::string& name, const std::vector<glm::vec3>& points,
                              std::vector<float> obstaclePositions = {},
                              std::vector<platform::Ref<Obstacle>> obstacles = {});
    // A straight template along z with a path point every `spacing` units.
    TrackSegment& MakeStraight(const std::string& name, float length, float spacing = 1.5f);
    // Obstacle templates on layer 9: a one-lane box, a box across all three lanes, and a patrolling and a
    // flying box with an audio source and sounds.
    SimpleBarricade& MakeBarricade();
    AllLaneObstacle& MakeWall();
    PatrollingObstacle& MakePatrol();
    Missile& MakeMissile();
    // A box on the obstacle layer in the active scene.
    platform::SceneObject& MakeBlocker(const glm::vec3& position, const glm::vec3& size);

    // A template object on the obstacle layer with a box of `size` standing on the ground.
    platform::SceneObject& MakeObstacleObject(const std::string& name, const glm::vec3& size);
    // Begin, then frames until the countdown is over and the track moves.
    void BeginRun();
    // Frames until `done` holds, at most `limit`; false when it never did.
    template <class Done>
    bool RunUntil(Done done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Clips started since the start of the test, by name.
    int Played(const std::string& clip) const;

    std::shared_ptr<ThemeData> theme;
    platform::Ref<platform::SceneObject> coinTemplate;
    platform::Ref<platform::SceneObject> premiumTemplate;
    platform::Ref<Character> characterTemplate;
    platform::Ref<MusicPlayer> music;
    platform::Ref<TrackManager> track;
    platform::Ref<CharacterInputController> controller;
    platform::Ref<CharacterCollider> collider;
    platform::Ref<platform::SceneObject> parallax;
    platform::Ref<platform::SceneObject> shadow;
    platform::Ref<platform::SceneObject> camera;
    platform::Ref<platform::MeshHolder> sky;
};

} // namespace testing_support
