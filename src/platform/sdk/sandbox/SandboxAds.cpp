/*
 * Acts as an ad network: the game's loads and shows go in as calls, and the answers come back as
 * events some frames later. Ads put their answers on the one timeline through Later, and
 * OnInputPoll runs those that are due before it moves the video on. The network keeps only weak
 * pointers to banners and interstitials, which the game owns, while the one rewarded video belongs
 * to the network. An interstitial and the video share the screen, so neither starts while the
 * other is showing. Initialize must give a non-empty app id before a load can fill.
 */
#include "sdk/sandbox/SandboxAds.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "sdk/NetworkReachability.h"

#include <algorithm>

namespace platform {

namespace {

// The sandbox's own ids for testing: of the network's form, and never anyone's live ids.
const AdUnitIds k_TestIds{
    "ca-app-pub-0000000000000000~0000000000",
    "ca-app-pub-0000000000000000/0000000001",
    "ca-app-pub-0000000000000000/0000000002",
    "ca-app-pub-0000000000000000/0000000003",
};

const AdReward k_VideoReward{1.0, "life"};

// Drops the entries whose ad nobody holds any more. The lists only watch their ads, so without
// this each ad ever made would leave an entry behind.
template <class T>
void Prune(std::vector<std::weak_ptr<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const std::weak_ptr<T>& item) { return item.expired(); }),
               list.end());
}

const std::pair<SandboxAds::LoadOutcome, const char*> k_LoadNames[] = {
    {SandboxAds::LoadOutcome::Fill, "fill"},
    {SandboxAds::LoadOutcome::NoFill, "nofill"},
    {SandboxAds::LoadOutcome::Fail, "fail"},
};

const std::pair<SandboxAds::VideoOutcome, const char*> k_VideoNames[] = {
    {SandboxAds::VideoOutcome::Pay, "pay"},     {SandboxAds::VideoOutcome::Close, "close"},
    {SandboxAds::VideoOutcome::Twice, "twice"}, {SandboxAds::VideoOutcome::Late, "late"},
    {SandboxAds::VideoOutcome::Leave, "leave"},
};

} // namespace

// A banner: seen while loaded, shown and not destroyed.
class SandboxBanner final : public BannerView, public std::enable_shared_from_this<SandboxBanner> {
public:
    SandboxBanner(SandboxAds& ads, std::string unitId, AdPosition position)
        : ads(&ads), unitId(std::move(unitId)), position(position) {}

    void LoadAd(const AdRequest& request) override { SandboxAds::LoadFor(shared_from_this(), request); }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
    bool Seen() const { return loaded && visible && !destroyed; }

    SandboxAds* ads;
    std::string unitId;
    AdPosition position;
    bool loaded = false;
    bool visible = true;  // a banner appears as soon as it has loaded unless hidden
    bool destroyed = false;
};

// An interstitial: one show per load.
class SandboxInterstitial final : public InterstitialAd, public std::enable_shared_from_this<SandboxInterstitial> {
public:
    SandboxInterstitial(SandboxAds& ads, std::string unitId) : ads(&ads), unitId(std::move(unitId)) {}

    void LoadAd(const AdRequest& request) override { SandboxAds::LoadFor(shared_from_this(), request); }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override {
        if (!ads || !IsLoaded() || ads->FullScreenShowing()) {
            Log::Info("Sandbox ads: the interstitial is not ready to show");
            return;
        }
        // The load is spent and the screen taken at once, before the opening event, so a second
        // Show in between is refused.
        loaded = false;
        showing = true;
        std::weak_ptr<SandboxInterstitial> self = weak_from_this();
        ads->Later([self] {
            // The ad may have been released or destroyed while the answer waited. Holding it here
            // also keeps it alive if the opening handler lets go of it.
            auto ad = self.lock();
            if (!ad || ad->destroyed || !ad->showing) return;
            ad->opened = true;
            ad->events.opening.Invoke();
            if (ad->ads && ad->ads->GetBehaviour().autoClose) {
                ad->ads->Later([self] { if (auto again = self.lock()) again->Close(); }, ad->ads->GetBehaviour().adSeconds);
            }
        });
    }
    void Destroy() override {
        destroyed = true;
        showing = false;
    }
    void Close() {
        // Until the opening event is out there is no close control, so an early close is ignored,
        // and a second one sends no second event.
        if (!showing || !opened || destroyed) return;
        showing = false;
        opened = false;
        events.closed.Invoke();
    }

    SandboxAds* ads;
    std::string unitId;
    bool loaded = false;
    bool showing = false;
    bool opened = false;  // the opening event was delivered: the close control works from then on
    bool destroyed = false;
};

// The one rewarded-video object. A video counts down from the start event; what happens at its end
// (or halfway) follows the scripted outcome.
class SandboxRewardedVideo final : public RewardedVideoAd {
public:
    explicit SandboxRewardedVideo(SandboxAds& ads) : ads(&ads) {}

    void LoadAd(const AdRequest& request, const std::string& videoUnitId) override {
        if (!ads) return;
        unitId = videoUnitId;
        // Each load takes a new number and only the newest is heard. With loads 1 and 2 waiting,
        // the answer to 1 finds loadNumber at 2 and is dropped, whether filled or failed.
        ++loadNumber;
        uint64_t number = loadNumber;
        // Capturing this needs no weak pointer: the network owns the video and clears the timeline
        // before it goes.
        ads->AnswerLoad(
            request, videoUnitId,
            [this, number] {
                if (number != loadNumber) return;
                isLoaded = true;
                loaded.Invoke();
            },
            [this, number](const std::string& message) {
                if (number == loadNumber) failedToLoad.Invoke(message);
            });
    }
    bool IsLoaded() const override { return isLoaded; }
    void Show() override {
        if (!ads || !isLoaded || ads->FullScreenShowing()) {
            Log::Info("Sandbox ads: the rewarded video is not ready to show");
            return;
        }
        isLoaded = false;
        showing = true;
        hasStarted = false;
        ended = false;
        leftHalfway = false;
        uint64_t show = ++showNumber;
        ads->Later([this, show] {
            if (show != showNumber || !showing) return;
            opening.Invoke();
            hasStarted = true;
            startTime = ads->m_Engine.Time().realTime;
            started.Invoke();
        });
    }

    // Moves a playing video on; called at the start of every frame.
    void Advance(double now) {
        if (!showing || !hasStarted || ended) return;
        const SandboxAds::Behaviour& behaviour = ads->GetBehaviour();
        double elapsed = now - startTime;
        double half = behaviour.adSeconds * 0.5;
        // Closed halfway with ended still false, so nothing is paid: with adSeconds at 5, Close
        // comes once 2.5 seconds have passed.
        if (behaviour.video == SandboxAds::VideoOutcome::Close && elapsed >= half) {
            Close();
            return;
        }
        // The flag makes the leaving event go out once, as the rest of this test holds on later
        // frames too. The countdown runs on, and the end pays nothing for this outcome.
        if (behaviour.video == SandboxAds::VideoOutcome::Leave && elapsed >= half && !leftHalfway) {
            leftHalfway = true;
            leftApplication.Invoke();
        }
        if (elapsed < behaviour.adSeconds) return;
        // From here the video stays on screen with no seconds left until it is closed, by the
        // player or by autoClose.
        ended = true;
        if (behaviour.video == SandboxAds::VideoOutcome::Pay || behaviour.video == SandboxAds::VideoOutcome::Twice) {
            rewarded.Invoke(k_VideoReward);
        }
        if (behaviour.video == SandboxAds::VideoOutcome::Twice) rewarded.Invoke(k_VideoReward);
        if (behaviour.autoClose) Close();
    }

    // Serves the player's close, autoClose and the scripted early close. Closing a video before
    // its end leaves ended false, so Late pays only for a video played through.
    void Close() {
        if (!showing || !hasStarted) return;
        showing = false;
        closed.Invoke();
        if (ended && ads->GetBehaviour().video == SandboxAds::VideoOutcome::Late) {
            uint64_t show = showNumber;
            // A show begun before this is due takes a new showNumber, and the reward of the old
            // one is then dropped.
            ads->Later([this, show] { if (show == showNumber) rewarded.Invoke(k_VideoReward); },
                       ads->GetBehaviour().rewardDelay);
        }
    }

    // Full length until the start event, then what remains: with adSeconds at 5 and the start 2
    // seconds ago, 3. A late frame can't bring it below 0.
    float SecondsLeft(double now) const {
        if (!showing || ended) return 0.0f;
        if (!hasStarted) return ads->GetBehaviour().adSeconds;
        return static_cast<float>(std::max(0.0, ads->GetBehaviour().adSeconds - (now - startTime)));
    }

    SandboxAds* ads;
    std::string unitId;
    uint64_t loadNumber = 0;
    uint64_t showNumber = 0;
    double startTime = 0.0;
    bool isLoaded = false;
    bool showing = false;
    bool hasStarted = false;  // the start event was delivered: the countdown runs and the close control works
    bool ended = false;
    bool leftHalfway = false;
};

SandboxAds::SandboxAds(Engine& engine) : m_Engine(engine), m_Video(std::make_unique<SandboxRewardedVideo>(*this)) {
    // Overrides the default of true: where a player is there to press close, ads wait for them.
    m_Behaviour.autoClose = engine.Settings().headless;
}

SandboxAds::~SandboxAds() { Forget(); }

void SandboxAds::Forget() {
    // The game may hold its ads past the network; they go quiet.
    for (auto& weak : m_Banners) {
        if (auto banner = weak.lock()) banner->ads = nullptr;
    }
    for (auto& weak : m_Interstitials) {
        if (auto ad = weak.lock()) ad->ads = nullptr;
    }
    m_Video->ads = nullptr;
    // Queued answers hold pointers to the network and its video, so none may outlive them.
    m_Timeline.Clear();
}

void SandboxAds::Initialize(const std::string& appId) {
    m_AppId = appId;
    // An ill-formed id only earns a warning and is kept; an empty one, though, makes LoadFailure
    // treat the network as not initialised.
    if (!IsWellFormedId(appId, '~')) Log::Warning("Sandbox ads: \"{}\" is not an app id of the form ca-app-pub-N~N", appId);
    Log::Info("Sandbox ads: initialised for {}", appId);
}

// The size is ignored. The game gets the only strong pointer, so the banner goes when the game
// lets go of it.
std::shared_ptr<BannerView> SandboxAds::CreateBanner(const std::string& unitId, AdSize, AdPosition position) {
    Prune(m_Banners);
    auto banner = std::make_shared<SandboxBanner>(*this, unitId, position);
    m_Banners.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> SandboxAds::CreateInterstitial(const std::string& unitId) {
    Prune(m_Interstitials);
    auto ad = std::make_shared<SandboxInterstitial>(*this, unitId);
    m_Interstitials.push_back(ad);
    return ad;
}

RewardedVideoAd& SandboxAds::RewardedVideo() { return *m_Video; }

AdUnitIds SandboxAds::TestIds() const { return k_TestIds; }

void SandboxAds::Later(std::function<void()> answer, double realSeconds) {
    m_Timeline.After(m_Engine, m_Behaviour.latencyFrames, std::move(answer), realSeconds);
}

// The first obstacle found is the one reported: an offline device says Network Error even if the
// script says nofill.
std::optional<std::string> SandboxAds::LoadFailure(const std::string& unitId) const {
    if (m_AppId.empty()) return std::string("The ads network is not initialised");
    if (!NetworkReachability::IsReachable(m_Engine)) return std::string("Network Error");
    if (!IsWellFormedId(unitId, '/')) return "Invalid ad unit id: " + unitId;
    switch (m_Behaviour.load) {
    case LoadOutcome::Fill: return std::nullopt;
    case LoadOutcome::NoFill: return std::string("No fill");
    case LoadOutcome::Fail: return m_Behaviour.failMessage;
    }
    return std::nullopt;
}

// Works on either ad class through the members they share. The queue holds the ad weakly, so a
// waiting answer doesn't keep alive an ad the game has dropped. A failed load leaves an earlier
// fill in place.
template <class Ad>
void SandboxAds::LoadFor(const std::shared_ptr<Ad>& ad, const AdRequest& request) {
    if (!ad->ads || ad->destroyed) return;
    std::weak_ptr<Ad> self = ad;
    ad->ads->AnswerLoad(
        request, ad->unitId,
        [self] {
            if (auto loaded = self.lock(); loaded && !loaded->destroyed) {
                loaded->loaded = true;
                loaded->events.loaded.Invoke();
            }
        },
        [self](const std::string& message) {
            if (auto failed = self.lock(); failed && !failed->destroyed) failed->events.failedToLoad.Invoke(message);
        });
}

void SandboxAds::AnswerLoad(const AdRequest& request, const std::string& unitId, std::function<void()> onLoaded,
                            std::function<void(const std::string&)> onFailed) {
    m_LastRequest = request;
    Later([this, unitId, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
        // Judged now and not at the call: with a latency of 3, switching load to nofill one frame
        // after the call still makes this load fail.
        if (auto failure = LoadFailure(unitId)) {
            onFailed(*failure);
        } else {
            onLoaded();
        }
    });
}

// Searches from the newest: of two banners that could be seen, the one made last is the one shown
// and clicked. The bare pointer is good only while the game holds the banner.
SandboxBanner* SandboxAds::ShownBanner() const {
    for (auto it = m_Banners.rbegin(); it != m_Banners.rend(); ++it) {
        auto banner = it->lock();
        if (banner && banner->Seen()) return banner.get();
    }
    return nullptr;
}

SandboxInterstitial* SandboxAds::ShowingInterstitial() const {
    for (const auto& weak : m_Interstitials) {
        auto ad = weak.lock();
        if (ad && ad->showing && !ad->destroyed) return ad.get();
    }
    return nullptr;
}

size_t SandboxAds::BannerCount() const {
    return static_cast<size_t>(std::count_if(m_Banners.begin(), m_Banners.end(), [](const std::weak_ptr<SandboxBanner>& weak) {
        auto banner = weak.lock();
        return banner && !banner->destroyed;
    }));
}

bool SandboxAds::FullScreenShowing() const { return ShowingInterstitial() || m_Video->showing; }

SandboxAds::View SandboxAds::GetView() const {
    View view;
    if (SandboxBanner* banner = ShownBanner()) {
        view.bannerShown = true;
        view.bannerPosition = banner->position;
    }
    for (const auto& weak : m_Interstitials) {
        auto ad = weak.lock();
        if (ad && ad->IsLoaded()) view.interstitialLoaded = true;
    }
    if (SandboxInterstitial* ad = ShowingInterstitial()) {
        view.interstitialShowing = true;
        view.interstitialClosable = ad->opened;
    }
    view.rewardedLoaded = m_Video->isLoaded;
    view.rewardedShowing = m_Video->showing;
    view.rewardedClosable = m_Video->showing && m_Video->hasStarted;
    view.videoSecondsLeft = m_Video->SecondsLeft(m_Engine.Time().realTime);
    return view;
}

// The click opens at once and the return from it comes later as a closed event. The banner itself
// stays on show.
void SandboxAds::ClickBanner() {
    SandboxBanner* shown = ShownBanner();
    if (!shown) return;
    std::weak_ptr<SandboxBanner> self = shown->weak_from_this();
    shown->events.opening.Invoke();
    Later([self] {
        if (auto banner = self.lock(); banner && !banner->destroyed) banner->events.closed.Invoke();
    });
}

void SandboxAds::CloseInterstitial() {
    if (SandboxInterstitial* ad = ShowingInterstitial()) ad->Close();
}

void SandboxAds::CloseVideo() { m_Video->Close(); }

void SandboxAds::OnInputPoll(Engine& engine) {
    // Answers first, so a video whose start falls due now is already counting when Advance runs.
    m_Timeline.RunDue(engine);
    m_Video->Advance(engine.Time().realTime);
}

// The ranges here are only text for the reader; the limits are enforced by the reading in Assign,
// so change both together.
std::vector<SandboxKeys::Key> SandboxAds::Keys() const {
    return {
        {"load", Alternatives(k_LoadNames), NameOf(k_LoadNames, m_Behaviour.load)},
        {"failMessage", "TEXT", m_Behaviour.failMessage},
        {"latency", "FRAMES (1-600)", std::to_string(m_Behaviour.latencyFrames)},
        {"seconds", "S (0.1-600)", SecondsText(m_Behaviour.adSeconds)},
        {"video", Alternatives(k_VideoNames), NameOf(k_VideoNames, m_Behaviour.video)},
        {"rewardDelay", "S (0-60)", SecondsText(m_Behaviour.rewardDelay)},
        {"autoClose", "yes|no", YesNo(m_Behaviour.autoClose)},
    };
}

// No value means the key is not one of these, false that the key is known but the value refused,
// true that it was taken.
std::optional<bool> SandboxAds::Assign(const std::string& key, const std::string& value) {
    if (key == "load") {
        return ReadChoice(value, k_LoadNames, m_Behaviour.load);
    }
    if (key == "failMessage") {
        if (value.empty()) return false;
        m_Behaviour.failMessage = value;
        return true;
    }
    if (key == "latency") {
        return ReadFrames(value, m_Behaviour.latencyFrames);
    }
    if (key == "seconds") {
        return ReadSeconds(value, 0.1, 600.0, m_Behaviour.adSeconds);
    }
    if (key == "video") {
        return ReadChoice(value, k_VideoNames, m_Behaviour.video);
    }
    if (key == "rewardDelay") {
        return ReadSeconds(value, 0.0, 60.0, m_Behaviour.rewardDelay);
    }
    if (key == "autoClose") {
        return ReadYesNo(value, m_Behaviour.autoClose);
    }
    return std::nullopt;
}

} // namespace platform
