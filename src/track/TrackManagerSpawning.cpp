// The track manager's building of the track ahead: segments, their obstacles, coins and pickups.
#include "track/TrackManager.h"

#include "character/Consumable.h"
#include "character/ConsumableDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "track/Coin.h"
#include "track/Obstacle.h"
#include "track/Pooler.h"
#include "track/ThemeData.h"
#include "track/TrackSegment.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int k_LaneCount = 3;
constexpr float k_PickupSpacing = 1.5f;          // world units between pickup positions
constexpr float k_LaneTestRadius = 0.4f;
constexpr uint32_t k_ObstacleLayerMask = 512;    // layer 9 only
constexpr float k_PowerupChancePerSecond = 0.5f * 0.001f;
constexpr float k_PremiumChancePerSecond = 0.5f * 0.0001f;
constexpr float k_MirrorChance = 0.5f;           // a draw above it mirrors the segment

const glm::quat k_NoRotation{1.0f, 0.0f, 0.0f, 0.0f};

} // namespace

void TrackManager::SpawnNewSegment() {
    ThemeData* theme = m_CurrentThemeData.get();
    // Begin only starts with a theme whose zones all have templates.
    if (!theme || theme->zones.empty()) return;
    platform::Engine& engine = GetEngine();
    platform::Random& random = engine.Random();

    // Zones change with the distance run, at most one step per segment.
    if (m_CurrentZoneDistance > static_cast<float>(theme->zones[static_cast<size_t>(m_CurrentZone)].length)) {
        ++m_CurrentZone;
        if (m_CurrentZone >= static_cast<int32_t>(theme->zones.size())) m_CurrentZone = 0;
        m_CurrentZoneDistance = 0.0f;
    }
    const ThemeZone& zone = theme->zones[static_cast<size_t>(m_CurrentZone)];
    auto count = static_cast<int32_t>(zone.prefabList.size());
    int32_t pick = random.Range(0, count);
    if (pick == m_PreviousSegment) pick = (pick + 1) % count;
    m_PreviousSegment = pick;
    TrackSegment* prefab = zone.prefabList[static_cast<size_t>(pick)].Get();
    if (!prefab) return;

    platform::SceneObject& copy = engine.Copy(prefab->Owner(), glm::vec3(0.0f), k_NoRotation);
    TrackSegment& segment = *copy.GetComponent<TrackSegment>();
    platform::Transform& placed = copy.GetTransform();

    glm::vec3 exitPosition = GetTransform().Position();
    glm::quat exitRotation = GetTransform().Rotation();
    if (!m_Segments.empty()) {
        if (TrackSegment* last = m_Segments.back().Get()) last->GetPointAt(1.0f, exitPosition, exitRotation);
    }
    placed.SetRotation(exitRotation);
    glm::vec3 entryPosition;
    glm::quat entryRotation;
    segment.GetPointAt(0.0f, entryPosition, entryRotation);
    placed.SetPosition(exitPosition + (placed.Position() - entryPosition));

    segment.manager = this;

    // The segment's path and model are mirrored; what is placed under objectRoot is not.
    glm::vec3 scale = random.Value() > k_MirrorChance ? glm::vec3(-1.0f, 1.0f, 1.0f) : glm::vec3(1.0f);
    placed.SetLocalScale(scale);
    if (platform::SceneObject* root = segment.objectRoot.Get()) {
        root->GetTransform().SetLocalScale(glm::vec3(1.0f / scale.x, 1.0f, 1.0f));
    }

    if (m_SafeSegementLeft > 0) {
        --m_SafeSegementLeft;
    } else {
        SpawnObstacle(segment);
    }

    m_Segments.emplace_back(segment);
}

void TrackManager::SpawnObstacle(TrackSegment& segment) {
    if (!segment.possibleObstacles.empty()) {
        platform::Random& random = GetEngine().Random();
        auto kinds = static_cast<int32_t>(segment.possibleObstacles.size());
        for (float position : segment.obstaclePositions) {
            int32_t kind = random.Range(0, kinds);
            if (Obstacle* obstacle = segment.possibleObstacles[static_cast<size_t>(kind)].Get()) {
                obstacle->Spawn(segment, position);
            }
        }
    }
    SpawnCoinAndPowerup(segment);
}

void TrackManager::SpawnCoinAndPowerup(TrackSegment& segment) {
    platform::Engine& engine = GetEngine();
    platform::Random& random = engine.Random();
    platform::PhysicsWorld* physics = engine.FindSystem<platform::PhysicsWorld>();
    ConsumableDatabase* catalogue = consumableDatabase.Get();

    int32_t currentLane = random.Range(0, k_LaneCount);
    // Taken once per segment, from the timers as they are now.
    float powerupChance = std::clamp(std::floor(m_TimeSincePowerup) * k_PowerupChancePerSecond, 0.0f, 1.0f);
    float premiumChance = std::clamp(std::floor(m_TimeSinceLastPremium) * k_PremiumChancePerSecond, 0.0f, 1.0f);

    float length = segment.worldLength();
    for (float distance = 0.0f; distance < length; distance += k_PickupSpacing) {
        glm::vec3 position;
        glm::quat rotation;
        segment.GetPointAt(distance / length, position, rotation);
        glm::vec3 right = rotation * platform::Axes::Right;
        auto laneCentre = [&](int32_t lane) {
            return position + right * (laneOffset * static_cast<float>(lane - 1));
        };

        // From the current lane rightward, wrapping; all three blocked places nothing here.
        int32_t testedLane = currentLane;
        bool laneValid = true;
        while (physics && physics->CheckSphere(laneCentre(testedLane), k_LaneTestRadius, k_ObstacleLayerMask)) {
            testedLane = (testedLane + 1) % k_LaneCount;
            if (testedLane == currentLane) {
                laneValid = false;
                break;
            }
        }
        if (!laneValid) continue;
        currentLane = testedLane;
        glm::vec3 pickupPosition = laneCentre(currentLane);

        // A power-up that can't be placed (a kind the track may not carry, or none in the catalogue)
        // leaves the step to the premium and the coin. Were it to leave the step empty, the chance,
        // which only a placed power-up resets, would empty every step once it reached 1.
        bool powerupPlaced = false;
        if (random.Value() < powerupChance) {
            auto kinds = catalogue ? static_cast<int32_t>(catalogue->consumbales.size()) : 0;
            int32_t kind = random.Range(0, kinds);
            Consumable* powerup = kind < kinds ? catalogue->consumbales[static_cast<size_t>(kind)].Get() : nullptr;
            if (powerup && powerup->canBeSpawned) {
                m_TimeSincePowerup = 0.0f;
                powerupChance = 0.0f;
                engine.Copy(powerup->Owner(), pickupPosition, rotation).SetParent(&segment.Owner(), true);
                powerupPlaced = true;
            }
        }
        if (powerupPlaced) continue;
        if (random.Value() < premiumChance) {
            m_TimeSinceLastPremium = 0.0f;
            premiumChance = 0.0f;
            if (platform::SceneObject* premium = m_CurrentThemeData->premiumCollectible.Get()) {
                engine.Copy(*premium, pickupPosition, rotation).SetParent(&segment.Owner(), true);
            }
        } else if (Coin::coinPool) {
            // Under the collectibles holder, so that the segment's Cleanup gives it back to the pool.
            if (platform::SceneObject* coin = Coin::coinPool->Get(pickupPosition, rotation)) {
                coin->SetParent(segment.collectibleTransform.Get(), true);
            }
        }
    }
}
