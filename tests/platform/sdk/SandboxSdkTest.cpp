#include "automation/AutomationSession.h"
#include "sdk/AdsNetwork.h"
#include "sdk/sandbox/SandboxAds.h"
#include "sdk/sandbox/SandboxBilling.h"
#include "sdk/sandbox/SandboxGameServices.h"
#include "sdk/sandbox/SandboxNetwork.h"
#include "sdk/sandbox/SandboxSdks.h"
#include "sdk/sandbox/SandboxShareSheet.h"
#include "sdk/sandbox/SandboxTimeline.h"
#include "sdk/sandbox/SandboxToasts.h"
#include "sdk/sandbox/SdkCommands.h"
#include "settings/DataFile.h"
#include "support/EngineTest.h"

#include <sstream>

using namespace platform;

namespace {

class SandboxSdkTest : public testing_support::EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so the SDKs are installed anew each time.
    SandboxSdkTest() { sdks = SandboxSdks::Install(engine()); }
    SandboxSdks sdks;
};

TEST_F(SandboxSdkTest, IdsMustHaveTheNetworksTextForm) {
    struct Case {
        const char* id;
        char separator;
        bool wellFormed;
    };
    // The accepted form is ca-app-pub-, 16 digits, the separator asked for and 10 digits. The
    // refused ones each break one part: the other separator, 15 digits before it, 11 after it, a
    // letter among the digits, a wrong prefix, and nothing at all.
    const Case cases[] = {
        {"ca-app-pub-0000000000000000~0000000000", '~', true},
        {"ca-app-pub-1234567890123456/0987654321", '/', true},
        {"ca-app-pub-1234567890123456/0987654321", '~', false},
        {"ca-app-pub-123456789012345/0987654321", '/', false},
        {"ca-app-pub-1234567890123456/09876543210", '/', false},
        {"ca-app-pub-12345678901234x6/0987654321", '/', false},
        {"xx-app-pub-1234567890123456/0987654321", '/', false},
        {"", '/', false},
    };
    for (const Case& c : cases) EXPECT_EQ(AdsNetwork::IsWellFormedId(c.id, c.separator), c.wellFormed) << c.id;
    // The sandbox's own test ids have to pass the same check, with '~' in the app id and '/' in
    // the ad unit ids.
    AdUnitIds test = sdks.ads->TestIds();
    EXPECT_TRUE(AdsNetwork::IsWellFormedId(test.appId, '~'));
    for (const std::string& unit : {test.bannerUnitId, test.interstitialUnitId, test.rewardedUnitId}) {
        EXPECT_TRUE(AdsNetwork::IsWellFormedId(unit, '/')) << unit;
    }
}

TEST_F(SandboxSdkTest, AnswersComeInTheOrderAskedNoSoonerThanTheirFrameAndTime) {
    // A timeline of the test's own, which moves only when RunDue is called below.
    SandboxTimeline timeline;
    std::vector<std::string> heard;
    timeline.After(engine(), 2, [&] { heard.push_back("late frame"); });
    timeline.After(engine(), 1, [&] { heard.push_back("next frame"); });
    // Both conditions must hold: the frame count is met after one frame, but the second is not
    // over until the thirtieth.
    timeline.After(engine(), 1, [&] { heard.push_back("after a second"); }, 1.0);
    // Asks for another answer while RunDue is handing answers out. The new one must wait for the
    // next frame even though it is added during this run.
    timeline.After(engine(), 1, [&] {
        heard.push_back("asks again");
        timeline.After(engine(), 1, [&] { heard.push_back("asked during an answer"); });
    });
    std::vector<std::vector<std::string>> byFrame;
    for (int frame = 0; frame < 32; ++frame) {
        Frames(1);
        timeline.RunDue(engine());
        // Keeps what this frame delivered and then empties the list, so byFrame[0] holds the
        // answers of the first frame alone.
        byFrame.push_back(heard);
        heard.clear();
    }
    EXPECT_EQ(byFrame[0], (std::vector<std::string>{"next frame", "asks again"}));
    // Both fall due in the second frame; "late frame" comes first because it was asked for before
    // the loop began.
    EXPECT_EQ(byFrame[1], (std::vector<std::string>{"late frame", "asked during an answer"}));
    for (int frame = 2; frame < 29; ++frame) EXPECT_TRUE(byFrame[frame].empty()) << frame;
    EXPECT_EQ(byFrame[29], (std::vector<std::string>{"after a second"}));  // 30 frames of 1/30 s
    EXPECT_EQ(timeline.Pending(), 0u);
}

TEST_F(SandboxSdkTest, ToastsLastTheirCodeInSecondsAtLeastTwoAndTheLastFiveAreKept) {
    struct Case {
        int code;
        int framesShown;
    };
    // The time shown is the larger of the code and 2, in seconds, at 30 frames a second: code 1
    // gives 2 x 30 = 60 frames, code 5 gives 5 x 30 = 150.
    const Case cases[] = {{0, 60}, {1, 60}, {2, 60}, {5, 150}};
    for (const Case& c : cases) {
        sdks.toasts->Show("code " + std::to_string(c.code), c.code);
        int frames = 0;
        // The cap of 1000 frames turns a toast that never leaves into a failed comparison instead
        // of an endless loop.
        while (!sdks.toasts->Visible().empty() && frames < 1000) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesShown) << c.code;
    }
    for (int i = 0; i < 3; ++i) sdks.toasts->Show("toast " + std::to_string(i), 2);
    // Seven toasts have been shown by now, four in the loop and three here, so the two oldest,
    // "code 0" and "code 1", have dropped out.
    EXPECT_EQ(sdks.toasts->History(),
              (std::deque<std::string>{"code 2", "code 5", "toast 0", "toast 1", "toast 2"}));
    // No frame has run since the three were shown, so they are all still up together.
    EXPECT_EQ(sdks.toasts->Visible().size(), 3u);
    EXPECT_TRUE(log().Contains("Toast: toast 2", LogLevel::Info));
}

TEST_F(SandboxSdkTest, ScriptCommandsSetTheFamiliesKeysAndRefuseWhatTheyDoNotTake) {
    std::istringstream input;
    std::ostringstream output;
    AutomationSession session(engine(), input, output);
    RegisterSdkCommands(session, sdks.network, sdks.Families());
    struct Case {
        const char* line;
        bool ok;
        const char* error;
    };
    // The order matters: the accepted lines come first and the refused ones after them, so the
    // checks below the loop also prove that a refused line leaves the earlier value alone. For
    // example, ads.seconds is set to 2.5, "0" is refused, and 2.5 must still be there.
    const Case cases[] = {
        {"sdk ads.load nofill", true, ""},
        {"sdk ads.video late", true, ""},
        {"sdk ads.seconds 2.5", true, ""},
        {"sdk ads.failMessage \"Request timed out\"", true, ""},
        {"sdk services.signIn cancel", true, ""},
        {"sdk services.installed no", true, ""},
        {"sdk billing.purchase fail", true, ""},
        {"sdk billing.failCode 4", true, ""},
        {"sdk billing.consume fail", true, ""},
        {"sdk billing.die consume-told", true, ""},
        {"sdk billing.twice yes", true, ""},
        {"sdk billing.inventory fail", true, ""},
        {"network offline", true, ""},
        {"sdk ads.load maybe", false, "sdk ads.load: \"maybe\" is not a value it takes"},
        {"sdk ads.seconds 0", false, "sdk ads.seconds: \"0\" is not a value it takes"},
        {"sdk ads.latency 1.5", false, "sdk ads.latency: \"1.5\" is not a value it takes"},
        {"sdk ads.colour red", false, "sdk ads.colour: unknown key"},
        {"sdk billing.failCode 100", false, "sdk billing.failCode: \"100\" is not a value it takes"},
        {"sdk billing.die later", false, "sdk billing.die: \"later\" is not a value it takes"},
        {"sdk bank.next fail", false, "sdk bank.next: there is no sandbox SDK \"bank\""},
        {"sdk ads nofill", false, "sdk ads: unknown key"},
        {"sdk ads.load", false, "usage: sdk KEY VALUE"},
        {"network sideways", false, "usage: network online|offline"},
    };
    for (const Case& c : cases) {
        Json::Value answer = testing_support::RunLine(session, output, c.line);
        EXPECT_EQ(answer["ok"], c.ok) << c.line;
        if (!c.ok) {
            EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << output.str();
        }
    }
    EXPECT_EQ(sdks.ads->GetBehaviour().load, SandboxAds::LoadOutcome::NoFill);
    EXPECT_EQ(sdks.ads->GetBehaviour().video, SandboxAds::VideoOutcome::Late);
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(sdks.ads->GetBehaviour().adSeconds, 2.5f);
    EXPECT_EQ(sdks.ads->GetBehaviour().failMessage, "Request timed out");
    EXPECT_EQ(sdks.services->GetBehaviour().signIn, SandboxGameServices::SignIn::Cancel);
    EXPECT_EQ(sdks.services->GetBehaviour().installed, SandboxGameServices::Installed::No);
    const SandboxBilling::Behaviour& billing = sdks.billing->GetBehaviour();
    EXPECT_EQ(billing.purchase, SandboxBilling::PurchaseOutcome::Fail);
    EXPECT_EQ(billing.failCode, 4);
    EXPECT_FALSE(billing.consumeSucceeds);
    EXPECT_EQ(billing.die, SandboxBilling::DeathPoint::ConsumeTold);
    EXPECT_TRUE(billing.twice);
    EXPECT_FALSE(billing.inventorySucceeds);
    EXPECT_FALSE(sdks.network->IsOnline());

    // Without a key the command lists every key with its present value and the values it takes,
    // both as text.
    Json::Value listed = testing_support::RunLine(session, output, "sdk");
    EXPECT_EQ(listed["keys"]["ads.load"]["value"], "nofill");
    EXPECT_EQ(listed["keys"]["ads.load"]["values"], "fill|nofill|fail");
    // This range is why "0" was refused above.
    EXPECT_EQ(listed["keys"]["ads.seconds"]["values"], "S (0.1-600)");
    EXPECT_EQ(listed["keys"]["ads.seconds"]["value"], "2.5");
    EXPECT_EQ(listed["keys"]["services.signIn"]["value"], "cancel");
    EXPECT_EQ(listed["keys"]["billing.die"]["values"], "never|purchase|purchase-told|consume|consume-told (once)");
}

TEST_F(SandboxSdkTest, SharesAreWrittenToTheSharedFolderUnlessCancelledOrFailed) {
    struct Case {
        SandboxShareSheet::Outcome outcome;
        bool written;
        const char* line;
    };
    // The last case shares a second time after a cancelled and a failed one. Its file is
    // share-2.txt, so only shares that were written use up a number.
    const Case cases[] = {
        {SandboxShareSheet::Outcome::Sent, true, "Sandbox share sheet: shared \"Subject\" as "},
        {SandboxShareSheet::Outcome::Cancelled, false, "Sandbox share sheet: the player closed it without sharing"},
        {SandboxShareSheet::Outcome::Fail, false, "Sandbox share sheet: nothing was shared (the script made it fail)"},
        {SandboxShareSheet::Outcome::Sent, true, "share-2.txt"},
    };
    auto folder = m_Data.Path() / "shared";
    for (const Case& c : cases) {
        // Without this a line logged by an earlier case could satisfy the check at the end of this
        // one.
        log().Clear();
        sdks.share->GetOutcome() = c.outcome;
        // The folder may not exist before the first share, and a directory_iterator on a missing
        // folder throws, so that counts as zero files.
        size_t before = std::filesystem::exists(folder) ? static_cast<size_t>(std::distance(
                            std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator())) : 0;
        sdks.share->Share({"Subject", "Text", ""});
        // The sheet shows what goes out until the player answers it.
        ASSERT_TRUE(sdks.share->Showing());
        EXPECT_EQ(sdks.share->Showing()->text, "Text");
        // Only the cancelled case is answered with false. The failing one is answered with true
        // and must still write nothing.
        sdks.share->Answer(c.outcome != SandboxShareSheet::Outcome::Cancelled);
        EXPECT_FALSE(sdks.share->Showing());
        size_t after = std::filesystem::exists(folder) ? static_cast<size_t>(std::distance(
                           std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator())) : 0;
        EXPECT_EQ(after, before + (c.written ? 1 : 0));
        EXPECT_TRUE(log().Contains(c.line)) << c.line;
    }
    // An attachment that cannot be read is an error, not a share without it.
    sdks.share->Share({"Subject", "Text", (m_Data.Path() / "missing.png").string()});
    // The loop ended with the outcome Sent, so the unreadable attachment is the one reason left
    // for this share to fail.
    sdks.share->Answer(true);
    EXPECT_TRUE(log().Contains("Sandbox share sheet: nothing was shared (can't open", LogLevel::Error));
}

TEST_F(SandboxSdkTest, DataFileWritesReportAFullDiskAndAFolderThatCannotBeMade) {
    std::string error;
    // On Linux /dev/full can be opened, but every write to it fails for lack of space. With
    // buffered output that may show only on flush or close, so Write has to notice it there too.
    EXPECT_FALSE(DataFile::Write("/dev/full", "bytes", error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;

    // An ordinary file takes the place where a folder would be needed, so making the folder fails
    // for Write and Replace alike.
    auto blocked = m_Data.Path() / "blocked";
    ASSERT_TRUE(DataFile::Write(blocked, "a file", error)) << error;
    EXPECT_FALSE(DataFile::Write(blocked / "inside.txt", "bytes", error));
    EXPECT_NE(error.find("can't make the folder"), std::string::npos) << error;
    EXPECT_FALSE(DataFile::Replace(blocked / "inside.txt", "bytes", error));

    auto kept = m_Data.Path() / "kept.json";
    ASSERT_TRUE(DataFile::Replace(kept, "old", error)) << error;
    // The second call covers a target that already exists: its old contents must be gone, and no
    // .tmp neighbour may stay behind.
    ASSERT_TRUE(DataFile::Replace(kept, "new", error)) << error;
    std::string text;
    ASSERT_TRUE(DataFile::Read(kept, text, error));
    EXPECT_EQ(text, "new");
    EXPECT_FALSE(std::filesystem::exists(kept.string() + ".tmp"));
}

} // namespace
