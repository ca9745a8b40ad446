/*
 * Puts the ads, global, leaderboard and purchase components on one object, fills them from the
 * build settings, and gives automation sessions a view of them and a way to call them. The status
 * and the "service" command find the running components through their Inst references at the
 * moment they are asked, so registering them doesn't need the services to exist yet. Until they
 * do, the status leaves out the ads manager's flags and the command answers with a failure. The
 * sandbox parts are optional, and each use checks for them first.
 */
#include "content/services/ServicesContent.h"

#include "content/services/AlertPopup.h"
#include "content/services/BuildSettings.h"
#include "content/ui/UiStyle.h"
#include "platform/automation/AutomationSession.h"
#include "platform/automation/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/NetworkReachability.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/sdk/sandbox/SandboxGameServices.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/sdk/sandbox/SandboxToasts.h"
#include "content/ui/GameIcons.h"
#include "platform/ui/Sprite.h"
#include "services/AdmobManagar.h"
#include "services/AlertUI.h"
#include "services/GS.h"
#include "services/LeaderboardManager.h"
#include "services/NetworkCheck.h"
#include "shop/InAppPurchase.h"

#include <algorithm>

namespace content {

namespace {

using namespace platform;

// The icon attached to shares: a gold coin on the night colour, 128 pixels square.
std::shared_ptr<Texture> MakeGameIcon() {
    // The coin is smaller than the icon and centred in it: the offset is (128 - 96) / 2 = 16, so
    // it covers pixels 16 to 111 both ways.
    constexpr int k_Size = 128;
    constexpr int k_CoinSize = 96;
    auto icon = std::make_shared<Texture>(k_Size, k_Size);
    std::shared_ptr<Sprite> coin = ui::GameIcons::Icon(ui::IconShape::Coin, k_CoinSize);
    const glm::vec4 background = ui::palette::Night;
    const glm::vec4 tint = ui::palette::Gold;
    int offset = (k_Size - k_CoinSize) / 2;
    for (int y = 0; y < k_Size; ++y) {
        for (int x = 0; x < k_Size; ++x) {
            glm::vec4 color = background;
            int cx = x - offset;
            int cy = y - offset;
            if (cx >= 0 && cy >= 0 && cx < k_CoinSize && cy < k_CoinSize) {
                // Pixels are four bytes each, stored row by row. Icon pixel (16, 17) is coin pixel
                // (0, 1), which starts at byte (1 * 96 + 0) * 4 = 384. The bounds check above
                // keeps the index inside the coin.
                const uint8_t* p = &coin->Pixels()[static_cast<size_t>(cy * k_CoinSize + cx) * 4];
                glm::vec4 shape = glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f * tint;
                // The coin's alpha decides how much of it covers the background: 0 leaves the
                // night colour, 1 gives the tinted coin, and values between smooth the edge. The
                // result's own alpha is always 1, so the icon has no see-through pixels.
                color = glm::vec4(glm::mix(glm::vec3(background), glm::vec3(shape), shape.w), 1.0f);
            }
            uint8_t* out = &icon->Pixels()[static_cast<size_t>(y * k_Size + x) * 4];
            // Adding a half rounds to the nearest byte instead of cutting down: 0.5 becomes 128,
            // and 1.0 becomes 255.5, cut to 255. The clamp keeps the value within what a byte
            // holds.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return icon;
}

// The alert popup's template, made once for the program.
Ref<AlertUI> AlertTemplate(Engine& engine) {
    // The lookup goes by name, so it must stay the same as the name BuildAlertPopupTemplate gives
    // its root. If they differ, each call builds another template.
    if (SceneObject* made = engine.TemplateLibrary().Find("Alert Popup")) return Ref<AlertUI>(made->GetComponent<AlertUI>());
    return BuildAlertPopupTemplate(engine);
}

// A key is present only when its source exists: the view comes from the ads sandbox, the two
// reward flags from the running manager, and "request" appears once a request has been made. A
// reader must take a missing key as unknown, not as false.
Json::Value AdsStatus(const Engine& engine) {
    Json::Value ads = Json::Value::object();
    if (SandboxAds* sandbox = SandboxSdks::Find(engine).ads) {
        SandboxAds::View view = sandbox->GetView();
        ads["bannerShown"] = view.bannerShown;
        ads["interstitialLoaded"] = view.interstitialLoaded;
        ads["interstitialShowing"] = view.interstitialShowing;
        ads["rewardedLoaded"] = view.rewardedLoaded;
        ads["rewardedShowing"] = view.rewardedShowing;
        if (sandbox->LastRequest()) ads["request"] = sandbox->LastRequest()->Describe();
    }
    if (AdmobManagar* manager = AdmobManagar::Inst.Get()) {
        ads["isRewarddd"] = manager->isRewarddd;
        ads["isRewardComplete"] = manager->isRewardComplete;
    }
    return ads;
}

using Arguments = AutomationSession::Arguments;

// The QA shortcut to the services' own operations, as their callers in the menus and the run use them.
CommandResult CallService(Engine& engine, const Arguments& arguments) {
    if (arguments.empty()) return CommandResult::Fail("usage: service OPERATION [ARGUMENT] (\"help\" lists them)");
    const std::string& operation = arguments[0];
    AdmobManagar* ads = AdmobManagar::Inst.Get();
    GS* global = GS::Inst.Get();
    LeaderboardManager* leaderboard = LeaderboardManager::Inst.Get();
    // All three are required even for an operation that uses one of them, so the branches below
    // can use the pointers without checks.
    if (!ads || !global || !leaderboard) return CommandResult::Fail("the services are not running (they start in the splash scene)");
    // Counts the arguments after the operation's name: "ShowToastMsg hello" has two entries and
    // satisfies needs(1). A known name with the wrong count matches no branch and ends in the
    // failure at the bottom, as does an argument that a branch can't read, such as
    // "BannerVisibality yes".
    auto needs = [&](size_t count) { return arguments.size() == count + 1; };
    if (operation == "ShowBanner" && needs(0)) {
        ads->ShowBanner(AdPosition::Bottom);
    } else if (operation == "BannerVisibality" && needs(1) && (arguments[1] == "true" || arguments[1] == "false")) {
        ads->BannerVisibality(arguments[1] == "true");
    } else if (operation == "ShowInterstial" && needs(0)) {
        ads->ShowInterstial();
    } else if (operation == "ShowInterstialADD" && needs(0)) {
        global->ShowInterstialADD();
        // Answers with the counters as they stand after the call, so a script can follow how they
        // move from one call to the next.
        return CommandResult::Ok({{"Counter", global->Counter}, {"targetCounter", global->targetCounter}});
    } else if (operation == "ShowRewardBasedVideo" && needs(0)) {
        // As the run state's second chance asks for it.
        if (!ads->isRewardAvailable()) return CommandResult::Fail("no rewarded video is loaded");
        // Cleared before the video starts, so that a flag left set by an earlier video can't pass
        // for the completion of this one.
        ads->isRewardComplete = false;
        ads->ShowRewardBasedVideo();
    } else if (operation == "AuthenticateGPG" && needs(0)) {
        global->AuthenticateGPG();
    } else if (operation == "AuthenticateGplusService" && needs(0)) {
        leaderboard->AuthenticateGplusService();
    } else if (operation == "AuthenticateANDShowLeaderboard" && needs(0)) {
        leaderboard->AuthenticateANDShowLeaderboard();
    } else if (operation == "AuthenticateANDReport" && needs(1) && ParseWholeNumber(arguments[1])) {
        // The condition has already parsed the score successfully, which makes the dereference
        // valid here.
        leaderboard->AuthenticateANDReport(*ParseWholeNumber(arguments[1]));
    } else if (operation == "ShowToastMsg" && needs(1)) {
        global->ShowToastMsg(arguments[1], 2);
    } else if (operation == "isAppInstall" && needs(1)) {
        return CommandResult::Ok({{"installed", global->isAppInstall(arguments[1])}});
    } else if (operation == "ShowAlert" && needs(0)) {
        AlertUI* alert = global->alertPrefeb.Get();
        if (!alert) return CommandResult::Fail("the global services have no alert popup template");
        // Copies the template's whole root object, leaving the template itself in the library for
        // the next alert.
        engine.Copy(alert->Owner());
    } else {
        return CommandResult::Fail("service: \"" + operation + "\" with " + std::to_string(arguments.size() - 1) +
                                   " argument(s) is not an operation it knows (\"help\" lists them)");
    }
    // Says that the call was made, not how it turned out; the outcome has to be read from the
    // status.
    return CommandResult::Ok({{"called", operation}});
}

} // namespace

// Each component gets its settings here right after it is added, and the object is returned so the
// caller can add to it or place it.
SceneObject& BuildServices(Scene& scene) {
    SceneObject& services = scene.CreateObject("Services");

    AdmobManagar& ads = services.AddComponent<AdmobManagar>();
    ads.isTesting = build::k_AdsTesting;
    ads.A_appId = build::k_AdsAppId;
    ads.A_bannerUnitId = build::k_AdsBannerUnitId;
    ads.A_interstialUnitId = build::k_AdsInterstitialUnitId;
    ads.A_rewardUnitId = build::k_AdsRewardedUnitId;
    ads.testDeviceId = build::k_AdsTestDeviceId;

    GS& global = services.AddComponent<GS>();
    // Goes through AlertTemplate, so building the services again reuses the template already in
    // the library.
    global.alertPrefeb = AlertTemplate(scene.GetEngine());
    global.gameIcon = MakeGameIcon();
    global.shareMessage = build::k_ShareMessage;
    global.shareBestMessage = build::k_ShareBestMessage;
    global._androidAppLink = build::k_StoreLink;

    services.AddComponent<LeaderboardManager>().gameLeaderboardId = build::k_LeaderboardId;
    // The sandbox's console knows the board by its name too, as the real one does.
    if (SandboxGameServices* console = SandboxSdks::Find(scene.GetEngine()).services) {
        // The name is tied to the same id the leaderboard manager was just given; with another id
        // the board it reports to would stay unnamed.
        console->NameLeaderboard(build::k_LeaderboardId, build::k_LeaderboardName);
    }

    InAppPurchase& purchases = services.AddComponent<InAppPurchase>();
    purchases.googlePlayStoreName = build::k_GooglePlayStoreName;
    purchases.appStoreName = build::k_AppStoreName;
    purchases.billingPublicKey = build::k_BillingPublicKey;
    return services;
}

// The probe sits on an object of its own, apart from the services, so a scene can have either
// without the other.
void BuildNetworkCheck(Scene& scene) {
    scene.CreateObject("Network Check").AddComponent<NetworkCheck>().BaseURL = build::k_ProbeBaseUrl;
}

void RegisterServicesAutomation(AutomationSession& session) {
    Engine& engine = session.GetEngine();
    // The handlers hold a reference to the engine, so it must outlive their use. Everything else
    // is looked up afresh on each status request, which lets the answer follow services that start
    // or stop in between.
    session.AddStatusProvider([&engine](Json::Value& status) {
        status["ads"] = AdsStatus(engine);
        status["online"] = NetworkReachability::IsReachable(engine);
        const GameServices* services = GameServices::Of(engine);
        // False covers both cases: no game services at all, and services with nobody signed in.
        status["signedIn"] = services && services->IsAuthenticated();
        // Unlike the ads keys, the list is always present; without the sandbox it is empty.
        Json::Value toasts = Json::Value::array();
        if (SandboxToasts* sandbox = SandboxSdks::Find(engine).toasts) {
            for (const std::string& text : sandbox->History()) toasts.push_back(text);
        }
        status["toasts"] = std::move(toasts);
    });
    // The usage text is written by hand and isn't derived from CallService, so an operation added
    // or renamed there has to be changed here too.
    session.Register("service",
                     "service ShowBanner|BannerVisibality true|false|ShowInterstial|ShowInterstialADD|ShowRewardBasedVideo|"
                     "AuthenticateGPG|AuthenticateGplusService|AuthenticateANDShowLeaderboard|AuthenticateANDReport SCORE|"
                     "ShowToastMsg TEXT|isAppInstall PACKAGE|ShowAlert",
                     [&engine](const Arguments& arguments) { return CallService(engine, arguments); });
}

} // namespace content
