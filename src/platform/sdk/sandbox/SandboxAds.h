#pragma once

#include "sdk/AdRequest.h"
#include "sdk/AdsNetwork.h"
#include "sdk/sandbox/SandboxKeys.h"
#include "sdk/sandbox/SandboxTimeline.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SandboxBanner;
class SandboxInterstitial;
class SandboxRewardedVideo;

// An ads network of our own that behaves like a phone's: loads answer a few frames later (filled,
// not filled, or failed with a message; always failed while the sandbox network is offline), a shown
// interstitial or video covers the screen until it is closed, and a video pays when it has played to
// its end. Without a player to close them (headless runs), full-screen ads close by themselves at
// their end. What it shows is read through GetView; the player's controls are ClickBanner,
// CloseInterstitial and CloseVideo.
class SandboxAds final : public AdsNetwork, public SandboxKeys {
public:
    enum class LoadOutcome { Fill, NoFill, Fail };
    // How a shown video ends: it pays at its end; it is closed before the reward; the reward comes
    // twice; the reward comes after the close; the player leaves for another app halfway.
    enum class VideoOutcome { Pay, Close, Twice, Late, Leave };

    struct Behaviour {
        LoadOutcome load = LoadOutcome::Fill;
        std::string failMessage = "Internal error";
        int latencyFrames = 3;     // frames until an answer
        float adSeconds = 5.0f;    // real seconds an interstitial or a video plays
        VideoOutcome video = VideoOutcome::Pay;
        float rewardDelay = 0.5f;  // real seconds from the close to a late reward
        bool autoClose = true;     // full-screen ads close by themselves at their end
    };

    // What the player sees now.
    struct View {
        bool bannerShown = false;
        AdPosition bannerPosition = AdPosition::Bottom;
        bool interstitialLoaded = false;
        bool interstitialShowing = false;
        bool interstitialClosable = false;
        bool rewardedLoaded = false;
        bool rewardedShowing = false;
        bool rewardedClosable = false;
        float videoSecondsLeft = 0.0f;  // of the countdown; 0 once it has played to its end
    };

    explicit SandboxAds(Engine& engine);
    ~SandboxAds() override;

    void Initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardedVideoAd& RewardedVideo() override;
    AdUnitIds TestIds() const override;

    View GetView() const;
    // Banners made and not destroyed (shown or not).
    size_t BannerCount() const;
    const std::optional<AdRequest>& LastRequest() const { return m_LastRequest; }
    const std::string& AppId() const { return m_AppId; }
    Behaviour& GetBehaviour() { return m_Behaviour; }

    void ClickBanner();
    void CloseInterstitial();
    void CloseVideo();

    std::string Family() const override { return "ads"; }
    std::vector<Key> Keys() const override;

    void OnInputPoll(Engine& engine) override;

protected:
    std::optional<bool> Assign(const std::string& key, const std::string& value) override;

private:
    friend class SandboxBanner;
    friend class SandboxInterstitial;
    friend class SandboxRewardedVideo;

    // Queues the answer to a load: `onLoaded` or `onFailed(message)`, decided when it is due.
    void AnswerLoad(const AdRequest& request, const std::string& unitId, std::function<void()> onLoaded,
                    std::function<void(const std::string&)> onFailed);
    // A banner's or an interstitial's load: it hears the answer unless destroyed meanwhile.
    template <class Ad>
    static void LoadFor(const std::shared_ptr<Ad>& ad, const AdRequest& request);
    std::optional<std::string> LoadFailure(const std::string& unitId) const;
    void Later(std::function<void()> answer, double realSeconds = 0.0);
    SandboxBanner* ShownBanner() const;
    SandboxInterstitial* ShowingInterstitial() const;
    bool FullScreenShowing() const;
    void Forget();

    Engine& m_Engine;
    Behaviour m_Behaviour;
    SandboxTimeline m_Timeline;
    std::string m_AppId;
    std::optional<AdRequest> m_LastRequest;
    std::vector<std::weak_ptr<SandboxBanner>> m_Banners;
    std::vector<std::weak_ptr<SandboxInterstitial>> m_Interstitials;
    std::unique_ptr<SandboxRewardedVideo> m_Video;
};

} // namespace platform
