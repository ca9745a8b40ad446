#include "app/GameApp.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The check that the data folder takes files leaves nothing behind, and takes away what a start killed
// halfway through that check left: a probe file is six characters after ".write-test-", as mkstemp
// makes them. Files of other names stay, whatever they look like.
TEST(DataDirectoryTest, TheWriteCheckLeavesNothingAndRemovesWhatAKilledStartLeft) {
    testing_support::TempDirectory scratch;
    const fs::path data = scratch.Path() / "data";
    fs::create_directories(data);
    const char* strays[] = {".write-test-a1B2c3", ".write-test-XXXXXX", ".write-test-000000"};
    const char* kept[] = {"settings.json", ".write-test-", ".write-test-abc", ".write-test-abcdefg", "x.write-test-abcdef"};
    for (const char* name : strays) std::ofstream(data / name) << "left by a start that was killed";
    for (const char* name : kept) std::ofstream(data / name) << "the player's";

    std::string error;
    ASSERT_TRUE(app::GameApp::PrepareDataDirectory(data, error)) << error;
    EXPECT_EQ(Names(data), std::set<std::string>(std::begin(kept), std::end(kept)));

    // A folder made afresh holds nothing after the check either.
    const fs::path fresh = scratch.Path() / "fresh" / "data";
    ASSERT_TRUE(app::GameApp::PrepareDataDirectory(fresh, error)) << error;
    EXPECT_TRUE(Names(fresh).empty());
}

} // namespace
