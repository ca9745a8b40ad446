/*
 * Requests, shows and replaces banner, interstitial and rewarded video ads through the engine's
 * ads network. OnStart picks the ad unit ids, starts the network and loads the first interstitial
 * and rewarded video; a banner is requested when it is to be shown. The network reports back
 * through the Handle methods, which log, load the next full-screen ad after one closes and set the
 * two reward flags. RewardWatcher, a coroutine, polls those flags through Inst and runs the
 * caller's callback once a reward is confirmed.
 */
#include "services/AdmobManagar.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/NetworkReachability.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

// Set in OnWake. It can be empty, so RewardWatcher tests it again after its waits.
SessionRef<AdmobManagar> AdmobManagar::Inst;

namespace {

// The text goes in as an argument, not as the format string, so braces in a network's error
// message are printed as they are.
void Debug(const std::string& line) { platform::Log::Info("{}", line); }

} // namespace

void AdmobManagar::OnWake() { Inst = this; }

void AdmobManagar::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    if (interstitial) interstitial->Destroy();
}

platform::AdsNetwork* AdmobManagar::Network() const { return platform::AdsNetwork::Of(GetEngine()); }

bool AdmobManagar::IsReachable() const { return platform::NetworkReachability::IsReachable(GetEngine()); }

void AdmobManagar::OnStart() {
    // Without a network rewardBasedVideo stays null, and the later request and show calls test for
    // that and do nothing.
    platform::AdsNetwork* network = Network();
    if (!network) {
        platform::Log::Write(platform::LogLevel::Error, "There is no ads network: no ads will be shown", &Owner());
        return;
    }
    // The ids must be settled before Initialize and the first requests below, which read them.
    if (isTesting) {
        platform::AdUnitIds ids = network->TestIds();
        appId = ids.appId;
        bannerUnitId = ids.bannerUnitId;
        interstialUnitId = ids.interstitialUnitId;
        rewardUnitId = ids.rewardedUnitId;
    } else {
        appId = A_appId;
        bannerUnitId = A_bannerUnitId;
        interstialUnitId = A_interstialUnitId;
        rewardUnitId = A_rewardUnitId;
    }
    network->Initialize(appId);

    // The rewarded video belongs to the network and is reused from load to load, so its listeners
    // are attached once here, before the first load can report anything, and OnDestroy leaves it
    // alone.
    rewardBasedVideo = &network->RewardedVideo();
    rewardBasedVideo->loaded.AddListener(*this, &AdmobManagar::HandleRewardBasedVideoLoaded);
    rewardBasedVideo->failedToLoad.AddListener(*this, &AdmobManagar::HandleRewardBasedVideoFailedToLoad);
    rewardBasedVideo->opening.AddListener(*this, &AdmobManagar::HandleRewardBasedVideoOpened);
    rewardBasedVideo->started.AddListener(*this, &AdmobManagar::HandleRewardBasedVideoStarted);
    rewardBasedVideo->rewarded.AddListener(*this, &AdmobManagar::HandleRewardBasedVideoRewarded);
    rewardBasedVideo->closed.AddListener(*this, &AdmobManagar::HandleRewardBasedVideoClosed);
    rewardBasedVideo->leftApplication.AddListener(*this, &AdmobManagar::HandleRewardBasedVideoLeftApplication);

    RequestInterstitial();
    RequestRewardBasedVideo();
}

bool AdmobManagar::isRewardAvailable() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

// Replaces the banner with a new one at this position; offline, a banner already there is left as
// it was.
void AdmobManagar::ShowBanner(platform::AdPosition position) {
    if (!IsReachable()) return;
    RequestBanner(position);
    if (bannerView) bannerView->Show();
}

// Acts on the existing banner without requesting one, so it does nothing before the first
// ShowBanner.
void AdmobManagar::BannerVisibality(bool isVisible) {
    if (!bannerView) return;
    if (isVisible) {
        bannerView->Show();
    } else {
        bannerView->Hide();
    }
}

void AdmobManagar::ShowInterstial() {
    if (!IsReachable()) return;
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        // Nothing is shown by this call: the new ad is for a later one.
        RequestInterstitial();
    }
}

void AdmobManagar::ShowRewardBasedVideo() {
    if (!IsReachable() || !rewardBasedVideo) return;
    rewardBasedVideo->Show();
}

void AdmobManagar::RequestBanner(platform::AdPosition position) {
    platform::AdsNetwork* network = Network();
    if (!network) return;
    // The old banner is taken down before its handle is overwritten, as nothing here could reach
    // it afterwards.
    if (bannerView) bannerView->Destroy();
    bannerView = network->CreateBanner(bannerUnitId, platform::AdSize::SmartBanner, position);
    Subscribe(bannerView->events, &AdmobManagar::HandleAdLoaded, &AdmobManagar::HandleAdFailedToLoad,
              &AdmobManagar::HandleAdOpened, &AdmobManagar::HandleAdClosed, &AdmobManagar::HandleAdLeftApplication);
    bannerView->LoadAd(CreateAdRequest());
}

// The unit id is fixed when the interstitial is created, so a request makes a new object and
// attaches the handlers to it again.
void AdmobManagar::RequestInterstitial() {
    platform::AdsNetwork* network = Network();
    if (!network) return;
    if (interstitial) interstitial->Destroy();
    interstitial = network->CreateInterstitial(interstialUnitId);
    Subscribe(interstitial->events, &AdmobManagar::HandleInterstitialLoaded,
              &AdmobManagar::HandleInterstitialFailedToLoad, &AdmobManagar::HandleInterstitialOpened,
              &AdmobManagar::HandleInterstitialClosed, &AdmobManagar::HandleInterstitialLeftApplication);
    interstitial->LoadAd(CreateAdRequest());
}

// Call it before LoadAd, so that the outcome of the load finds its listeners.
void AdmobManagar::Subscribe(platform::AdEvents& events, Handler loaded, FailureHandler failed, Handler opened,
                             Handler closed, Handler left) {
    events.loaded.AddListener(*this, loaded);
    events.failedToLoad.AddListener(*this, failed);
    events.opening.AddListener(*this, opened);
    events.closed.AddListener(*this, closed);
    events.leftApplication.AddListener(*this, left);
}

void AdmobManagar::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(CreateAdRequest(), rewardUnitId);
}

// Outside testing the request is plain; the test device and fixed targeting values go out in
// testing mode alone.
platform::AdRequest AdmobManagar::CreateAdRequest() const {
    if (!isTesting) return platform::AdRequest::Builder().Build();
    return platform::AdRequest::Builder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice(testDeviceId)
        .AddKeyword("game")
        .SetGender(platform::AdGender::Male)
        .SetBirthday(1985, 1, 1)
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

// Waits in two stages: by physics steps until isRewardComplete says the video is over, then by
// frames for a reward that arrives late. If the video closes at real time 100 with no reward yet,
// it looks until 100 + k_LateRewardSeconds; a reward two frames after closing ends the wait at
// once and is paid.
platform::Routine AdmobManagar::RewardWatcher(std::function<void()> onRewarded) {
    co_await platform::NextPhysicsStep{};
    for (;;) {
        AdmobManagar* ads = Inst.Get();
        // The manager may have gone during the wait; the watcher then ends without calling back.
        if (!ads) co_return;
        if (ads->isRewardComplete) break;
        co_await platform::NextPhysicsStep{};
    }
    const platform::EngineTime& time = platform::Engine::Current().Time();
    double lookUntil = time.realTime + k_LateRewardSeconds;
    while (Inst && !Inst->isRewarddd && time.realTime < lookUntil) co_await platform::NextFrame{};
    // The wait also ends when time runs out or the manager is gone, so both are tested again;
    // calling an empty std::function would throw.
    if (Inst && Inst->isRewarddd && onRewarded) onRewarded();
}

void AdmobManagar::HandleAdLoaded() { Debug("HandleAdLoaded event received"); }
void AdmobManagar::HandleAdFailedToLoad(const std::string& message) {
    Debug("HandleFailedToReceiveAd event received with message: " + message);
}
void AdmobManagar::HandleAdOpened() { Debug("HandleAdOpened event received"); }
void AdmobManagar::HandleAdClosed() { Debug("HandleAdClosed event received"); }
void AdmobManagar::HandleAdLeftApplication() { Debug("HandleAdLeftApplication event received"); }

void AdmobManagar::HandleInterstitialLoaded() { Debug("HandleInterstitialLoaded event received"); }
void AdmobManagar::HandleInterstitialFailedToLoad(const std::string& message) {
    Debug("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdmobManagar::HandleInterstitialOpened() { Debug("HandleInterstitialOpened event received"); }
// The next ad is loaded as soon as this one closes. Offline that is left to a later
// ShowInterstial.
void AdmobManagar::HandleInterstitialClosed() {
    Debug("HandleInterstitialClosed event received");
    if (IsReachable()) RequestInterstitial();
}
void AdmobManagar::HandleInterstitialLeftApplication() { Debug("HandleInterstitialLeftApplication event received"); }

void AdmobManagar::HandleRewardBasedVideoLoaded() { Debug("HandleRewardBasedVideoLoaded event received"); }
void AdmobManagar::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Debug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdmobManagar::HandleRewardBasedVideoOpened() { Debug("HandleRewardBasedVideoOpened event received"); }
void AdmobManagar::HandleRewardBasedVideoStarted() {
    // Clears the previous video's reward, so that it is not taken for one earned by this video.
    isRewarddd = false;
    Debug("HandleRewardBasedVideoStarted event received");
}
// Sets both flags, so a watcher leaves its first wait and pays without the late wait.
void AdmobManagar::HandleRewardBasedVideoRewarded(const platform::AdReward& reward) {
    Debug(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount, reward.type));
    isRewarddd = true;
    isRewardComplete = true;
}
// Closing ends the watcher's first wait but says nothing of a reward: isRewarddd keeps its value,
// and the reward event may still follow.
void AdmobManagar::HandleRewardBasedVideoClosed() {
    Debug("HandleRewardBasedVideoClosed event received");
    RequestRewardBasedVideo();
    isRewardComplete = true;
}
void AdmobManagar::HandleRewardBasedVideoLeftApplication() {
    Debug("HandleRewardBasedVideoLeftApplication event received");
    // Leaving the application counts as the end of the video too, with the same grace time for a
    // late reward.
    isRewardComplete = true;
}

void AdmobManagar::Describe(nlohmann::ordered_json& out) const {
    out["isTesting"] = isTesting;
    out["appId"] = appId;
    // Tells whether a banner object exists, not whether its ad has loaded or is visible.
    out["banner"] = static_cast<bool>(bannerView);
    out["interstitialLoaded"] = interstitial && interstitial->IsLoaded();
    out["isRewardAvailable"] = isRewardAvailable();
    out["isRewarddd"] = isRewarddd;
    out["isRewardComplete"] = isRewardComplete;
}
