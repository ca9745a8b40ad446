#pragma once

#include "platform/core/Component.h"
#include "qa/LookAhead.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace platform {
class Engine;
}
class CharacterInputController;
class Consumable;
class TrackManager;

// A bot that plays runs as a player does, through the same input: it reads the track ahead (what
// blocks which lane, how high and how far, what flies at the character), tries the moves a swipe can
// make now and a little later, as the character would make them at the speed the run will have then,
// and swipes when the best way on begins now. It uses the power-up brought into a run by its key, and
// between runs it taps its way on through the screens by the route it is given (the main menu into a
// run, the second chance, the game over into the next run). Off until it is switched on; its object is
// kept across scene loads, so it plays run after run.
class Autopilot final : public platform::Component {
    PLATFORM_COMPONENT(Autopilot)
public:
    // What it has done since the program began.
    struct Stats {
        int runs = 0;          // runs begun while it was on
        int swipes = 0;
        int hits = 0;          // lives lost
        int powerupsUsed = 0;  // power-ups that became active, picked up or from the reserve
        // The last run: how far it went, its score and coins.
        float distance = 0.0f;
        int score = 0;
        int coins = 0;
    };
    // The finger its taps on the screen's controls use; its swipes use the input's own.
    static constexpr int k_TapFinger = 101;

    // Where it taps on a screen (the state on top, by name): the first of `controls` (object paths) that
    // is shown and takes input, once it has looked at the screen for a moment.
    struct Stop {
        std::string screen;
        std::vector<std::string> controls;
    };
    std::vector<Stop> route;

    // The program's autopilot, made (off) on first use.
    static Autopilot& Of(platform::Engine& engine);
    static Autopilot* Find(const platform::Engine& engine);

    void SetOn(bool on) { m_On = on; }
    bool IsOn() const { return m_On; }
    const Stats& stats() const { return m_Stats; }
    // What reading the track ahead and choosing the moves has cost: seconds of the steady clock over
    // this many frames of a run.
    double LookAheadSeconds() const { return m_LookAheadSeconds; }
    uint64_t LookAheads() const { return m_LookAheads; }

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnFrame() override;

private:
    // Counts what happened to the run since the last frame.
    void Watch(const CharacterInputController& controller);
    void Steer(const TrackManager& track, const CharacterInputController& controller);
    // Between runs and in the popup: on to the next run.
    void WalkMenus();
    // A tap (down this frame, up the next) at the middle of a control that takes it; false when it does not.
    bool Tap(const platform::SceneObject* control);
    void FinishTap();

    bool m_On = false;
    Stats m_Stats;
    bool m_InRun = false;
    int m_LastLives = 0;
    bool m_ReserveAsked = false;
    // Real seconds since the last tap, so that a screen is looked at before it is left.
    double m_LastTap = -1.0;
    bool m_Tapping = false;
    glm::vec2 m_TapAt{0.0f};
    std::vector<platform::Ref<Consumable>> m_SeenPowerups;
    LookAhead m_LookAhead;
    double m_LookAheadSeconds = 0.0;
    uint64_t m_LookAheads = 0;
};
