/*
 * Runs the track from setup to end. Begin sets up a fresh run unless m_Rerun is set, then starts
 * WaitToStart, which counts down and turns movement on. OnFrame keeps segments and clouds filled,
 * and while m_IsMoving is set it advances the distance, places the character on the front segment
 * and updates score, speed and multiplier. m_Segments starts with the segment under the character;
 * those run past go to m_PastSegments. End destroys both lists and the character and switches the
 * manager's object off.
 */
#include "track/TrackManager.h"

#include "character/Character.h"
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "character/PlayerData.h"
#include "platform/animation/Animator.h"
#include "platform/core/Digest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/Json.h"
#include "track/CharacterDatabase.h"
#include "track/Coin.h"
#include "track/MusicPlayer.h"
#include "track/Pooler.h"
#include "track/ThemeData.h"
#include "track/ThemeDatabase.h"
#include "track/TrackSegment.h"

#include <nlohmann/json.hpp>

#include <cmath>

SessionRef<TrackManager> TrackManager::s_Instance;

namespace {

// A theme the track can be built from: zones, each with templates whose path has a length.
bool IsPlayable(const ThemeData& theme) {
    if (theme.zones.empty() || !theme.collectiblePrefab) return false;
    for (const ThemeZone& zone : theme.zones) {
        if (zone.prefabList.empty()) return false;
        for (const auto& prefab : zone.prefabList) {
            TrackSegment* segment = prefab.Get();
            if (!segment) return false;
            // The length is worked out on the template itself, just before it is read.
            segment->UpdateWorldLength();
            // Written this way round so that a length that is not a number fails too. OnFrame
            // divides by the length, so zero must not get through.
            if (!(segment->worldLength() > 0.0f)) return false;
        }
    }
    return true;
}

} // namespace

void TrackManager::OnWake() {
    m_ScoreAccum = 0.0f;
    s_Instance = this;
}

TrackSegment* TrackManager::currentSegment() const {
    if (m_Segments.empty()) {
        platform::Log::Write(platform::LogLevel::Error, "There is no current segment: the track is not built", &Owner());
        return nullptr;
    }
    return m_Segments.front().Get();
}

uint32_t TrackManager::ClockSeed() const {
    // The low bits of the local time in ticks of 100 ns, from the engine's clock.
    return static_cast<uint32_t>(GetEngine().NowTicks());
}

// Trades the catalogue's bare pointer for its shared one, so that the run can hold on to the
// theme. A null or unknown pointer gives null.
std::shared_ptr<ThemeData> TrackManager::FindTheme(const ThemeData* theme) {
    if (const auto* themes = ThemeDatabase::dictionnary()) {
        for (const auto& entry : *themes) {
            if (entry.get() == theme) return entry;
        }
    }
    return nullptr;
}

void TrackManager::Begin() {
    CharacterInputController* controller = characterController.Get();
    if (!controller) {
        platform::Log::Write(platform::LogLevel::Error, "The track manager has no character controller: no run",
                             &Owner());
        return;
    }
    // With m_Rerun set the setup is skipped, so the character, score and distance carry on. A
    // failed setup starts no countdown.
    if (!m_Rerun && !SetUpFreshRun()) return;
    controller->Begin();
    StartRoutine(WaitToStart());
}

bool TrackManager::SetUpFreshRun() {
    CharacterInputController& controller = *characterController;
    CharacterCollider* collider = controller.characterCollider.Get();
    PlayerData* record = PlayerData::instance();
    // What the run is made of is looked up first, so that a missing piece changes nothing.
    auto pick = [](const std::vector<std::string>& names, int32_t index) {
        // The sign is tested before the cast, because a negative index would turn into a huge one.
        // An index outside the list gives an empty name.
        return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)]
                                                                        : std::string();
    };
    std::string characterName = record ? pick(record->characters, record->usedCharacter) : std::string();
    std::string themeName = record ? pick(record->themes, record->usedTheme) : std::string();
    Character* characterTemplate = CharacterDatabase::GetCharacter(characterName);
    std::shared_ptr<ThemeData> theme = FindTheme(ThemeDatabase::GetThemeData(themeName));
    if (!record || !collider || !characterTemplate || !theme || !IsPlayable(*theme)) {
        platform::Log::Write(platform::LogLevel::Error,
                             fmt::format("Can't begin a run with the character \"{}\" and the theme \"{}\"{}",
                                         characterName, themeName,
                                         !record      ? ": there is no player record"
                                         : !collider  ? ": the controller has no collider"
                                         : !characterTemplate ? ": no such character"
                                         : !theme     ? ": no such theme"
                                                      : ": the theme has no playable track"),
                             &Owner());
        return false;
    }

    platform::Engine& engine = GetEngine();
    // -1 asks for a seed from the clock. Another value is used as it stands, so runs can be given
    // the same random sequence.
    uint32_t seed = m_TrackSeed == -1 ? ClockSeed() : static_cast<uint32_t>(m_TrackSeed);
    engine.Random().Seed(static_cast<int32_t>(seed));

    m_CurrentSegmentDistance = k_StartingSegmentDistance;
    m_TotalWorldDistance = 0.0f;

    controller.Owner().SetActive(true);

    platform::SceneObject& characterObject =
        engine.Copy(characterTemplate->Owner(), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    characterObject.SetParent(&collider->Owner(), false);
    Character* character = characterObject.GetComponent<Character>();

    // The camera rides on the controller's object during the run; End takes it off again.
    if (platform::SceneObject* camera = MainCamera(engine)) camera->SetParent(&controller.Owner(), true);

    character->SetupAccesory(record->usedAccessory);

    controller.character = character;
    controller.trackManager = this;
    controller.Init();
    controller.CheatInvincible(invincible);

    m_CurrentThemeData = theme;
    m_CurrentZone = 0;
    m_CurrentZoneDistance = 0.0f;

    ApplySky(*theme);

    Owner().SetActive(true);
    controller.Owner().SetActive(true);

    controller.coins(0);
    controller.premium(0);
    m_Score = 0;
    m_ScoreAccum = 0.0f;
    m_SafeSegementLeft = k_StartingSafeSegments;

    // Replaces the pool of the run before, so that coins come from this theme's template.
    // IsPlayable has checked that the template is set.
    Coin::coinPool = std::make_unique<Pooler>(*theme->collectiblePrefab, k_StartingCoinPoolSize);

    record->StartRunMissions(this);

    // By the chosen character's position in the player's list, not by its name.
    k_Acceleration = 0.2f;
    // Positions count from zero: the third character gets 0.7 and the fourth 1.2. The value is put
    // back to 0.2 first because it would otherwise carry over from the last run.
    if (record->usedCharacter == 2) {
        k_Acceleration = 0.7f;
    } else if (record->usedCharacter == 3) {
        k_Acceleration = 1.2f;
    }
    return true;
}

platform::Routine TrackManager::WaitToStart() {
    if (CharacterInputController* controller = characterController.Get()) {
        Character* character = controller->character.Get();
        if (platform::Animator* animator = character ? character->animator.Get() : nullptr) animator->Play(s_StartHash);
    }
    m_TimeToStart = k_CountdownToStartLength;
    // Goes on until the time drops below zero, so even a countdown length of 0 waits at least one
    // frame.
    while (m_TimeToStart >= 0.0f) {
        co_await platform::NextFrame{};
        m_TimeToStart -= GetEngine().Time().delta * k_CountdownSpeed;
    }
    // The last step may overshoot by a different amount each time; a fixed -1 marks the countdown
    // as over.
    m_TimeToStart = -1.0f;

    // Looked up again, since frames have passed during the countdown and the controller may be
    // gone.
    CharacterInputController* controller = characterController.Get();
    if (controller && m_Rerun) {
        if (CharacterCollider* collider = controller->characterCollider.Get()) collider->SetInvincible(2.0f);
    }
    if (controller) controller->StartRunning();
    // Every countdown, also a second chance's, restarts at minimum speed.
    m_IsMoving = true;
    m_Speed = minSpeed;
}

void TrackManager::StartMove(bool isRestart) {
    m_IsMoving = true;
    // StopMove leaves the speed alone, so StartMove(false) goes on at the old speed and
    // StartMove(true) drops to the minimum.
    if (isRestart) m_Speed = minSpeed;
}

void TrackManager::StopMove() { m_IsMoving = false; }

// Goes straight into the score, past m_ScoreAccum. An amount of 5 at a multiplier of 3 adds 15.
void TrackManager::AddScore(int amount) { m_Score += amount * m_Multiplier; }

// OnFrame gets to this call only while the track moves, so the time spent standing still isn't
// added there.
void TrackManager::PowerupSpawnUpdate() {
    float delta = DeltaTime();
    m_TimeSincePowerup += delta;
    m_TimeSinceLastPremium += delta;
}

void TrackManager::End() {
    platform::Engine& engine = GetEngine();
    // Pickups on them go with them: no coin goes back to the pool.
    for (const auto& segment : m_Segments) {
        if (TrackSegment* alive = segment.Get()) engine.Destroy(alive->Owner());
    }
    for (const auto& segment : m_PastSegments) {
        if (TrackSegment* alive = segment.Get()) engine.Destroy(alive->Owner());
    }
    m_Segments.clear();
    m_PastSegments.clear();

    CharacterInputController* controller = characterController.Get();
    if (controller) controller->End();

    Owner().SetActive(false);

    if (controller) {
        // Destroyed before the link is cleared, since the link is how the character is found.
        if (Character* character = controller->character.Get()) engine.Destroy(character->Owner());
        controller->character = nullptr;
    }
    // Must come before the controller's object is switched off, or the camera, as its child, would
    // go inactive with it.
    if (platform::SceneObject* camera = MainCamera(engine)) camera->SetParent(nullptr, true);
    if (controller) controller->Owner().SetActive(false);

    if (platform::SceneObject* clouds = parallaxRoot.Get()) {
        // Counting upwards relies on Destroy leaving the child list as it is during the loop; if
        // children left at once, every second one would be passed over.
        for (size_t i = 0; i < clouds->ChildCount(); ++i) engine.Destroy(clouds->Child(i));
    }

    if (controller) {
        // A consumable still held goes back to the player's record. The slot is emptied even when
        // there is no record.
        if (Consumable* unused = controller->inventory.Get()) {
            if (PlayerData* record = PlayerData::instance()) record->Add(unused->GetConsumableType());
            controller->inventory = nullptr;
        }
    }
}

void TrackManager::OnFrame() {
    // Keep the track and the clouds filled, also while stopped.
    while (m_Segments.size() < static_cast<size_t>(k_DesiredSegmentCount)) {
        size_t before = m_Segments.size();
        SpawnNewSegment();
        // If no segment was added, another try in this frame could go on forever, so the loop
        // gives up until the next one.
        if (m_Segments.size() == before) break;
    }
    FillClouds();

    if (!m_IsMoving) return;

    // Score: one world unit is one base point, times last frame's multiplier.
    float scaledSpeed = m_Speed * DeltaTime();
    m_ScoreAccum += scaledSpeed;
    m_CurrentZoneDistance += scaledSpeed;
    // Whole units become points and the fraction waits: 2.4 at a multiplier of 3 adds 6 to the
    // score and leaves 0.4.
    auto points = static_cast<int32_t>(std::floor(m_ScoreAccum));
    if (points != 0) {
        m_Score += points * m_Multiplier;
        m_ScoreAccum -= static_cast<float>(points);
    }
    m_TotalWorldDistance += scaledSpeed;
    m_CurrentSegmentDistance += scaledSpeed;

    // Leave the segment run past; at most one per frame.
    if (m_Segments.empty() || !m_Segments.front()) return;
    if (m_CurrentSegmentDistance > m_Segments.front()->worldLength()) {
        // The overshoot is carried over: 31.5 on a segment 30 long becomes 1.5 on the next.
        m_CurrentSegmentDistance -= m_Segments.front()->worldLength();
        m_PastSegments.push_back(m_Segments.front());
        m_Segments.erase(m_Segments.begin());
    }
    // Checked again because the erase may have removed the last segment.
    if (m_Segments.empty() || !m_Segments.front()) return;

    // Place the character, moving the world back to the origin when it has strayed too far.
    TrackSegment& current = *m_Segments.front();
    float t = m_CurrentSegmentDistance / current.worldLength();
    glm::vec3 position;
    glm::quat rotation;
    current.GetPointAt(t, position, rotation);
    // The dot product is the squared distance from the origin, so the threshold is a squared
    // distance as well.
    bool needRecenter = glm::dot(position, position) > k_FloatingOriginThreshold;

    // Called while `position` is still the place before the shift, which is the amount the world
    // is about to move by.
    MoveClouds(position, needRecenter);

    if (needRecenter) {
        // Both lists move by the same vector, so the joints between segments stay closed and those
        // behind stay in line.
        for (auto* list : {&m_Segments, &m_PastSegments}) {
            for (const auto& segment : *list) {
                if (TrackSegment* alive = segment.Get()) {
                    platform::Transform& placed = alive->GetTransform();
                    placed.SetPosition(placed.Position() - position);
                }
            }
        }
        // Read again from the moved segment. The old value would put the character where the track
        // was before the shift.
        current.GetPointAt(t, position, rotation);
    }

    if (CharacterInputController* controller = characterController.Get()) {
        controller->GetTransform().SetPositionAndRotation(position, rotation);
    }

    // From here on `position` is the place after any shift, in step with the segments.
    RemoveClouds(position);
    RemovePastSegments(position);

    PowerupSpawnUpdate();

    // The speed may pass maxSpeed by one frame's gain, for one frame.
    if (m_Speed < maxSpeed) {
        m_Speed += k_Acceleration * DeltaTime();
    } else {
        m_Speed = maxSpeed;
    }

    // Never below 1 while the ratio isn't negative. A ratio of 0.5 with a speedStep of 4 gives 1 +
    // 2 = 3.
    m_Multiplier = 1 + static_cast<int32_t>(std::floor(speedRatio() * static_cast<float>(speedStep)));
    // The hook, when set, has the last word; its result multiplies the points of the next moving
    // frame.
    if (!modifyMultiply.empty()) m_Multiplier = modifyMultiply(m_Multiplier);

    if (PlayerData* record = PlayerData::instance()) record->UpdateMissions(this);
    if (MusicPlayer* music = MusicPlayer::instance()) music->UpdateVolumes(speedRatio());
}

namespace {

// An object and what lies under it: names, activity and local placements, in child order.
void AddTreeTo(const platform::SceneObject& object, platform::Digest& digest) {
    const platform::Transform& placed = object.GetTransform();
    const glm::vec3& position = placed.LocalPosition();
    const glm::quat& rotation = placed.LocalRotation();
    const glm::vec3& scale = placed.LocalScale();
    digest.AddText(object.Name()).Add(object.IsActiveSelf());
    for (float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, scale.x,
                        scale.y, scale.z}) {
        digest.Add(value);
    }
    // The child count goes in before the children, so a parent with two children and a chain of
    // three objects feed different data even when the objects themselves are alike.
    digest.Add(static_cast<uint64_t>(object.ChildCount()));
    for (size_t i = 0; i < object.ChildCount(); ++i) AddTreeTo(object.Child(i), digest);
}

} // namespace

void TrackManager::AddStateTo(platform::Digest& digest) const {
    digest.Add(m_TimeToStart).Add(m_TrackSeed).Add(m_CurrentSegmentDistance).Add(m_TotalWorldDistance).Add(m_IsMoving);
    digest.Add(m_Speed).Add(m_TimeSincePowerup).Add(m_TimeSinceLastPremium).Add(m_Multiplier).Add(m_SafeSegementLeft);
    digest.Add(m_CurrentZone).Add(m_CurrentZoneDistance).Add(m_PreviousSegment).Add(m_Score).Add(m_ScoreAccum);
    digest.Add(m_Rerun).Add(k_Acceleration);
    digest.AddText(m_CurrentThemeData ? m_CurrentThemeData->themeName : std::string());
    for (const auto* list : {&m_Segments, &m_PastSegments}) {
        // The size goes ahead of the trees, so a segment passing from one list to the other shows
        // in the digest. A lost segment counts in the size but adds no tree.
        digest.Add(static_cast<uint64_t>(list->size()));
        for (const auto& segment : *list) {
            if (const TrackSegment* alive = segment.Get()) AddTreeTo(alive->Owner(), digest);
        }
    }
}

// The current theme isn't visited here; it is held by a shared pointer.
void TrackManager::VisitRefs(platform::RefVisitor& visit) {
    visit(characterController);
    visit(consumableDatabase);
    visit(skyMeshFilter);
    visit(parallaxRoot);
    visit(m_Segments);
    visit(m_PastSegments);
}

void TrackManager::Describe(nlohmann::ordered_json& out) const {
    out["moving"] = m_IsMoving;
    out["speed"] = platform::Json::Float(m_Speed);
    out["worldDistance"] = platform::Json::Float(m_TotalWorldDistance);
    out["score"] = m_Score;
    out["multiplier"] = m_Multiplier;
    out["segments"] = m_Segments.size();
    out["zone"] = m_CurrentZone;
    // Without a theme the entry is a JSON null, so the key is present either way.
    out["theme"] = m_CurrentThemeData ? nlohmann::ordered_json(m_CurrentThemeData->themeName) : nlohmann::ordered_json();
}
