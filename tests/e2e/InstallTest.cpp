#include "platform/render/Bitmap.h"
#include "support/RunnerProcess.h"
#include "support/ScriptAnswers.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing_support::RunnerProcess;
using testing_support::ScriptAnswers;

// The desktop entry, the icons and the metainfo are all named after this id and refer to each
// other by it, so it must match the installed names exactly.
constexpr const char* k_AppId = "com.vontels.runner";

// A file that can't be opened gives an empty string, so a missing file shows up as a failed search
// in the caller.
std::string Contents(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The game installed by `cmake --install` under a fresh prefix, as a player's machine would have it, in
// the folders the build was configured with (bin/ and share/vontels-runner/ unless told otherwise).
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto installed = RunnerProcess::RunProgram(VR_CMAKE_COMMAND, {"--install", VR_BUILD_DIR, "--prefix", prefix.string()}, "",
                                                   std::chrono::seconds(120));
        ASSERT_EQ(installed.exitCode, 0) << installed.errors;
    }
    // The installed program, started in a folder of its own far from the build and the source.
    RunnerProcess::Result RunInstalled(const std::vector<std::string>& arguments, const std::string& script = "") {
        return RunnerProcess::RunProgram(program, arguments, script, std::chrono::seconds(120),
                                         {{"SDL_VIDEODRIVER", "offscreen"}, {"ALSOFT_DRIVERS", "null"}}, elsewhere);
    }

    testing_support::TempDirectory scratch;
    fs::path prefix = scratch.Path() / "prefix";
    fs::path program = prefix / VR_INSTALL_BINDIR / "vontels-runner";
    fs::path files = prefix / VR_INSTALL_DATADIR;
    fs::path documentation = prefix / "share" / "doc" / "vontels-runner";
    fs::path data = scratch.Path() / "player's data";
    fs::path elsewhere = scratch.Path();
};

TEST_F(InstallTest, TheProgramItsFilesAndItsDesktopEntryGoWhereDesktopsLook) {
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_TRUE(fs::exists(files / "fonts" / "DejaVuSans.ttf"));
    // The documentation keeps the source tree's folders, so that the front page's links hold.
    for (const fs::path& document : {fs::path("README.md"), fs::path("docs") / "automation.md", fs::path("examples") / "demo.txt",
                                     fs::path("copyright"), fs::path("changelog.gz")}) {
        EXPECT_TRUE(fs::is_regular_file(documentation / document)) << document;
    }
    // The manual page and the changelog are compressed, as man and Debian read them.
    for (const fs::path& compressed : {prefix / VR_INSTALL_MANDIR / "man6" / "vontels-runner.6.gz", documentation / "changelog.gz"}) {
        std::string bytes = Contents(compressed);
        EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << compressed << " is not gzip-compressed";
    }

    const std::string id = k_AppId;
    std::string entry = Contents(prefix / "share" / "applications" / (id + ".desktop"));
    for (const std::string& line : std::vector<std::string>{"[Desktop Entry]", "Type=Application", "Exec=vontels-runner",
                                                            "Categories=Game;", "Icon=" + id}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line << " is not in the desktop entry:\n" << entry;
    }
    // Each icon is a picture of its size whose corners are see-through, so that it sits on any background.
    for (int size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        platform::Bitmap icon;
        std::string error;
        ASSERT_TRUE(platform::PngFile::Read(prefix / "share" / "icons" / "hicolor" / folder / "apps" / (id + ".png"), icon, error))
            << error;
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        EXPECT_EQ(icon.At(0, 0).w, 0.0f);
        EXPECT_EQ(icon.At(size / 2, size / 2).w, 1.0f);
    }
    std::string metainfo = Contents(prefix / "share" / "metainfo" / (id + ".metainfo.xml"));
    for (const std::string& part : std::vector<std::string>{"<id>" + id + "</id>", "<launchable type=\"desktop-id\">" + id + ".desktop",
                                                            "screens/run.png</image>", std::string("<release version=\"") + VR_VERSION + "\""}) {
        EXPECT_NE(metainfo.find(part), std::string::npos) << part << " is not in the metainfo";
    }
}

TEST_F(InstallTest, TheInstalledGameRunsHeadlessFromItsOwnFiles) {
    auto version = RunInstalled({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.lines, std::vector<std::string>{std::string("vontels-runner ") + VR_VERSION});
    // --help names the save's folder and the installed description of the automation commands.
    auto help = RunInstalled({"--help", "--data-dir", data.string()});
    std::string helpText;
    for (const std::string& line : help.lines) helpText += line + "\n";
    EXPECT_NE(helpText.find("The saved game lives in " + data.string()), std::string::npos) << helpText;
    EXPECT_NE(helpText.find((documentation / "docs" / "automation.md").string()), std::string::npos) << helpText;

    // Text on screen comes in the font among the installed files.
    auto drawn = RunInstalled({"--headless", "--scene", "RenderDemo", "--data-dir", data.string(), "--script", "-"},
                              "frames 2\nscreenshot demo.png\nlog\nquit\n");
    ScriptAnswers demo(drawn);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.errors;
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "demo.png")) << demo.text;
    fs::path font = files / "fonts" / "DejaVuSans.ttf";
    EXPECT_TRUE(demo.Logged("Text is drawn in the font " + font.string())) << demo.text;

    // The game itself starts, answers and keeps its save in the data folder it was given.
    auto played = RunInstalled({"--headless", "--data-dir", data.string(), "--script", "-"}, "seconds 3\nstatus\nquit\n");
    ScriptAnswers game(played);
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_EQ(played.lines.size(), 3u) << game.text;
    EXPECT_TRUE(game["status"].contains("state")) << game.text;
    EXPECT_TRUE(fs::is_regular_file(data / "settings.json"));
}

} // namespace
