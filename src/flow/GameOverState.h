#pragma once

#include "flow/AState.h"

#include <memory>

namespace platform {
class AudioClip;
class Canvas;
class Text;
}
class Leaderboard;
class MissionUI;
class TrackManager;

// The end of a run, registered as "GameOver": credits the run's coins and premium to the player record
// (once per entry), shows the run's score at its rank in a small local leaderboard where the player
// types a name, opens the mission popup when a mission is done, and leads on: back to the main menu,
// run again, the shop, the online leaderboard. Leaving by the first two records the highscore and
// ends the run before the main scene is loaded again.
class GameOverState final : public AState {
    PLATFORM_COMPONENT(GameOverState)
public:
    static constexpr const char* k_DefaultName = "Scrappo Cat";

    platform::Ref<TrackManager> trackManager;
    platform::Ref<platform::Canvas> canvas;
    platform::Ref<MissionUI> missionPopup;
    std::shared_ptr<const platform::AudioClip> gameOverTheme;  // music stem 0 on this screen
    platform::Ref<Leaderboard> miniLeaderboard;  // its player row carries the name field and the score
    // Optional: what the run brought in, shown under the table ("+12 coins  +1 Bucks  245 m").
    platform::Ref<platform::Text> runSummary;
    // Optional: a run that beats the best of the highscores gets its moment: this banner shows, and
    // `highscoreRank` says its rank and the best it beat; a run that only ranks among the ten best gets
    // the rank line alone.
    platform::Ref<platform::SceneObject> highscoreBanner;
    platform::Ref<platform::Text> highscoreRank;

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override {}
    std::string GetName() override { return "GameOver"; }

    // The screen's controls.
    void GoToMainDashboard();
    void RunAgain();
    // Opens the shop scene on top of this screen, which stays underneath until the shop closes.
    void GoToStore();
    void OpenLeaderboard();

    void CreditCoins();
    // Records the highscore under the typed name, saves and ends the run on the track; once per entry.
    void FinishRun();

    bool coinsCredited() const { return m_CoinCredited; }

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    // Quitting on this screen keeps the run as leaving it for the main menu does: its highscore too.
    void OnApplicationQuit() override;

private:
    void ShowRunSummary();
    void ShowHighscoreMoment();

    bool m_CoinCredited = false;
    bool m_RunFinished = false;
};
