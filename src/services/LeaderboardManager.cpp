/*
 * Every call that needs the game services looks them up through the engine and keeps no pointer,
 * so without them no sign-in starts and no score is sent. OnWake has to run first because it puts
 * the real leaderboard id in place, and OnStart then configures and activates the services. After
 * that the two AuthenticateAND methods check the sign-in before handing over to ShowLeaderboard or
 * ReportScore, which don't check it themselves.
 */
#include "services/LeaderboardManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/GameServices.h"
#include "platform/settings/SettingsStore.h"
#include "services/AdmobManagar.h"
#include "services/GS.h"

#include <nlohmann/json.hpp>

SessionRef<LeaderboardManager> LeaderboardManager::Inst;

void LeaderboardManager::OnWake() {
    Inst = this;
    // Until this copy runs, leaderBoardID holds its default text, and both ShowLeaderboard and
    // ReportScore pass on whatever it holds.
    leaderBoardID = gameLeaderboardId;
}

void LeaderboardManager::OnStart() {
    platform::GameServices* services = platform::GameServices::Of(GetEngine());
    if (!services) {
        platform::Log::Write(platform::LogLevel::Error, "There are no game services: no sign-in or online leaderboard",
                             &Owner());
        return;
    }
    platform::GameServicesConfig config;
    config.savedGames = true;
    services->Initialize(config);
    // Without an ads manager the debug log stays off; otherwise it follows the manager's testing
    // flag.
    AdmobManagar* ads = AdmobManagar::Inst.Get();
    services->SetDebugLog(ads && ads->isTesting);
    services->Activate();
}

// False both for a signed-out player and when there are no services, so callers treat the two
// alike.
bool LeaderboardManager::socialAuthenitcated() const {
    platform::GameServices* services = platform::GameServices::Of(GetEngine());
    return services && services->IsAuthenticated();
}

void LeaderboardManager::AuthenticateGplusService() {
    platform::GameServices* services = platform::GameServices::Of(GetEngine());
    if (!services) return;
    platform::Engine* engine = &GetEngine();
    // The answer may come later, so the callback captures the engine rather than this component
    // and touches no member.
    services->Authenticate([engine](bool success) {
        // A failed attempt leaves the stored choice as it was: a 1 from an earlier sign-in stays.
        if (!success) {
            platform::Log::Info("Social User Authenticate Error !!");
            return;
        }
        // Remembered at the next flush of the settings store.
        if (auto* store = engine->FindSystem<platform::SettingsStore>()) store->SetInt(k_SignInKey, 1);
        platform::Log::Info("Social User Authenticate Success !!!");
    });
}

void LeaderboardManager::AuthenticateANDShowLeaderboard() {
    if (socialAuthenitcated()) {
        ShowLeaderboard();
    } else if (GS* services = GS::Inst.Get()) {
        services->ShowToastMsg("Authenticate Social Network!", 2);
    }
}

void LeaderboardManager::ShowLeaderboard() {
    if (platform::GameServices* services = platform::GameServices::Of(GetEngine())) services->ShowLeaderboard(leaderBoardID);
}

// A score that comes while the player is signed out is dropped, not kept for later.
void LeaderboardManager::AuthenticateANDReport(int64_t score) {
    if (socialAuthenitcated()) ReportScore(score);
}

void LeaderboardManager::ReportScore(int64_t score) {
    platform::GameServices* services = platform::GameServices::Of(GetEngine());
    if (!services) return;
    // The outcome is only logged: the caller doesn't learn of it and a failed report isn't
    // repeated.
    services->ReportScore(score, leaderBoardID, [](bool success) {
        platform::Log::Info("{}", success ? "Reported score success" : "Reported score failed");
    });
}

void LeaderboardManager::Describe(nlohmann::ordered_json& out) const {
    out["leaderBoardID"] = leaderBoardID;
    out["socialAuthenitcated"] = socialAuthenitcated();
}
