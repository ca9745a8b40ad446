#pragma once

#include "platform/core/Component.h"
#include "platform/core/NameHash.h"
#include "session/GameSession.h"
#include "track/MultiplierChain.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Digest;
class Engine;
class MeshHolder;
class SceneObject;
}
class CharacterInputController;
class ConsumableDatabase;
class TrackSegment;
struct ThemeData;

// Runs a run: the character and theme of the run, the moving window of segments ahead, the character's
// progress along them (speed, distance, score, multiplier), the drifting clouds and the floating origin.
// Its object is active only during a run: Begin activates it and End deactivates it.
class TrackManager final : public platform::Component {
    PLATFORM_COMPONENT(TrackManager)
public:
    using MultiplierModifier = ::MultiplierModifier;

    static constexpr float k_FloatingOriginThreshold = 10000.0f;  // squared distance: 100 units
    static constexpr float k_CountdownToStartLength = 5.0f;
    static constexpr float k_CountdownSpeed = 1.5f;               // countdown units per second
    static constexpr float k_StartingSegmentDistance = 2.0f;
    static constexpr int k_StartingSafeSegments = 2;
    static constexpr int k_StartingCoinPoolSize = 256;
    static constexpr int k_DesiredSegmentCount = 10;
    static constexpr float k_SegmentRemovalDistance = -30.0f;

    static TrackManager* instance() { return s_Instance.Get(); }

    // Power-ups add and remove handlers; each moving frame runs them on the multiplier in order.
    MultiplierChain modifyMultiply;
    platform::Ref<CharacterInputController> characterController;
    float minSpeed = 5.0f;   // world units per second, at the start and after every countdown
    float maxSpeed = 10.0f;
    int32_t speedStep = 4;   // multiplier steps between minSpeed and maxSpeed
    float laneOffset = 1.0f; // world units between lane centres
    bool invincible = false; // test switch handed to the controller's cheat at a fresh run
    platform::Ref<ConsumableDatabase> consumableDatabase;
    platform::Ref<platform::MeshHolder> skyMeshFilter;
    platform::Ref<platform::SceneObject> parallaxRoot;  // optional parent of the clouds
    float parallaxRatio = 0.5f;  // fraction of the character's movement the clouds follow

    int32_t trackSeed() const { return m_TrackSeed; }
    void trackSeed(int32_t seed) { m_TrackSeed = seed; }
    float timeToStart() const { return m_TimeToStart; }
    int32_t score() const { return m_Score; }
    int32_t multiplier() const { return m_Multiplier; }
    float worldDistance() const { return m_TotalWorldDistance; }
    float speed() const { return m_Speed; }
    // Not clamped: above 1 for the one frame the speed overshoots maxSpeed.
    float speedRatio() const { return (m_Speed - minSpeed) / (maxSpeed - minSpeed); }
    // The segment under the character; none, with an error in the log, before the track is built.
    TrackSegment* currentSegment() const;
    const std::vector<platform::Ref<TrackSegment>>& segments() const { return m_Segments; }
    ThemeData* currentTheme() const { return m_CurrentThemeData.get(); }
    bool isMoving() const { return m_IsMoving; }
    // Speed gain per second of this run (it follows the chosen character).
    float acceleration() const { return k_Acceleration; }
    bool isRerun() const { return m_Rerun; }
    void isRerun(bool rerun) { m_Rerun = rerun; }

    // Sets up a fresh run unless isRerun, then starts the countdown.
    void Begin();
    // Tears the run down and deactivates this object; isRerun is the caller's to reset.
    void End();
    // Sets the track moving; a restart also drops the speed back to minSpeed.
    void StartMove(bool isRestart = true);
    void StopMove();
    void AddScore(int amount);
    void PowerupSpawnUpdate();

    void SpawnNewSegment();
    void SpawnObstacle(TrackSegment& segment);
    void SpawnCoinAndPowerup(TrackSegment& segment);

    // Feeds the run's progress, its segments and everything on them into `digest`.
    void AddStateTo(platform::Digest& digest) const;

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    static SessionRef<TrackManager> s_Instance;
    static constexpr int32_t s_StartHash = platform::NameHash("Start");

    // The fresh-run part of Begin; false when the character or theme can't be found.
    bool SetUpFreshRun();
    platform::Routine WaitToStart();
    void FillClouds();
    // Moves the clouds along with the character; `recentre` also shifts them back by `point`.
    void MoveClouds(const glm::vec3& point, bool recentre);
    void RemoveClouds(const glm::vec3& point);
    void RemovePastSegments(const glm::vec3& point);
    // The scene's main camera, which the character carries during a run.
    static platform::SceneObject* MainCamera(platform::Engine& engine);
    // The theme's sky mesh into skyMeshFilter, and its fog.
    void ApplySky(const ThemeData& theme);
    // The theme record as the catalogue holds it, so that the run keeps it alive.
    static std::shared_ptr<ThemeData> FindTheme(const ThemeData* theme);
    uint32_t ClockSeed() const;

    float m_TimeToStart = -1.0f;
    int32_t m_TrackSeed = -1;  // -1: taken from the clock
    float m_CurrentSegmentDistance = 0.0f;
    float m_TotalWorldDistance = 0.0f;
    bool m_IsMoving = false;
    float m_Speed = 0.0f;
    // Seconds of moving time since the last power-up / premium pickup was placed; kept across runs.
    float m_TimeSincePowerup = 0.0f;
    float m_TimeSinceLastPremium = 0.0f;
    int32_t m_Multiplier = 0;
    std::vector<platform::Ref<TrackSegment>> m_Segments;      // the one under the character first
    std::vector<platform::Ref<TrackSegment>> m_PastSegments;  // oldest first, awaiting removal
    int32_t m_SafeSegementLeft = 0;
    std::shared_ptr<ThemeData> m_CurrentThemeData;
    int32_t m_CurrentZone = 0;
    float m_CurrentZoneDistance = 0.0f;
    int32_t m_PreviousSegment = -1;
    int32_t m_Score = 0;
    float m_ScoreAccum = 0.0f;
    bool m_Rerun = false;
    float k_Acceleration = 0.2f;  // speed gain per second; Begin sets it per character
};
