#include "content/services/ServicesContent.h"

#include "content/services/BuildSettings.h"
#include "content/ui/UiStyle.h"
#include "platform/automation/AutomationSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/NetworkReachability.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/sdk/sandbox/SandboxToasts.h"
#include "content/ui/GameIcons.h"
#include "platform/ui/Sprite.h"
#include "services/AdmobManagar.h"
#include "services/GS.h"
#include "services/LeaderboardManager.h"
#include "services/NetworkCheck.h"

#include <algorithm>

namespace content {

namespace {

using namespace platform;

// The icon attached to shares: a gold coin on the night colour, 128 pixels square.
std::shared_ptr<Texture> MakeGameIcon() {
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
                const uint8_t* p = &coin->Pixels()[static_cast<size_t>(cy * k_CoinSize + cx) * 4];
                glm::vec4 shape = glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f * tint;
                color = glm::vec4(glm::mix(glm::vec3(background), glm::vec3(shape), shape.w), 1.0f);
            }
            uint8_t* out = &icon->Pixels()[static_cast<size_t>(y * k_Size + x) * 4];
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return icon;
}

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

} // namespace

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
    global.gameIcon = MakeGameIcon();
    global.shareMessage = build::k_ShareMessage;
    global._androidAppLink = build::k_StoreLink;

    services.AddComponent<LeaderboardManager>().gameLeaderboardId = build::k_LeaderboardId;
    return services;
}

void BuildNetworkCheck(Scene& scene) {
    scene.CreateObject("Network Check").AddComponent<NetworkCheck>().BaseURL = build::k_ProbeBaseUrl;
}

void RegisterServicesAutomation(AutomationSession& session) {
    const Engine& engine = session.GetEngine();
    session.AddStatusProvider([&engine](Json::Value& status) {
        status["ads"] = AdsStatus(engine);
        status["online"] = NetworkReachability::IsReachable(engine);
        const GameServices* services = GameServices::Of(engine);
        status["signedIn"] = services && services->IsAuthenticated();
        Json::Value toasts = Json::Value::array();
        if (SandboxToasts* sandbox = SandboxSdks::Find(engine).toasts) {
            for (const std::string& text : sandbox->History()) toasts.push_back(text);
        }
        status["toasts"] = std::move(toasts);
    });
}

} // namespace content
