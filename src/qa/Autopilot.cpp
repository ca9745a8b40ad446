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

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr const char* k_ObjectName = "Autopilot";
// How far ahead it looks, in seconds and in world units.
constexpr float k_LookAheadSeconds = 1.8f;
constexpr float k_LookAheadRange = 30.0f;
// A gap wider than this is as good as any: it does not move away from what it already clears by this.
constexpr float k_EnoughClearance = 0.22f;
// Less than this counts as a hit: the physics gives its boxes a thin margin and sees the track turn.
constexpr float k_SafetyGap = 0.04f;
// What lies closer than this along the track counts: passing a box by little along it is as close a
// call as passing over it by little.
constexpr float k_AlongWindow = 0.5f;
// A swipe acts on the second frame after it is queued (down, then the first move).
constexpr int k_SwipeLatency = 2;
// When the first move of a plan may begin, and the second after it, in seconds.
constexpr std::array<float, 9> k_FirstMoveAt{0.0f, 0.067f, 0.133f, 0.2f, 0.3f, 0.4f, 0.533f, 0.7f, 0.9f};
constexpr std::array<float, 6> k_SecondMoveAfter{0.133f, 0.2f, 0.3f, 0.433f, 0.6f, 0.8f};
// Coins this close ahead draw it into their lane.
constexpr float k_CoinReach = 9.0f;
// Real seconds it looks at a screen before it taps on (and between two taps).
constexpr double k_LookAtScreen = 1.0;

enum class Move { Left, Right, Jump, Slide };
constexpr std::array<Move, 4> k_Moves{Move::Left, Move::Right, Move::Jump, Move::Slide};

platform::SwipeDirection SwipeOf(Move move) {
    switch (move) {
    case Move::Left: return platform::SwipeDirection::Left;
    case Move::Right: return platform::SwipeDirection::Right;
    case Move::Jump: return platform::SwipeDirection::Up;
    case Move::Slide: return platform::SwipeDirection::Down;
    }
    return platform::SwipeDirection::Up;
}

struct Step {
    Move move;
    int frame;  // the look-ahead frame it acts in
};

struct Plan {
    std::array<Step, 2> steps{};
    int count = 0;
    int FirstFrame() const { return count > 0 ? steps[0].frame : std::numeric_limits<int>::max(); }
};

// What stays the same over the look-ahead: the run's tunables and the character's box.
struct Runner {
    float dt = 1.0f / 30.0f;
    float minSpeed = 5.0f;
    float maxSpeed = 10.0f;
    float acceleration = 0.2f;
    float laneOffset = 1.0f;
    float laneChangeSpeed = 10.0f;
    float jumpLength = 2.0f;
    float jumpHeight = 1.2f;
    float slideLength = 2.0f;
    float halfWidth = 0.3f;
    float halfDepth = 0.3f;
    float height = 1.2f;   // standing; a slide halves it
    float bottom = 0.0f;   // the box's bottom above the collider's origin

    float MoveLength(float length, float speed) const {
        float ratio = (std::max(speed, minSpeed) - minSpeed) / (maxSpeed - minSpeed);
        return length * (1.0f + ratio);
    }
};

// The character as the controller moves it, measured from where it is now along the track.
struct Body {
    float x = 0.0f;  // the collider's offset: lane and height
    float y = 0.0f;
    int lane = 1;
    float d = 0.0f;  // distance run since now
    float speed = 0.0f;
    bool jumping = false;
    float jumpStart = 0.0f;
    bool sliding = false;
    float slideStart = 0.0f;
};

struct Outcome {
    bool safe = true;
    float clearance = std::numeric_limits<float>::max();  // the least gap to anything it passed
    float room = 0.0f;  // the gaps added up over the frames: more where a move is better placed
    int firstHit = std::numeric_limits<int>::max();
};

// One frame as the track and the controller make it: the track moves on and speeds up, then the
// controller takes the swipe, ends a slide or a jump run their length and moves the collider.
void StepFrame(const Runner& runner, Body& body, const Move* move) {
    body.d += body.speed * runner.dt;
    if (body.speed < runner.maxSpeed) {
        body.speed += runner.acceleration * runner.dt;
    } else {
        body.speed = runner.maxSpeed;
    }
    if (move) {
        switch (*move) {
        case Move::Left:
        case Move::Right: {
            int lane = body.lane + (*move == Move::Left ? -1 : 1);
            if (lane >= 0 && lane <= 2) body.lane = lane;
            break;
        }
        case Move::Jump:
            if (!body.jumping) {
                body.sliding = false;
                body.jumping = true;
                body.jumpStart = body.d;
            }
            break;
        case Move::Slide:
            if (!body.jumping && !body.sliding) {
                body.sliding = true;
                body.slideStart = body.d;
            }
            break;
        }
    }
    if (body.sliding && (body.d - body.slideStart) / runner.MoveLength(runner.slideLength, body.speed) >= 1.0f) {
        body.sliding = false;
    }
    float targetY = 0.0f;
    if (body.jumping) {
        float ratio = (body.d - body.jumpStart) / runner.MoveLength(runner.jumpLength, body.speed);
        if (ratio >= 1.0f) {
            body.jumping = false;
        } else {
            targetY = std::sin(ratio * glm::pi<float>()) * runner.jumpHeight;
        }
    }
    glm::vec2 at = platform::MoveTowards(glm::vec3(body.x, body.y, 0.0f),
                                         glm::vec3(static_cast<float>(body.lane - 1) * runner.laneOffset, targetY, 0.0f),
                                         runner.laneChangeSpeed * runner.dt);
    body.x = at.x;
    body.y = at.y;
}

// Where a hazard's box lies `seconds` from now, once the character has run `run`.
void Place(const TrackAhead::Hazard& hazard, float seconds, float run, float speed, float& from, float& to) {
    float shift = hazard.approach * seconds;
    if (hazard.approach == 0.0f && hazard.kind == TrackAhead::Hazard::Kind::Missile && run > hazard.setsOffIn) {
        // It flew off once the character had run setsOffIn: for as long as that took at this speed.
        float flying = (run - hazard.setsOffIn) / std::max(speed, 0.1f);
        shift = 5.0f * flying;
    }
    from = hazard.from - shift;
    to = hazard.to - shift;
}

Outcome Simulate(const Runner& runner, Body body, const std::vector<TrackAhead::Hazard>& hazards, const Plan& plan,
                 int frames) {
    Outcome outcome;
    int next = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        const Move* move = nullptr;
        if (next < plan.count && plan.steps[static_cast<size_t>(next)].frame == frame) move = &plan.steps[static_cast<size_t>(next++)].move;
        StepFrame(runner, body, move);
        float bottom = body.y + runner.bottom;
        float top = bottom + (body.sliding ? runner.height * 0.5f : runner.height);
        for (const TrackAhead::Hazard& hazard : hazards) {
            float from = 0.0f;
            float to = 0.0f;
            Place(hazard, static_cast<float>(frame) * runner.dt, body.d, body.speed, from, to);
            float along = std::max(from - (body.d + runner.halfDepth), (body.d - runner.halfDepth) - to);
            if (along > k_AlongWindow) continue;
            float aside = std::max(hazard.left - (body.x + runner.halfWidth), (body.x - runner.halfWidth) - hazard.right);
            float above = std::max(hazard.bottom - top, bottom - hazard.top);
            float gap = std::max({along, aside, above});
            outcome.clearance = std::min(outcome.clearance, gap);
            outcome.room += std::min(gap, k_AlongWindow);
            if (gap < k_SafetyGap) {
                outcome.safe = false;
                outcome.firstHit = frame;
                return outcome;
            }
        }
    }
    return outcome;
}

struct Choice {
    Plan plan;
    Outcome outcome;
};

bool Better(const Choice& a, const Choice& b) {
    if (a.outcome.safe != b.outcome.safe) return a.outcome.safe;
    if (!a.outcome.safe) {
        if (a.outcome.firstHit != b.outcome.firstHit) return a.outcome.firstHit > b.outcome.firstHit;
    } else {
        float ca = std::min(a.outcome.clearance, k_EnoughClearance);
        float cb = std::min(b.outcome.clearance, k_EnoughClearance);
        if (std::abs(ca - cb) > 1e-4f) return ca > cb;
        // As close at the closest: the one with more room all along, a jump or slide centred on what it passes.
        if (std::abs(a.outcome.room - b.outcome.room) > 1e-3f) return a.outcome.room > b.outcome.room;
    }
    if (a.plan.count != b.plan.count) return a.plan.count < b.plan.count;
    return a.plan.FirstFrame() < b.plan.FirstFrame();
}

bool Clear(const Choice& choice) { return choice.outcome.safe && choice.outcome.clearance >= k_EnoughClearance; }

int Frames(float seconds, float dt) { return static_cast<int>(std::lround(seconds / dt)); }

// The best plan of at most two moves; two only when one is not enough.
Choice BestPlan(const Runner& runner, const Body& body, const std::vector<TrackAhead::Hazard>& hazards, int frames) {
    Choice best{Plan{}, Simulate(runner, body, hazards, Plan{}, frames)};
    if (Clear(best)) return best;
    auto consider = [&](const Plan& plan) {
        Choice choice{plan, Simulate(runner, body, hazards, plan, frames)};
        if (Better(choice, best)) best = choice;
    };
    std::vector<Plan> singles;
    for (Move move : k_Moves) {
        for (float at : k_FirstMoveAt) {
            Plan plan;
            plan.steps[0] = {move, k_SwipeLatency + Frames(at, runner.dt)};
            plan.count = 1;
            singles.push_back(plan);
            consider(plan);
        }
    }
    if (Clear(best)) return best;
    for (const Plan& single : singles) {
        for (Move move : k_Moves) {
            for (float after : k_SecondMoveAfter) {
                Plan plan = single;
                plan.steps[1] = {move, single.steps[0].frame + std::max(platform::InputSystem::k_SwipeFrames, Frames(after, runner.dt))};
                plan.count = 2;
                consider(plan);
            }
        }
    }
    return best;
}

// With nothing to get past: into the next lane when it has more coins close ahead, else back toward the
// middle lane, where both sides are open; when the move is as clear as staying.
Choice Drift(const Runner& runner, const Body& body, const TrackAhead& ahead, int frames) {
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
        if (body.lane == 1 || here > 0) return {Plan{}, Outcome{}};
        move = body.lane == 0 ? Move::Right : Move::Left;
    }
    Plan plan;
    plan.steps[0] = {move, k_SwipeLatency};
    plan.count = 1;
    Choice choice{plan, Simulate(runner, body, ahead.hazards, plan, frames)};
    return Clear(choice) ? choice : Choice{Plan{}, Outcome{}};
}

} // namespace

Autopilot& Autopilot::Of(platform::Engine& engine) {
    if (Autopilot* found = Find(engine)) return *found;
    return engine.CreateObject(k_ObjectName, &engine.KeptScene()).AddComponent<Autopilot>();
}

Autopilot* Autopilot::Find(const platform::Engine& engine) {
    platform::SceneObject* object = engine.Find(k_ObjectName);
    return object ? object->GetComponent<Autopilot>() : nullptr;
}

void Autopilot::OnFrame() {
    FinishTap();
    if (!m_On) return;
    WalkMenus();
    TrackManager* track = TrackManager::instance();
    CharacterInputController* controller = track ? track->characterController.Get() : nullptr;
    if (!track || !controller || !track->Owner().IsActiveInHierarchy()) {
        m_InRun = false;
        return;
    }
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
        input->KeyDown(platform::Key::E);
        m_ReserveAsked = true;
    }
    Steer(*track, *controller);
}

void Autopilot::WalkMenus() {
    GameManager* manager = GameManager::instance();
    AState* top = manager ? manager->topState() : nullptr;
    double now = GetEngine().Time().realTime;
    if (!top || m_Tapping || now - m_LastTap < k_LookAtScreen) return;
    for (const Stop& stop : route) {
        if (stop.screen != top->GetName()) continue;
        for (const std::string& path : stop.controls) {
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
        m_LastLives = controller.currentLife();
        m_ReserveAsked = false;
        m_SeenPowerups.clear();
    }
    int lives = controller.currentLife();
    if (lives < m_LastLives) m_Stats.hits += m_LastLives - lives;
    m_LastLives = lives;
    for (const auto& entry : controller.consumables()) {
        Consumable* powerup = entry.Get();
        if (!powerup || std::find(m_SeenPowerups.begin(), m_SeenPowerups.end(), entry) != m_SeenPowerups.end()) continue;
        m_SeenPowerups.push_back(entry);
        ++m_Stats.powerupsUsed;
    }
}

void Autopilot::Steer(const TrackManager& track, const CharacterInputController& controller) {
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
    glm::vec3 size = box->Size() * glm::abs(collider->GetTransform().LossyScale());
    runner.halfWidth = size.x * 0.5f;
    runner.halfDepth = size.z * 0.5f;
    runner.height = controller.isSliding() ? size.y * 2.0f : size.y;
    runner.bottom = box->Center().y - size.y * 0.5f;

    Body body;
    glm::vec3 offset = collider->GetTransform().LocalPosition();
    body.x = offset.x;
    body.y = offset.y;
    body.lane = controller.currentLane();
    body.speed = track.speed();
    body.jumping = controller.isJumping();
    body.jumpStart = controller.jumpStart() - track.worldDistance();
    body.sliding = controller.isSliding();
    body.slideStart = controller.slideStart() - track.worldDistance();

    TrackAhead ahead = TrackAhead::Read(track, k_LookAheadRange);
    int frames = std::clamp(Frames(k_LookAheadSeconds, dt), 20, 240);
    Choice best = BestPlan(runner, body, ahead.hazards, frames);
    if (best.plan.count == 0 && Clear(best)) best = Drift(runner, body, ahead, frames);
    if (best.plan.count == 0 || best.plan.steps[0].frame != k_SwipeLatency) return;
    input.QueueSwipe(SwipeOf(best.plan.steps[0].move));
    ++m_Stats.swipes;
}

void Autopilot::VisitRefs(platform::RefVisitor& visit) { visit(m_SeenPowerups); }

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
