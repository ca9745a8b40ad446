/*
 * Drives the ad service against a sandbox ad network and checks what it shows, loads, logs and
 * pays. Requests are answered only later, so the tests call Answer before they look at what was
 * loaded or shown, and let Seconds pass for an ad to run. They then read the sandbox's view, the
 * service's own flags and the log. Rewarded videos are followed by a watcher routine on a host
 * object, which turns a reward into a second chance.
 */
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/sdk/sandbox/SandboxNetwork.h"
#include "services/AdmobManagar.h"
#include "support/ServicesTest.h"

#include <functional>

using namespace platform;

namespace {

// A stand-in for the run state: it owns the reward watcher and counts the second chances.
class WatcherHost final : public Component {
    PLATFORM_COMPONENT(WatcherHost)
public:
    int secondChances = 0;
    void Watch() {
        // The routine holds a Ref and asks it for the host when the reward comes, so a host that
        // is gone by then is not touched.
        Ref<WatcherHost> self(this);
        StartRoutine(AdmobManagar::RewardWatcher([self] {
            if (WatcherHost* host = self.Get()) ++host->secondChances;
        }));
    }
};

class AdmobManagarTest : public testing_support::ServicesTest {
protected:
    // Services started, with an interstitial and a video loaded.
    void StartLoaded(bool testing = true) {
        // One frame lets the services start and Answer brings in the replies to their first
        // requests. A failed ASSERT here leaves only this helper; the calling test goes on.
        MakeServices(testing);
        Frames(1);
        Answer();
        ASSERT_TRUE(view().interstitialLoaded);
        ASSERT_TRUE(ads->isRewardAvailable());
    }
    // Asked for anew at each call, so a check sees the state of that moment.
    SandboxAds::View view() const { return sdks.ads->GetView(); }
    // Shows a video as the run state does and watches it; the host that counts second chances.
    WatcherHost& ShowWatchedVideo() {
        WatcherHost& host = engine().CreateObject("Run").AddComponent<WatcherHost>();
        // The caller clears the flag, because the video before may have left it true. The watcher
        // starts after the show.
        ads->isRewardComplete = false;
        ads->ShowRewardBasedVideo();
        host.Watch();
        return host;
    }
    int Logged(const std::string& message) const {
        int count = 0;
        // The whole message must match, and each match adds 1. Lines pile up until the log is
        // cleared, so tests that count per case clear it first.
        for (const LogLine& line : m_Log.Lines()) count += line.message == message;
        return count;
    }
};

TEST_F(AdmobManagarTest, StartChoosesTheIdsInitialisesAndLoadsAnInterstitialAndAVideo) {
    struct Case {
        bool testing;
        const char* appId;
        const char* rewardUnitId;
        const char* request;
    };
    // The testing flag decides both the ids and the request: the testing one names devices,
    // keywords and extras, while the live one is empty.
    const Case cases[] = {
        {true, "ca-app-pub-0000000000000000~0000000000", "ca-app-pub-0000000000000000/0000000003",
         R"({"testDevices":["SIMULATOR","0123456789ABCDEF0123456789ABCDEF"],"keywords":["game"],"gender":1,)"
         R"("birthday":"1985-01-01","childDirected":false,"extras":{"color_bg":"9B30FF"}})"},
        {false, "ca-app-pub-1111111111111111~2222222222", "ca-app-pub-1111111111111111/5555555555", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testing ? "testing" : "live");
        StartLoaded(c.testing);
        EXPECT_EQ(ads->appId, c.appId);
        EXPECT_EQ(sdks.ads->AppId(), c.appId);
        EXPECT_EQ(ads->rewardUnitId, c.rewardUnitId);
        ASSERT_TRUE(sdks.ads->LastRequest());
        EXPECT_EQ(Json::Write(sdks.ads->LastRequest()->Describe()), c.request);
        EXPECT_FALSE(view().bannerShown);  // no banner is asked for at start
        EXPECT_EQ(Logged("HandleInterstitialLoaded event received"), 1);
        EXPECT_EQ(Logged("HandleRewardBasedVideoLoaded event received"), 1);
        // The old service is destroyed and a frame run before the next case makes its own, and the
        // log is cleared so that each "loaded" line counts as 1 again.
        engine().Destroy(ads->Owner());
        Frames(1);
        m_Log.Clear();
    }
}

TEST_F(AdmobManagarTest, EveryShowDoesNothingWhileTheNetworkIsUnreachable) {
    struct Case {
        const char* name;
        std::function<void(AdmobManagar&)> show;
        bool online;
        bool banner;
        bool interstitial;
        bool video;
    };
    const Case cases[] = {
        {"banner offline", [](AdmobManagar& a) { a.ShowBanner(AdPosition::Bottom); }, false, false, false, false},
        {"interstitial offline", [](AdmobManagar& a) { a.ShowInterstial(); }, false, false, false, false},
        {"video offline", [](AdmobManagar& a) { a.ShowRewardBasedVideo(); }, false, false, false, false},
        {"banner online", [](AdmobManagar& a) { a.ShowBanner(AdPosition::Bottom); }, true, true, false, false},
        {"interstitial online", [](AdmobManagar& a) { a.ShowInterstial(); }, true, false, true, false},
        {"video online", [](AdmobManagar& a) { a.ShowRewardBasedVideo(); }, true, false, false, true},
    };
    StartLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are tried to show that an offline show leaves the flag as the caller set it,
        // rather than setting it to either.
        for (bool callerValue : {false, true}) {
            sdks.network->SetOnline(c.online);
            ads->isRewardComplete = callerValue;
            c.show(*ads);
            Answer();
            EXPECT_EQ(view().bannerShown, c.banner);
            EXPECT_EQ(view().interstitialShowing, c.interstitial);
            EXPECT_EQ(view().rewardedShowing, c.video);
            if (!c.online) {
                EXPECT_EQ(ads->isRewardComplete, callerValue);
            }
            // Put everything away for the next case.
            sdks.network->SetOnline(true);
            ads->BannerVisibality(false);
            // The network is back on before this close, as an interstitial closed offline is not
            // replaced and the next case needs one loaded.
            sdks.ads->CloseInterstitial();
            sdks.ads->CloseVideo();
            Answer();
            ASSERT_TRUE(view().interstitialLoaded);
            ASSERT_TRUE(view().rewardedLoaded);
        }
    }
}

TEST_F(AdmobManagarTest, EachBannerRequestReplacesTheLastAndVisibilityShowsOrHidesIt) {
    StartLoaded();
    ads->BannerVisibality(true);  // no banner yet: nothing to do
    EXPECT_EQ(sdks.ads->BannerCount(), 0u);
    ads->ShowBanner(AdPosition::Bottom);
    Answer();
    // Holding the first view keeps it alive, so the second cannot be given the same address and
    // pass for it.
    std::shared_ptr<BannerView> first = ads->bannerView;
    ads->ShowBanner(AdPosition::Bottom);
    Answer();
    EXPECT_NE(ads->bannerView, first);
    // One banner is left although `first` still points to the old view, so the replaced banner was
    // removed outright and not by its last pointer going away.
    EXPECT_EQ(sdks.ads->BannerCount(), 1u);
    EXPECT_TRUE(view().bannerShown);
    EXPECT_EQ(view().bannerPosition, AdPosition::Bottom);
    ads->BannerVisibality(false);
    EXPECT_FALSE(view().bannerShown);
    ads->BannerVisibality(true);
    EXPECT_TRUE(view().bannerShown);
}

// What the run state's second chance gets from each way a video can end.
TEST_F(AdmobManagarTest, TheRewardWatcherGivesOneSecondChancePerPaidVideoEvenWhenTheRewardComesLate) {
    using Outcome = SandboxAds::VideoOutcome;
    struct Case {
        const char* name;
        Outcome outcome;
        float rewardDelay;
        bool rewarded;      // isRewarddd once everything has arrived
        int secondChances;  // what the watcher granted
        int rewardLines;
    };
    // The watcher waits only a while after the close: a reward 0.5 s late still gives a second
    // chance, while one 1.5 s late sets isRewarddd and gives none. A reward delivered twice is
    // logged twice but granted once. The unpaid row after a paid one also shows that isRewarddd
    // does not stay true from the video before.
    const Case cases[] = {
        {"paid at its end", Outcome::Pay, 0.5f, true, 1, 1},
        {"closed before the reward", Outcome::Close, 0.5f, false, 0, 0},
        {"reward delivered twice", Outcome::Twice, 0.5f, true, 1, 2},
        {"reward after the close", Outcome::Late, 0.5f, true, 1, 1},
        {"reward long after the close", Outcome::Late, 1.5f, true, 0, 1},
        {"left the application", Outcome::Leave, 0.5f, false, 0, 0},
    };
    StartLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Log.Clear();
        sdks.ads->GetBehaviour().video = c.outcome;
        sdks.ads->GetBehaviour().rewardDelay = c.rewardDelay;
        WatcherHost& host = ShowWatchedVideo();
        // Three seconds beyond the ad's length is more than the longest delay of 1.5 s, so the
        // late rewards have arrived too.
        Seconds(sdks.ads->GetBehaviour().adSeconds + 3.0);
        // This flag says that the video is over, not that it was paid: it is true in every row,
        // also for a video closed early. isRewarddd tells the two apart.
        EXPECT_TRUE(ads->isRewardComplete);
        EXPECT_EQ(ads->isRewarddd, c.rewarded);
        EXPECT_EQ(host.secondChances, c.secondChances);
        EXPECT_EQ(Logged("HandleRewardBasedVideoRewarded event received for 1 life"), c.rewardLines);
        EXPECT_EQ(Logged("HandleRewardBasedVideoStarted event received"), 1);
        EXPECT_FALSE(view().rewardedShowing);
        // Each close loads the next video.
        EXPECT_TRUE(ads->isRewardAvailable());
        engine().Destroy(host.Owner());
    }
}

TEST_F(AdmobManagarTest, AVideoClosedByThePlayerBeforeItsEndPaysNothingAndOneWatchedToTheEndPaysBeforeTheClose) {
    StartLoaded();
    sdks.ads->GetBehaviour().autoClose = false;  // as in a window: the player closes it
    WatcherHost& early = ShowWatchedVideo();
    Seconds(1.0);
    sdks.ads->CloseVideo();
    // Longer than the 1.5 s after which a late reward no longer counts, so the watcher has made up
    // its mind.
    Seconds(2.0);
    EXPECT_TRUE(ads->isRewardComplete);
    EXPECT_FALSE(ads->isRewarddd);
    EXPECT_EQ(early.secondChances, 0);

    // The close asked for another video, whose load must be answered before it can be shown.
    Answer();
    WatcherHost& watched = ShowWatchedVideo();
    Seconds(sdks.ads->GetBehaviour().adSeconds + 0.5);
    EXPECT_TRUE(view().rewardedShowing);  // paid, still on screen until closed
    EXPECT_TRUE(ads->isRewarddd);
    // With the reward in, the video counts as complete while it is still on screen; neither the
    // flag nor the second chance waits for the close.
    EXPECT_TRUE(ads->isRewardComplete);
    EXPECT_EQ(watched.secondChances, 1);
    sdks.ads->CloseVideo();
    EXPECT_FALSE(view().rewardedShowing);
    Seconds(2.0);
    // The close after a paid video must not grant a second time.
    EXPECT_EQ(watched.secondChances, 1);
}

TEST_F(AdmobManagarTest, AClosedInterstitialIsReplacedOnlyWhileOnlineAndAShowWithNoneLoadedRequestsOne) {
    StartLoaded();
    // Kept to tell a new ad from the same one; while it is held, no other can take its address.
    std::shared_ptr<InterstitialAd> shown = ads->interstitial;
    ads->ShowInterstial();
    Answer();
    EXPECT_TRUE(view().interstitialShowing);
    EXPECT_EQ(Logged("HandleInterstitialOpened event received"), 1);
    Seconds(sdks.ads->GetBehaviour().adSeconds + 0.5);  // headless: it closes by itself
    EXPECT_EQ(Logged("HandleInterstitialClosed event received"), 1);
    // The close has only sent the request; the new interstitial is loaded once this is answered.
    Answer();
    EXPECT_NE(ads->interstitial, shown);
    EXPECT_TRUE(ads->interstitial->IsLoaded());

    // Offline at the close: no new one.
    ads->ShowInterstial();
    Answer();
    shown = ads->interstitial;
    sdks.network->SetOnline(false);
    sdks.ads->CloseInterstitial();
    Answer();
    // The service keeps the ad it has shown, but that one is used up and no longer counts as
    // loaded.
    EXPECT_EQ(ads->interstitial, shown);
    EXPECT_FALSE(ads->interstitial->IsLoaded());

    // Back online, a show finds none loaded and asks for one instead.
    sdks.network->SetOnline(true);
    ads->ShowInterstial();
    // Checked before the answer: the show has already put a new ad in place, but displays nothing,
    // and the new ad is loaded only after Answer.
    EXPECT_NE(ads->interstitial, shown);
    EXPECT_FALSE(view().interstitialShowing);
    Answer();
    EXPECT_TRUE(view().interstitialLoaded);
}

TEST_F(AdmobManagarTest, LoadFailuresAreLoggedWithTheNetworksMessage) {
    struct Case {
        const char* name;
        SandboxAds::LoadOutcome load;
        bool online;
        const char* message;
    };
    // The offline row leaves the load outcome at Fill, so its failure comes from the network
    // alone. The message set below is used by the Fail row only.
    const Case cases[] = {
        {"no fill", SandboxAds::LoadOutcome::NoFill, true, "No fill"},
        {"failure", SandboxAds::LoadOutcome::Fail, true, "Request timed out"},
        {"offline", SandboxAds::LoadOutcome::Fill, false, "Network Error"},
    };
    // Runs before the failures are set up, so the loads at start still succeed.
    StartLoaded();
    sdks.ads->GetBehaviour().failMessage = "Request timed out";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts its lines from zero, so a message logged by the row before cannot make
        // up for a missing one.
        m_Log.Clear();
        sdks.ads->GetBehaviour().load = c.load;
        sdks.network->SetOnline(c.online);
        ads->RequestInterstitial();
        ads->RequestRewardBasedVideo();
        ads->RequestBanner(AdPosition::Bottom);
        Answer();
        std::string message = c.message;
        EXPECT_EQ(Logged("HandleInterstitialFailedToLoad event received with message: " + message), 1);
        EXPECT_EQ(Logged("HandleRewardBasedVideoFailedToLoad event received with message: " + message), 1);
        EXPECT_EQ(Logged("HandleFailedToReceiveAd event received with message: " + message), 1);
        // A request puts a new, unloaded ad in place at once, so after a failure even the one
        // loaded at start is no longer at hand.
        EXPECT_FALSE(ads->interstitial->IsLoaded());
        EXPECT_FALSE(view().bannerShown);
    }
}

} // namespace
