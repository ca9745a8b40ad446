/*
 * Plays the game through the input system, with taps, swipes and a key press. On a frame it first
 * lifts the finger of the last tap, then tries to tap on through the menus listed in `route`, then
 * updates its figures and steers if a run is moving. Steering copies the runner's state and the
 * hazards ahead into plain values, lets `LookAhead` search them for a plan, and queues at most one
 * swipe. Plans are not kept between frames, while the tap in progress and the figures are.
 */
#include "qa/Autopilot.h"

#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "track/TrackAhead.h"
#include "track/TrackManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr const char* k_ObjectName = "Autopilot";
// How far ahead it looks, in seconds and in world units.
constexpr float k_LookAheadSeconds = 1.8f;
constexpr float k_LookAheadRange = 30.0f;
// Coins this close ahead draw it into their lane.
constexpr float k_CoinReach = 9.0f;
// Real seconds it looks at a screen before it taps on (and between two taps).
constexpr double k_LookAtScreen = 1.0;

using Move = LookAhead::Move;
using Runner = LookAhead::Runner;
using Body = LookAhead::Body;
using Plan = LookAhead::Plan;
using Choice = LookAhead::Choice;
// A plan step at this frame is one to swipe for now; Steer acts on no other.
constexpr int k_SwipeLatency = LookAhead::k_SwipeLatency;

platform::SwipeDirection SwipeOf(Move move) {
    switch (move) {
    case Move::Left: return platform::SwipeDirection::Left;
    case Move::Right: return platform::SwipeDirection::Right;
    case Move::Jump: return platform::SwipeDirection::Up;
    case Move::Slide: return platform::SwipeDirection::Down;
    }
    return platform::SwipeDirection::Up;
}

// With nothing to get past: into the next lane when it has more coins close ahead, else back toward the
// middle lane, where both sides are open; when the move is as clear as staying.
Choice Drift(LookAhead& lookAhead, const Runner& runner, const Body& body, const TrackAhead& ahead, int frames) {
    // Lanes 0, 1 and 2 are centred on -laneOffset, 0 and +laneOffset. With a laneOffset of 1.5,
    // lane 2 takes offsets between 0.9 and 2.1; staying under half a lane keeps a pickup from
    // counting in two lanes. A power-up weighs as much as three coins.
    auto coinsIn = [&](int lane) {
        int count = 0;
        for (const TrackAhead::Pickup& pickup : ahead.pickups) {
            bool inLane = std::abs(pickup.offset - static_cast<float>(lane - 1) * runner.laneOffset) < runner.laneOffset * 0.4f;
            if (inLane && pickup.at > 0.5f && pickup.at < k_CoinReach) count += pickup.powerup ? 3 : 1;
        }
        return count;
    };
    int here = coinsIn(body.lane);
    int best = 0;
    Move move = Move::Left;
    // A side lane must beat the current lane, and the right must beat the left: with 1 here and 3
    // on both sides, it goes left.
    for (int side : {-1, 1}) {
        int lane = body.lane + side;
        if (lane < 0 || lane > 2) continue;
        int coins = coinsIn(lane);
        if (coins > here && coins > best) {
            best = coins;
            move = side < 0 ? Move::Left : Move::Right;
        }
    }
    if (best == 0) {
        // Without a better side lane it stays if already in the middle or if this lane still has
        // coins; otherwise lane 0 goes right and lane 2 goes left.
        if (body.lane == 1 || here > 0) return {Plan{}, LookAhead::Outcome{}};
        move = body.lane == 0 ? Move::Right : Move::Left;
    }
    Plan plan;
    plan.steps[0] = {move, k_SwipeLatency};
    plan.count = 1;
    // The search did not choose this move, so it is simulated against the hazards first. If it is
    // not clear, the empty plan goes back, which Steer takes as no swipe.
    Choice choice{plan, lookAhead.Simulate(runner, body, ahead.hazards, plan, frames)};
    return LookAhead::Clear(choice) ? choice : Choice{Plan{}, LookAhead::Outcome{}};
}

} // namespace

// Creates the object on the first call; later calls find it again by its name.
Autopilot& Autopilot::Of(platform::Engine& engine) {
    if (Autopilot* found = Find(engine)) return *found;
    return engine.CreateObject(k_ObjectName, &engine.KeptScene()).AddComponent<Autopilot>();
}

Autopilot* Autopilot::Find(const platform::Engine& engine) {
    platform::SceneObject* object = engine.Find(k_ObjectName);
    return object ? object->GetComponent<Autopilot>() : nullptr;
}

void Autopilot::OnFrame() {
    // Comes before the test of m_On, so that switching off in the middle of a tap still lifts the
    // finger.
    FinishTap();
    if (!m_On) return;
    WalkMenus();
    TrackManager* track = TrackManager::instance();
    CharacterInputController* controller = track ? track->characterController.Get() : nullptr;
    if (!track || !controller || !track->Owner().IsActiveInHierarchy()) {
        // Makes Watch count a new run the next time the track is active.
        m_InRun = false;
        return;
    }
    // Done before the checks for pause and finish, so the figures stay current while steering is
    // held back.
    Watch(*controller);
    m_Stats.distance = track->worldDistance();
    m_Stats.score = track->score();
    m_Stats.coins = controller->coins();
    GameManager* manager = GameManager::instance();
    auto* game = manager ? dynamic_cast<GameState*>(manager->topState()) : nullptr;
    if (!game || game->isPaused() || game->isFinished() || !track->isMoving()) return;
    platform::InputSystem* input = GetEngine().FindSystem<platform::InputSystem>();
    if (!input) return;
    // The power-up brought along goes on at once, by its key.
    if (controller->inventory && !m_ReserveAsked) {
        // Asked once per run: the flag stays set until Watch sees the next run begin.
        input->KeyDown(platform::Key::E);
        m_ReserveAsked = true;
    }
    Steer(*track, *controller);
}

void Autopilot::WalkMenus() {
    GameManager* manager = GameManager::instance();
    AState* top = manager ? manager->topState() : nullptr;
    double now = GetEngine().Time().realTime;
    // The wait counts from the last tap that landed: after one at 10.0 the next comes at 11.0 or
    // later. A failed try does not move m_LastTap, so it is repeated on the next frame.
    if (!top || m_Tapping || now - m_LastTap < k_LookAtScreen) return;
    for (const Stop& stop : route) {
        if (stop.screen != top->GetName()) continue;
        for (const std::string& path : stop.controls) {
            // Paths are tried in their listed order and the first control that can be tapped wins,
            // so the preferred one belongs first.
            if (Tap(GetEngine().Find(path))) {
                m_LastTap = now;
                return;
            }
        }
    }
}

bool Autopilot::Tap(const platform::SceneObject* control) {
    const platform::Button* button = control ? control->GetComponent<platform::Button>() : nullptr;
    const platform::UiRect* rect = control ? control->GetComponent<platform::UiRect>() : nullptr;
    platform::InputSystem* input = GetEngine().FindSystem<platform::InputSystem>();
    if (!button || !rect || !input || !button->IsInteractable()) return false;
    // Kept so that the release lands on the same point as the press, even if the control moves or
    // goes away in between.
    m_TapAt = rect->ScreenCenter();
    input->TouchDown(k_TapFinger, m_TapAt);
    m_Tapping = true;
    return true;
}

void Autopilot::FinishTap() {
    if (!m_Tapping) return;
    if (platform::InputSystem* input = GetEngine().FindSystem<platform::InputSystem>()) input->TouchUp(k_TapFinger, m_TapAt);
    m_Tapping = false;
}

void Autopilot::Watch(const CharacterInputController& controller) {
    if (!m_InRun) {
        m_InRun = true;
        ++m_Stats.runs;
        // Starts from this run's lives, so that a difference from the previous run is not taken
        // for a hit.
        m_LastLives = controller.currentLife();
        m_ReserveAsked = false;
        m_SeenPowerups.clear();
    }
    int lives = controller.currentLife();
    // Lives falling from 3 to 1 add two hits; a life gained only raises the mark for the next
    // comparison.
    if (lives < m_LastLives) m_Stats.hits += m_LastLives - lives;
    m_LastLives = lives;
    for (const auto& entry : controller.consumables()) {
        Consumable* powerup = entry.Get();
        // A power-up stays in the list over many frames, so those already seen are skipped to
        // count each once per run.
        if (!powerup || std::find(m_SeenPowerups.begin(), m_SeenPowerups.end(), entry) != m_SeenPowerups.end()) continue;
        m_SeenPowerups.push_back(entry);
        ++m_Stats.powerupsUsed;
    }
}

void Autopilot::Steer(const TrackManager& track, const CharacterInputController& controller) {
    // Dereferenced unchecked: OnFrame has already returned if there is no input system.
    platform::InputSystem& input = *GetEngine().FindSystem<platform::InputSystem>();
    float dt = GetEngine().Time().delta;
    const CharacterCollider* collider = controller.characterCollider.Get();
    const platform::BoxCollider* box = collider ? collider->collider() : nullptr;
    // One swipe at a time: the next is planned once the last has played.
    if (input.SwipeFramesLeft() > 0 || dt <= 0.0f || !box) return;

    Runner runner;
    runner.dt = dt;
    runner.minSpeed = track.minSpeed;
    runner.maxSpeed = track.maxSpeed;
    runner.acceleration = track.acceleration();
    runner.laneOffset = track.laneOffset;
    runner.laneChangeSpeed = controller.laneChangeSpeed;
    runner.jumpLength = controller.jumpLength;
    runner.jumpHeight = controller.jumpHeight;
    runner.slideLength = controller.slideLength;
    // The absolute value keeps the extents positive under a mirrored, negative scale.
    glm::vec3 size = box->Size() * glm::abs(collider->GetTransform().LossyScale());
    runner.halfWidth = size.x * 0.5f;
    runner.halfDepth = size.z * 0.5f;
    // The box is taken to be half as high during a slide, so it is doubled back to standing
    // height: 0.8 becomes 1.6.
    runner.height = controller.isSliding() ? size.y * 2.0f : size.y;
    runner.bottom = box->Center().y - size.y * 0.5f;

    Body body;
    glm::vec3 offset = collider->GetTransform().LocalPosition();
    body.x = offset.x;
    body.y = offset.y;
    body.lane = controller.currentLane();
    body.speed = track.speed();
    body.jumping = controller.isJumping();
    // Relative to the runner: a jump begun at 117 with the track now at 120 gives -3.
    body.jumpStart = controller.jumpStart() - track.worldDistance();
    body.sliding = controller.isSliding();
    body.slideStart = controller.slideStart() - track.worldDistance();

    auto started = std::chrono::steady_clock::now();
    TrackAhead ahead = TrackAhead::Read(track, k_LookAheadRange, k_CoinReach);
    // Bounds the search whatever the frame rate: at least 20 frames when they are long, at most
    // 240 when they are very short.
    int frames = std::clamp(LookAhead::Frames(k_LookAheadSeconds, dt), 20, 240);
    Choice best = m_LookAhead.Best(runner, body, ahead.hazards, frames);
    // Coins are considered only when doing nothing is already clear, so they never replace a move
    // that avoids a hazard.
    if (best.plan.count == 0 && LookAhead::Clear(best)) best = Drift(m_LookAhead, runner, body, ahead, frames);
    m_LookAheadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++m_LookAheads;
    // A plan whose first move is due later is dropped, and the next frame plans again from newer
    // positions.
    if (best.plan.count == 0 || best.plan.steps[0].frame != k_SwipeLatency) return;
    input.QueueSwipe(SwipeOf(best.plan.steps[0].move));
    ++m_Stats.swipes;
}

void Autopilot::VisitRefs(platform::RefVisitor& visit) { visit(m_SeenPowerups); }

// Runs, swipes, hits and power-ups add up over the runs, while distance, score and coins are those
// last read from the track and controller.
void Autopilot::Describe(nlohmann::ordered_json& out) const {
    out["on"] = m_On;
    out["runs"] = m_Stats.runs;
    out["swipes"] = m_Stats.swipes;
    out["hits"] = m_Stats.hits;
    out["powerupsUsed"] = m_Stats.powerupsUsed;
    out["distance"] = m_Stats.distance;
    out["score"] = m_Stats.score;
    out["coins"] = m_Stats.coins;
}
