#pragma once

#include "sdk/GameServices.h"
#include "sdk/sandbox/SandboxKeys.h"
#include "sdk/sandbox/SandboxTimeline.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Game services of our own. Signing in asks the player's consent on a panel the first time (later
// sign-ins are silent, as on a phone); without a player to answer (headless runs) the scripted answer
// comes by itself. Scores are kept per leaderboard, the best per player, in `file` (none: in memory),
// so they outlive the program. The leaderboard screen is a panel that lists them.
class SandboxGameServices final : public GameServices, public SandboxKeys {
public:
    enum class SignIn { Accept, Cancel, Fail };
    enum class Installed { Yes, No, Error };

    struct Behaviour {
        SignIn signIn = SignIn::Accept;
        Installed installed = Installed::Yes;
        bool reportsSucceed = true;
        int latencyFrames = 3;
        bool autoAnswer = true;  // the consent panel answers by itself after the latency
    };
    struct Row {
        std::string player;
        int64_t score = 0;
    };
    // What the player sees now.
    struct View {
        bool consentShowing = false;
        bool leaderboardShowing = false;
        std::string leaderboardId;
        std::string leaderboardName;  // as the console names it; the id for a board it doesn't know
        std::vector<Row> rows;  // best first
    };

    static constexpr const char* k_PlayerName = "Sandbox Player";
    // The package of the game services' own app: the one app this phone may have installed
    // (`installed` says whether it has); every other package is missing.
    static constexpr const char* k_AppPackage = "com.google.android.play.games";

    SandboxGameServices(Engine& engine, std::filesystem::path file);

    void Initialize(const GameServicesConfig& config) override;
    void SetDebugLog(bool on) override;
    void Activate() override;
    void Authenticate(Answer answer) override;
    bool IsAuthenticated() const override { return m_SignedIn; }
    void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    LaunchIntentAnswer LaunchIntentForPackage(const std::string& packageName) override;

    View GetView() const;
    // Names a leaderboard as the game-services console does, beside its id.
    void NameLeaderboard(const std::string& leaderboardId, std::string name);
    Behaviour& GetBehaviour() { return m_Behaviour; }
    bool IsActivated() const { return m_Activated; }
    bool DebugLog() const { return m_DebugLog; }
    const GameServicesConfig& Config() const { return m_Config; }
    // The best scores of a leaderboard, best first.
    std::vector<Row> Scores(const std::string& leaderboardId) const;

    // The player's controls: the consent panel's choice (true: continue), the leaderboard's close.
    void AnswerConsent(bool accept);
    void CloseLeaderboard();

    std::string Family() const override { return "services"; }
    std::vector<Key> Keys() const override;

    void OnInputPoll(Engine& engine) override;

protected:
    std::optional<bool> Assign(const std::string& key, const std::string& value) override;

private:
    void Later(std::function<void()> answer);
    void FinishSignIn(bool success, const char* how);
    void Load();
    void Save() const;
    bool Online() const;

    Engine& m_Engine;
    std::filesystem::path m_File;
    Behaviour m_Behaviour;
    SandboxTimeline m_Timeline;
    GameServicesConfig m_Config;
    bool m_Initialized = false;
    bool m_Activated = false;
    bool m_DebugLog = false;
    bool m_SignedIn = false;
    bool m_Consented = false;  // the player has agreed once: later sign-ins are silent
    bool m_ConsentShowing = false;
    uint64_t m_ConsentNumber = 0;
    std::vector<Answer> m_SignInAnswers;
    std::string m_LeaderboardShown;
    std::map<std::string, std::string> m_LeaderboardNames;  // id -> the console's name
    bool m_LeaderboardShowing = false;
    std::map<std::string, std::map<std::string, int64_t>> m_Scores;  // leaderboard -> player -> best
};

} // namespace platform
