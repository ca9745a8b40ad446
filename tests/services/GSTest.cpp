/*
 * Runs the services object against sandbox SDKs and checks the counted interstitials, the share
 * image, the installed-app query, sign-in and toasts. Waking draws the divisor, while the share
 * image is written in the frames after it, so a test must set the icon or spoil the data folder
 * before running a frame. Tests that start the services more than once destroy the old object and
 * run a frame in between. Answer is called before checking results that the sandboxes deliver
 * later.
 */
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/sdk/sandbox/SandboxGameServices.h"
#include "platform/sdk/sandbox/SandboxNetwork.h"
#include "platform/sdk/sandbox/SandboxShareSheet.h"
#include "platform/sdk/sandbox/SandboxToasts.h"
#include "platform/settings/DataFile.h"
#include "platform/settings/SettingsStore.h"
#include "services/AdmobManagar.h"
#include "services/GS.h"
#include "support/ServicesTest.h"

#include <filesystem>
#include <fstream>
#include <set>

using namespace platform;
namespace fs = std::filesystem;

namespace {

class GSTest : public testing_support::ServicesTest {
protected:
    // Services started with a small icon whose rows differ, and their first ads loaded.
    void Start() {
        MakeServices();
        auto icon = std::make_shared<Texture>(2, 2);
        // Bottom row red, top row blue (rows from the bottom up).
        icon->Pixels() = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
        // Has to be set before the first frame, since the start writes the image from it.
        services->gameIcon = icon;
        Frames(1);
        Answer();
    }
    fs::path IconFile() const { return m_Data.Path() / "gameicon.png"; }
};

TEST_F(GSTest, WakingMarksTheStartKeepsTheObjectAndDrawsADivisorFrom6To9) {
    std::set<int32_t> divisors;
    for (int32_t seed = 1; seed <= 40; ++seed) {
        // The divisor is drawn on waking, so the seed must be set before MakeServices. Fixed seeds
        // make the 40 draws the same on every run.
        engine().Random().Seed(seed);
        MakeServices();
        EXPECT_TRUE(services->fromSplash);
        EXPECT_EQ(&services->Owner().GetScene(), &engine().KeptScene());
        EXPECT_GE(services->targetCounter, 6);
        EXPECT_LE(services->targetCounter, 9);
        divisors.insert(services->targetCounter);
        engine().Destroy(services->Owner());
        Frames(1);
    }
    // Comparing the whole set shows that both ends of the range can be drawn, which the two bounds
    // above don't.
    EXPECT_EQ(divisors, (std::set<int32_t>{6, 7, 8, 9}));
}

TEST_F(GSTest, TheCountedInterstitialShowsOnTheRequestThatReachesTheDivisorAndThenDrawsAnother) {
    Start();
    int32_t lastShow = 0;
    for (int32_t divisor : {6, 7, 8, 9}) {
        SCOPED_TRACE(divisor);
        // Replaces the drawn divisor, so that the request that shows is known beforehand.
        services->targetCounter = divisor;
        // The next show comes at the next multiple of the divisor: the count is never reset.
        int32_t due = (services->Counter / divisor + 1) * divisor;
        while (services->Counter + 1 < due) {
            services->ShowInterstialADD();
            Answer();
            ASSERT_FALSE(sdks.ads->GetView().interstitialShowing) << services->Counter;
            // A request that isn't due must leave the divisor alone, or the computed due count
            // would no longer hold.
            ASSERT_EQ(services->targetCounter, divisor);
        }
        services->ShowInterstialADD();
        Answer();
        EXPECT_TRUE(sdks.ads->GetView().interstitialShowing);
        EXPECT_EQ(services->Counter, due);
        EXPECT_GT(services->Counter, lastShow);
        lastShow = services->Counter;
        // The ad has to be closed before the next divisor, whose checks expect none showing until
        // its own is due.
        sdks.ads->CloseInterstitial();
        Answer();
    }
}

TEST_F(GSTest, TheDivisorIsDrawnAgainEvenWhenThereWasNothingToShow) {
    Start();
    sdks.network->SetOnline(false);
    services->targetCounter = 12;  // outside the drawn range, so that a new draw shows
    // Counts 1 to 11 are no multiples of 12, so only the twelfth request is due and exactly one
    // new draw takes place, with no ad to show.
    for (int i = 0; i < 12; ++i) services->ShowInterstialADD();
    EXPECT_EQ(services->Counter, 12);
    EXPECT_GE(services->targetCounter, 6);
    EXPECT_LE(services->targetCounter, 9);
    // Gives a wrongly requested ad the chance to appear before the check that none does.
    Answer();
    EXPECT_FALSE(sdks.ads->GetView().interstitialShowing);
}

TEST_F(GSTest, StartWritesTheShareImageAndEachLaunchRewritesIt) {
    Start();
    ASSERT_EQ(services->GameIconPath, IconFile().string());
    Bitmap written;
    std::string error;
    ASSERT_TRUE(PngFile::Read(IconFile(), written, error)) << error;
    ASSERT_EQ(written.width, 2);
    EXPECT_EQ(written.At(0, 0), glm::vec4(0, 0, 1, 1));  // the top row first in the file
    EXPECT_EQ(written.At(0, 1), glm::vec4(1, 0, 0, 1));

    // Spoils the file, so that a readable picture after the second start can only come from a
    // rewrite.
    ASSERT_TRUE(DataFile::Write(IconFile(), "not a picture", error));
    engine().Destroy(services->Owner());
    Frames(1);
    Start();
    EXPECT_EQ(services->GameIconPath, IconFile().string());
    EXPECT_TRUE(PngFile::Read(IconFile(), written, error)) << error;
}

TEST_F(GSTest, AShareImageThatCannotBeWrittenLeavesThePathEmptyAndTheGameRunning) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& data)> spoil;
        bool icon;
    };
    // The first case puts a regular file where the folder belongs, so the folder can't be made. In
    // the second the image's name links to /dev/full, where Linux fails each write for lack of
    // space.
    const Case cases[] = {
        {"the data folder can't be made",
         [](const fs::path& data) {
             fs::remove_all(data);
             std::ofstream(data) << "a file where the folder should be";
         },
         true},
        {"the disk is full", [](const fs::path& data) { fs::create_symlink("/dev/full", data / "gameicon.png"); }, true},
        {"there is no icon", [](const fs::path&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes whatever the last case left, be it a plain file or a folder holding a link; the
        // link itself goes, not its target.
        fs::remove_all(m_Data.Path());
        fs::create_directories(m_Data.Path());
        c.spoil(m_Data.Path());
        // Each case must log the error itself, not pass on the line of the one before.
        m_Log.Clear();
        MakeServices();
        if (!c.icon) services->gameIcon.reset();
        if (c.icon) services->gameIcon = std::make_shared<Texture>(4, 4);
        Frames(2);
        EXPECT_EQ(services->GameIconPath, "");
        EXPECT_TRUE(m_Log.Contains("The share image was not written", LogLevel::Error));
        // The failure is only logged: the services object is still there after the start.
        EXPECT_TRUE(engine().Find("Services"));
        engine().Destroy(services->Owner());
        Frames(1);
    }
}

// As the dashboard shares the game: the image at GameIconPath, whatever the start could write.
TEST_F(GSTest, SharingSendsTheImageWhenItWasWrittenAndTheTextAloneWhenNot) {
    for (bool diskFull : {false, true}) {
        SCOPED_TRACE(diskFull ? "disk full at start" : "icon written");
        // Made before Start, because that is when the image is written.
        if (diskFull) fs::create_symlink("/dev/full", IconFile());
        Start();
        ShareContent content{"Vontels Runner0.1.0", services->shareMessage + "\n" + services->_androidAppLink,
                             services->GameIconPath};
        sdks.share->Share(content);
        sdks.share->Answer(true);
        // The sandbox leaves the shared text in a file, and the image, if one was sent, beside it
        // under the same name with .png.
        fs::path text = sdks.share->LastShared();
        ASSERT_FALSE(text.empty());
        std::string shared;
        std::string error;
        ASSERT_TRUE(DataFile::Read(text, shared, error)) << error;
        // The file holds the title, a blank line, the text and a closing newline.
        EXPECT_EQ(shared, "Vontels Runner0.1.0\n\n" + content.text + "\n");
        fs::path image = text;
        image.replace_extension(".png");
        EXPECT_EQ(fs::exists(image), !diskFull);
        engine().Destroy(services->Owner());
        Frames(1);
        // Making a link fails when its name is taken, so the icon written in the first pass must
        // go before the second.
        fs::remove(IconFile());
    }
}

// A refused query answers false just as a missing package does; only the log line tells them
// apart.
TEST_F(GSTest, TheInstalledAppTestAnswersForThePackageAskedAboutAndLogsOnlyAFailure) {
    constexpr const char* k_Games = "com.google.android.play.games";
    struct Case {
        SandboxGameServices::Installed installed;
        const char* package;
        bool answer;
        bool logged;
    };
    const Case cases[] = {
        {SandboxGameServices::Installed::Yes, k_Games, true, false},
        {SandboxGameServices::Installed::Yes, "com.example.not.installed", false, false},
        {SandboxGameServices::Installed::Yes, "", false, false},
        {SandboxGameServices::Installed::No, k_Games, false, false},
        {SandboxGameServices::Installed::Error, k_Games, false, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.package) + " " + std::to_string(static_cast<int>(c.installed)));
        // The line count below must cover this query alone, without the start's or an earlier
        // case's lines.
        m_Log.Clear();
        sdks.services->GetBehaviour().installed = c.installed;
        EXPECT_EQ(services->isAppInstall(c.package), c.answer);
        EXPECT_EQ(m_Log.Contains(std::string("exceptionSecurityException: the package manager refused the query for ") +
                                 c.package),
                  c.logged);
        EXPECT_EQ(m_Log.Lines().size(), c.logged ? 1u : 0u);
    }
}

TEST_F(GSTest, SignInGoesToTheGameServicesOnlyWhileOnline) {
    Start();
    sdks.network->SetOnline(false);
    services->AuthenticateGPG();
    Answer();
    EXPECT_FALSE(sdks.services->GetView().consentShowing);
    EXPECT_FALSE(sdks.services->IsAuthenticated());
    EXPECT_FALSE(store().HasKey("playgames"));

    sdks.network->SetOnline(true);
    // Leaves nothing pending, so the unflushed change found at the end is the sign-in's own.
    store().Flush();
    services->AuthenticateGPG();
    // The consent is up as soon as the call returns, but the player is authenticated only after
    // the answers below.
    EXPECT_TRUE(sdks.services->GetView().consentShowing);
    Answer();
    Answer();
    EXPECT_TRUE(sdks.services->IsAuthenticated());
    EXPECT_EQ(store().GetInt("playgames", -1), 1);
    EXPECT_TRUE(store().HasUnflushedChanges());  // remembered at the next flush
}

TEST_F(GSTest, ToastsGoToThePlatformsToastFacility) {
    Start();
    services->ShowToastMsg("Please check your internet connection.", 2);
    // Exactly one entry also shows that the start raised no toast of its own.
    ASSERT_EQ(sdks.toasts->History().size(), 1u);
    EXPECT_EQ(sdks.toasts->History().back(), "Please check your internet connection.");
    EXPECT_EQ(sdks.toasts->Visible().size(), 1u);
}

} // namespace
