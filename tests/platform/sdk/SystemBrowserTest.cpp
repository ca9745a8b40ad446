/*
 * Checks which addresses may be handed to a browser, and that a headless run opens none and logs
 * why.
 */
#include "sdk/SystemBrowser.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

using SystemBrowserTest = testing_support::EngineTest;

TEST_F(SystemBrowserTest, OnlyPlainWebAddressesAreAccepted) {
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/vontels", true},
        {"http://example.com", true},
        {"HTTPS://example.com/a?b=c#d", true},
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"ftp://example.com", false},
        {"-https://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemBrowser::IsAllowedAddress(c.address), c.allowed) << c.address;
}

TEST_F(SystemBrowserTest, NothingOpensInAHeadlessRunOrForARefusedAddress) {
    EXPECT_FALSE(SystemBrowser::Open("https://example.com"));
    EXPECT_TRUE(log().Contains("Headless: not opening https://example.com in a browser", LogLevel::Info));
    // The refusal is logged as an error even in a headless run, so a bad address shows up in
    // automated tests too.
    EXPECT_FALSE(SystemBrowser::Open("file:///etc/passwd"));
    EXPECT_TRUE(log().Contains("only http:// and https:// addresses are opened", LogLevel::Error));
}

} // namespace
