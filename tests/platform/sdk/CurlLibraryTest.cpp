/*
 * Loads libcurl at run time into a set of function pointers and checks both ways in: Load, with a
 * file the caller names, and Open, whose second call must hand back the same object as the first.
 * A load that fails leaves its reason in the error string passed to it.
 */
#include "sdk/curl/CurlLibrary.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct LoadCase {
    const char* file;
    bool loads;
    const char* says;  // part of the reason when it does not
};

TEST(CurlLibraryTest, LoadsLibcurlAndSaysWhyAnotherFileWillNotDo) {
    const LoadCase cases[] = {
        {"libcurl.so.4", true, ""},
        {"libvontels-no-such-library.so.1", false, "libvontels-no-such-library.so.1 could not be opened"},
        {"libm.so.6", false, "libm.so.6 has no curl_global_init"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.file);
        CurlLibrary curl;
        std::string error;
        EXPECT_EQ(curl.Load(c.file, error), c.loads);
        if (c.loads) {
            EXPECT_EQ(error, "");
            EXPECT_NE(curl.multi_cleanup, nullptr);  // the last one looked for
        } else {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}

TEST(CurlLibraryTest, TheGameOpensItOnceAndItWorks) {
    std::string error;
    const CurlLibrary* curl = CurlLibrary::Open(error);
    ASSERT_NE(curl, nullptr) << error;
    EXPECT_EQ(CurlLibrary::Open(error), curl);
    CURLU* parts = curl->url();
    ASSERT_NE(parts, nullptr);
    char* host = nullptr;
    EXPECT_EQ(curl->url_set(parts, CURLUPART_URL, "http://example.test:8080/a", 0), CURLUE_OK);
    // The host comes back without the port 8080, in memory libcurl allocated, so it has to go back
    // through the library's own free.
    EXPECT_EQ(curl->url_get(parts, CURLUPART_HOST, &host, 0), CURLUE_OK);
    EXPECT_STREQ(host, "example.test");
    curl->free(host);
    curl->url_cleanup(parts);
}

} // namespace
