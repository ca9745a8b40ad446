#pragma once

#include "core/EngineSystem.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class Engine;

// How the game services are set up.
struct GameServicesConfig {
    bool savedGames = false;  // the saved-games feature is enabled
};

// The phone's answer to "can this app be launched?": found or not, or the error the query raised.
struct LaunchIntentAnswer {
    bool found = false;
    std::string error;  // empty unless the query failed
};

// The platform's game services as the game's social platform: sign-in of the local user, scores
// reported to online leaderboards, the services' own leaderboard screen, and the question whether
// another app is installed. Answers arrive later, on the main thread, as success flags.
class GameServices : public EngineSystem {
public:
    using Answer = std::function<void(bool success)>;

    static GameServices* Of(const Engine& engine);

    virtual void Initialize(const GameServicesConfig& config) = 0;
    virtual void SetDebugLog(bool on) = 0;
    // Makes the services the engine's social platform; sign-in and scores need it.
    virtual void Activate() = 0;
    virtual void Authenticate(Answer answer) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual LaunchIntentAnswer LaunchIntentForPackage(const std::string& packageName) = 0;
};

} // namespace platform
