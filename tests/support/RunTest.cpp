/*
 * Builds by hand the small world a run needs, then lets tests start it and count what was heard.
 * The constructor goes in dependency order: engine systems first, then templates in the library,
 * then the theme and character that use them, then the scene objects, which are tied together once
 * they all exist. The Make functions add more segment and obstacle templates in the same way, for
 * a test to put into the theme or a segment before it calls BeginRun. Sound is followed through
 * one shared list: the audio backend appends clip names to the journal and Played counts them.
 */
#include "support/RunTest.h"

#include "character/Character.h"
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/PlayerData.h"
#include "content/GameContent.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/RenderSystem.h"
#include "track/AllLaneObstacle.h"
#include "track/Coin.h"
#include "track/Missile.h"
#include "track/MusicPlayer.h"
#include "track/PatrollingObstacle.h"
#include "track/SimpleBarricade.h"
#include "track/ThemeData.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace testing_support {

namespace {

// Silent; names what it starts.
class RecordingBackend final : public AudioBackend {
public:
    // Keeps a reference to the list, not a copy, so the list must outlive the audio system that
    // owns this backend.
    explicit RecordingBackend(std::vector<std::string>& started) : m_Started(started) {}
    const char* Name() const override { return "recording"; }
    void Start(int, const std::shared_ptr<const AudioClip>& clip, double, bool, float) override {
        // A start without a clip is written as an empty name, so it still leaves an entry in the
        // journal.
        m_Started.push_back(clip ? clip->Name() : std::string());
    }
    void Stop(int) override {}
    void SetGain(int, float) override {}
    void SetLoop(int, bool) override {}
    void SetPaused(bool) override {}

private:
    std::vector<std::string>& m_Started;
};

std::shared_ptr<const AudioClip> Beep(const std::string& name) {
    // The samples are one constant value, since nothing is played aloud. What counts is the name,
    // which the backend records and Played looks up, so each sound needs its own.
    return AudioClip::FromFloat(name, 1, 8000, std::vector<float>(800, 0.25f));
}

std::shared_ptr<const AnimatorController> RunnerAnimation() {
    auto controller = std::make_shared<AnimatorController>("Runner");
    // Only parameters and states are declared. No transition is added here, so setting a flag does
    // not by itself lead from one of these states to another.
    for (const char* flag : {"Dead", "Moving", "Jumping", "Sliding"}) controller->AddBool(flag);
    controller->AddFloat("JumpSpeed");
    controller->AddTrigger("Hit");
    controller->AddState("Idle", 1.0f);
    controller->AddState("Start", 1.0f);
    controller->AddState("runStart", 0.5f, false);
    return controller;
}

} // namespace

RunTest::RunTest() {
    Engine& e = engine();
    e.AddSystem(std::make_unique<PhysicsWorld>());
    e.AddSystem(std::make_unique<InputSystem>());
    e.AddSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingBackend>(journal)));
    e.AddSystem(std::make_unique<RenderSystem>());
    content::NameEngineValues(e);
    Scene& library = e.TemplateLibrary();

    SceneObject& coin = library.CreateObject("Coin");
    // Both pickups go on layer 8, apart from the obstacles on layer 9. The premium one differs
    // from the coin in its flag alone.
    coin.SetLayer(8);
    coin.AddComponent<Coin>();
    coin.AddComponent<SphereCollider>(0.3f, glm::vec3(0.0f), true);
    coinTemplate = coin;
    SceneObject& premium = library.CreateObject("Premium");
    premium.SetLayer(8);
    premium.AddComponent<Coin>().isPremium = true;
    premium.AddComponent<SphereCollider>(0.3f, glm::vec3(0.0f), true);
    premiumTemplate = premium;

    theme = std::make_shared<ThemeData>();
    theme->themeName = "Day Mode";
    theme->collectiblePrefab = coin;
    theme->skyMesh = MeshFactory::Box();
    theme->fogColor = {0.2f, 0.3f, 0.4f, 1.0f};
    theme->premiumCollectible = premium;
    // At the default spacing of 1.5, the 15-unit template gets 10 pieces and 11 path points, the
    // 18-unit one 12 pieces and 13 points. Neither is given obstacle positions or obstacles, so a
    // test that wants some must add them.
    theme->zones.push_back({1000, {MakeStraight("Straight A", 15.0f), MakeStraight("Straight B", 18.0f)}});

    SceneObject& runner = library.CreateObject("Tiny Cat");
    Character& character = runner.AddComponent<Character>();
    character.characterName = "Tiny Cat";
    character.animator = runner.AddComponent<Animator>(RunnerAnimation());
    character.jumpSound = Beep("jump");
    character.hitSound = Beep("hit");
    character.deathSound = Beep("death");
    characterTemplate = character;

    SceneObject& musicObject = e.CreateObject("MusicPlayer");
    MusicPlayer& player = musicObject.AddComponent<MusicPlayer>();
    // The player's lists are filled here because LoadCharacterAndThemeData is called on it at the
    // end of the constructor.
    player._themeData.push_back(theme);
    player._character.emplace_back(character);
    music = player;

    // The run's objects: inactive until the run begins.
    camera = e.CreateObject("Main Camera");
    camera->GetTransform().SetPosition(glm::vec3(0.0f, 3.0f, -4.0f));
    camera->AddComponent<Camera>().SetMain(true);
    sky = e.CreateObject("Sky").AddComponent<MeshHolder>();
    parallax = e.CreateObject("Parallax");
    shadow = e.CreateObject("Shadow");

    // Before the player, as in the main scene: the track moves first in each frame, then the controller.
    SceneObject& trackObject = e.CreateObject("TrackManager");
    // Switched off before the component is added, and left off while its fields are filled in
    // further down.
    trackObject.SetActive(false);
    TrackManager& manager = trackObject.AddComponent<TrackManager>();

    SceneObject& playerRoot = e.CreateObject("Player");
    playerRoot.SetActive(false);
    playerRoot.AddComponent<AudioSource>();
    CharacterInputController& input = playerRoot.AddComponent<CharacterInputController>();
    SceneObject& body = e.CreateObject("Collider", playerRoot);
    CharacterCollider& box = body.AddComponent<CharacterCollider>();
    // One unit high and centred half a unit up, so the box reaches from the player's root at 0 to
    // 1.
    body.AddComponent<BoxCollider>(glm::vec3(0.5f, 1.0f, 0.5f), glm::vec3(0.0f, 0.5f, 0.0f), true);
    body.AddComponent<AudioSource>();
    // Controller and collider point at each other, so both have to exist before either can be
    // wired.
    box.controller = input;
    box.coinSound = Beep("coin");
    box.premiumSound = Beep("premium");
    input.characterCollider = box;
    input.blobShadow = shadow;
    input.slideSound = Beep("slide");
    input.powerUpUseSound = Beep("powerup");
    input.laneChangeSpeed = 10.0f;
    controller = input;
    collider = box;

    // The track manager was created before the player for the sake of frame order, so its link to
    // the controller can only be set now.
    manager.characterController = input;
    manager.parallaxRoot = parallax;
    manager.skyMeshFilter = sky;
    // A fixed seed, so that the track's random choices repeat from one test run to the next.
    manager.trackSeed(42);
    track = manager;

    // The record exists before the catalogues are loaded, and one frame then runs over the
    // finished setup, so a test's body starts after that frame.
    PlayerData::Create();
    player.LoadCharacterAndThemeData();
    Frames(1);
}

// Hangs the points under a path object in the order given and turns each to face the next. For
// (0,0,0), (0,0,5), (5,0,5) the first faces +z and the second +x. Neighbouring points must differ,
// as a zero difference has no direction to look along.
TrackSegment& RunTest::MakeSegment(const std::string& name, const std::vector<glm::vec3>& points,
                                   std::vector<float> obstaclePositions, std::vector<Ref<Obstacle>> obstacles) {
    Engine& e = engine();
    SceneObject& root = e.TemplateLibrary().CreateObject(name);
    SceneObject& path = e.CreateObject("Path", root);
    for (size_t i = 0; i < points.size(); ++i) {
        SceneObject& point = e.CreateObject("Point " + std::to_string(i), path);
        point.GetTransform().SetLocalPosition(points[i]);
        if (i + 1 < points.size()) {
            glm::vec3 along = points[i + 1] - points[i];
            point.GetTransform().SetLocalRotation(LookRotation(along));
        } else if (i > 0) {
            // The last point has no next one and takes the heading of the final piece. A single
            // point is left unturned.
            point.GetTransform().SetLocalRotation(LookRotation(points[i] - points[i - 1]));
        }
    }
    TrackSegment& segment = root.AddComponent<TrackSegment>();
    segment.pathParent = path;
    segment.obstaclePositions = std::move(obstaclePositions);
    segment.possibleObstacles = std::move(obstacles);
    return segment;
}

TrackSegment& RunTest::MakeStraight(const std::string& name, float length, float spacing) {
    std::vector<glm::vec3> points;
    // The length wins over the spacing: the piece count is rounded and the pieces are made equal,
    // so that the last point lands on the full length. A length of 4 at 1.5 gives 2.67, hence 3
    // pieces of 1.33. A length of 0.5 would round to none and is raised to one piece. The spacing
    // must not be zero.
    int pieces = std::max(1, static_cast<int>(std::lround(length / spacing)));
    for (int i = 0; i <= pieces; ++i) points.emplace_back(0.0f, 0.0f, length * static_cast<float>(i) / pieces);
    return MakeSegment(name, points);
}

SceneObject& RunTest::MakeObstacleObject(const std::string& name, const glm::vec3& size) {
    SceneObject& object = engine().TemplateLibrary().CreateObject(name);
    object.SetLayer(9);
    // With the centre half a unit up, a box 1 high, such as the barricade's, reaches from 0 to 1.
    object.AddComponent<BoxCollider>(size, glm::vec3(0.0f, 0.5f, 0.0f));
    return object;
}

SimpleBarricade& RunTest::MakeBarricade() {
    return MakeObstacleObject("Barricade", {0.8f, 1.0f, 0.3f}).AddComponent<SimpleBarricade>();
}

// Three units wide about the middle, so it spans -1.5 to 1.5 across the track, where the barricade
// covers only -0.4 to 0.4.
AllLaneObstacle& RunTest::MakeWall() { return MakeObstacleObject("Wall", {3.0f, 1.0f, 0.3f}).AddComponent<AllLaneObstacle>(); }

PatrollingObstacle& RunTest::MakePatrol() {
    SceneObject& object = MakeObstacleObject("Patrol", {0.6f, 0.5f, 0.4f});
    object.AddComponent<AudioSource>();
    PatrollingObstacle& patrol = object.AddComponent<PatrollingObstacle>();
    // Patrol and impact clips have different names, so that a test can tell from the journal which
    // one was started.
    patrol.patrollingSound = {Beep("squeak"), Beep("scurry")};
    patrol.impactedSound = Beep("squash");
    return patrol;
}

Missile& RunTest::MakeMissile() {
    SceneObject& object = MakeObstacleObject("Missile", {0.5f, 0.5f, 1.0f});
    object.AddComponent<AudioSource>();
    Missile& missile = object.AddComponent<Missile>();
    missile.movingSound = {Beep("whoosh"), Beep("roar")};
    missile.impactedSound = Beep("bang");
    return missile;
}

// Goes straight into the scene and not into the template library, so it stands there without any
// segment spawning it.
SceneObject& RunTest::MakeBlocker(const glm::vec3& position, const glm::vec3& size) {
    SceneObject& object = engine().CreateObject("Blocker");
    object.SetLayer(9);
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>(size);
    return object;
}

void RunTest::BeginRun() {
    track->Begin();
    // A failed fatal assertion leaves only this function, not the test that called it. A test that
    // must not go on without a moving track has to check HasFatalFailure itself.
    ASSERT_TRUE(RunUntil([&] { return track->isMoving(); }, 200)) << "the countdown did not end";
}

int RunTest::Played(const std::string& clip) const {
    // Names must match exactly. Asking for an empty name counts the starts that had no clip.
    return static_cast<int>(std::count(journal.begin(), journal.end(), clip));
}

} // namespace testing_support
