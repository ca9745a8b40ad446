/*
 * Paces interstitials by counting requests, writes the share icon to disk, and passes toasts,
 * sign-in and installed-app questions to other services. Waking sets Inst and draws the first
 * divisor, which ShowInterstialADD then counts against; starting writes the icon and leaves its
 * path, or an empty string, in GameIconPath. Ads and sign-in are skipped quietly when their
 * manager is absent.
 */
#include "services/GS.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/NetworkReachability.h"
#include "services/AdmobManagar.h"
#include "services/AlertUI.h"
#include "services/LeaderboardManager.h"
#include "services/ToastHelper.h"

#include <nlohmann/json.hpp>

SessionRef<GS> GS::Inst;

namespace {

// The counted interstitial's divisor is drawn from [6, 10).
constexpr int32_t k_MinimumTarget = 6;
constexpr int32_t k_TargetLimit = 10;

} // namespace

void GS::OnWake() {
    Inst = this;
    GetEngine().KeepAcrossLoads(Owner());
    fromSplash = true;
    DrawTargetCounter();
}

void GS::OnStart() { WriteGameIcon(); }

void GS::DrawTargetCounter() { targetCounter = GetEngine().Random().Range(k_MinimumTarget, k_TargetLimit); }

void GS::WriteGameIcon() {
    // A share without its image still sends the text: every failure leaves the path empty.
    GameIconPath.clear();
    const auto& folder = GetEngine().Settings().dataDirectory;
    std::string error;
    // Each failed check leaves its reason in error for the single log line at the end.
    if (folder.empty()) {
        error = "there is no data folder";
    } else if (!gameIcon) {
        error = "there is no game icon";
    } else {
        platform::Bitmap bitmap = platform::Bitmap::FromBottomUp(gameIcon->Width(), gameIcon->Height(), gameIcon->Pixels());
        std::filesystem::path path = folder / k_IconFileName;
        if (platform::PngFile::Write(path, bitmap, error)) GameIconPath = path.string();
    }
    if (GameIconPath.empty()) {
        platform::Log::Write(platform::LogLevel::Error, "The share image was not written (" + error + "): shares send the text alone",
                             &Owner());
    }
}

void GS::ShowInterstialADD() {
    ++Counter;
    // The count is not reset after a show, so the running total is tested: a divisor of 7 shows at
    // request 7, and the next show is at 9 if 9 is drawn, or at 12 if 6 is. The first test also
    // keeps a zero divisor out of the remainder.
    if (targetCounter <= 0 || Counter % targetCounter != 0) return;
    if (AdmobManagar* ads = AdmobManagar::Inst.Get()) ads->ShowInterstial();
    // A new divisor is drawn even when there was no ad manager to ask.
    DrawTargetCounter();
}

void GS::ShowToastMsg(const std::string& str, int duration) { ToastPlugin::ToastHelper::ShowToast(str, duration); }

void GS::AuthenticateGPG() {
    if (!platform::NetworkReachability::IsReachable(GetEngine())) return;
    if (LeaderboardManager* leaderboard = LeaderboardManager::Inst.Get()) leaderboard->AuthenticateGplusService();
}

bool GS::isAppInstall(const std::string& packageName) {
    platform::GameServices* services = platform::GameServices::Of(GetEngine());
    if (!services) return false;
    platform::LaunchIntentAnswer answer = services->LaunchIntentForPackage(packageName);
    // A lookup error is logged and counts as not installed.
    if (!answer.error.empty()) {
        platform::Log::Info("exception{}", answer.error);
        return false;
    }
    return answer.found;
}

void GS::Describe(nlohmann::ordered_json& out) const {
    out["fromSplash"] = fromSplash;
    out["Counter"] = Counter;
    out["targetCounter"] = targetCounter;
    out["GameIconPath"] = GameIconPath;
}
