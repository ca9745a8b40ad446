#pragma once

#include "platform/core/Component.h"
#include "session/GameSession.h"

#include <cstdint>
#include <string>

// The game's link to the platform's game services: sets them up at start, signs the player in on
// request, reports a score to the one online leaderboard and opens the services' leaderboard screen.
// It owns the meaning of the stored sign-in choice "playgames": absent (never asked), 1 (signed in),
// 0 (declined or switched off). Lives as long as the app.
class LeaderboardManager final : public platform::Component {
    PLATFORM_COMPONENT(LeaderboardManager)
public:
    static SessionRef<LeaderboardManager> Inst;  // set when it wakes

    std::string leaderBoardID = "leaderboard_id";  // the game's real id once awake
    std::string gameLeaderboardId;  // the real id: an 18-character id issued by the services' console

    static constexpr const char* k_SignInKey = "playgames";

    bool socialAuthenitcated() const;

    void AuthenticateGplusService();
    void AuthenticateANDShowLeaderboard();
    void ShowLeaderboard();
    void AuthenticateANDReport(int64_t score);
    void ReportScore(int64_t score);

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnStart() override;
};
