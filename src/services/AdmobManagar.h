#pragma once

#include "platform/core/Component.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/BannerView.h"
#include "session/GameSession.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class AdsNetwork;
struct AdEvents;
class InterstitialAd;
class RewardedVideoAd;
struct AdReward;
}

// The one way the game shows ads: a banner during runs, interstitials between screens and rewarded
// videos that buy a second chance. It decides nothing about when: its callers do. Every show does
// nothing while the network is unreachable. Lives as long as the app.
class AdmobManagar final : public platform::Component {
    PLATFORM_COMPONENT(AdmobManagar)
public:
    static SessionRef<AdmobManagar> Inst;  // set when it wakes

    bool isTesting = true;  // the network's test ids and a tagged test request
    std::shared_ptr<platform::BannerView> bannerView;          // the current banner, or none
    std::shared_ptr<platform::InterstitialAd> interstitial;    // the current interstitial, or none
    platform::RewardedVideoAd* rewardBasedVideo = nullptr;     // the network's one rewarded-video object
    std::string appId, bannerUnitId, interstialUnitId, rewardUnitId;          // chosen at start
    std::string A_appId, A_bannerUnitId, A_interstialUnitId, A_rewardUnitId;  // the live ids
    std::string testDeviceId;  // 32 upper-case hexadecimal digits, asked for in testing mode
    bool isRewarddd = false;        // the video now or last shown granted its reward
    bool isRewardComplete = false;  // the video now or last shown has ended

    // Real seconds a reward is still looked for after a video ended without one: networks may
    // deliver it after the close.
    static constexpr float k_LateRewardSeconds = 1.0f;

    bool isRewardAvailable() const;

    void ShowBanner(platform::AdPosition position);
    void BannerVisibality(bool isVisible);
    void ShowInterstial();
    void ShowRewardBasedVideo();
    void RequestBanner(platform::AdPosition position);
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    platform::AdRequest CreateAdRequest() const;

    // The watcher of a shown rewarded video, to run as a routine of its caller: from the next physics
    // step it looks at each step until the video is complete, then (giving a late reward up to
    // k_LateRewardSeconds of real time) calls `onRewarded` once if the video paid.
    static platform::Routine RewardWatcher(std::function<void()> onRewarded);

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const platform::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    using Handler = void (AdmobManagar::*)();
    using FailureHandler = void (AdmobManagar::*)(const std::string&);
    void Subscribe(platform::AdEvents& events, Handler loaded, FailureHandler failed, Handler opened, Handler closed,
                   Handler left);
    platform::AdsNetwork* Network() const;
    bool IsReachable() const;
};
