#pragma once

#include "core/EngineSystem.h"
#include "sdk/BannerView.h"
#include "sdk/InterstitialAd.h"
#include "sdk/RewardedVideoAd.h"

#include <memory>
#include <string>

namespace platform {

class Engine;

// The ad-unit ids of an app in the ads network's text form: "ca-app-pub-", a 16-digit publisher
// number, then "~" and a 10-digit app number (the app) or "/" and a 10-digit unit number (a unit).
struct AdUnitIds {
    std::string appId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
};

// The ads network: initialised once with the app id, it makes banners and interstitials for ad
// units and holds the one rewarded-video object. Answers and events arrive later, on the main thread.
class AdsNetwork : public EngineSystem {
public:
    static AdsNetwork* Of(const Engine& engine);

    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual RewardedVideoAd& RewardedVideo() = 0;
    // The network's published ids for testing, which only ever serve test ads.
    virtual AdUnitIds TestIds() const = 0;

    // True for an app id ("~") or an ad-unit id ("/") of the network's text form.
    static bool IsWellFormedId(const std::string& id, char separator);
};

} // namespace platform
