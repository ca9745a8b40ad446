#include "app/ProgramFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using app::ProgramFiles;

// An installed program finds its files from its own folder, under whatever prefix it was put; a
// program with nothing beside it (as in a build folder) finds none.
TEST(ProgramFilesTest, FilesAreFoundBesideTheProgramWhereverItIsInstalled) {
    testing_support::TempDirectory scratch;
    fs::path prefix = scratch.Path() / "any prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "vontels-runner");
    fs::path program = prefix / "bin" / "vontels-runner";

    EXPECT_EQ(ProgramFiles::Beside(program, "../share/vontels-runner"), prefix / "share" / "vontels-runner");
    EXPECT_EQ(ProgramFiles::Beside(program, "../share/doc/vontels-runner"), fs::path());
    EXPECT_EQ(ProgramFiles::Beside(scratch.Path() / "build" / "vontels-runner", "../share/vontels-runner"), fs::path());
    EXPECT_EQ(ProgramFiles::Beside(fs::path(), "../share/vontels-runner"), fs::path());
    // A file in the folder's place is not the folder.
    fs::create_directories(prefix / "share" / "doc");
    std::ofstream(prefix / "share" / "doc" / "vontels-runner") << "not a folder";
    EXPECT_EQ(ProgramFiles::Beside(program, "../share/doc/vontels-runner"), fs::path());
}

TEST(ProgramFilesTest, TheRunningProgramIsKnown) {
    fs::path program = ProgramFiles::Program();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_EQ(program.filename(), "test_app");
}

} // namespace
