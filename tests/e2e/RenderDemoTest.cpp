/*
 * Drives the headless program through a script file and checks both its JSON answers and the
 * pixels of the screenshots it takes. Run writes the script, starts the program through a shell
 * pipe and refills answers with one value per parsed line, so an answer's index is the place of
 * its command in the script. The main test then reads screen rectangles out of the tree answers
 * and compares the pictures inside them before and after the commands.
 */
#include "platform/render/Bitmap.h"
#include "platform/settings/Json.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using platform::Bitmap;
using platform::Json;

// Runs the program on the render demo with a script; its answers, one JSON value per line.
class RenderDemoTest : public ::testing::Test {
protected:
    std::string Shot(const char* name) const { return (directory.Path() / name).string(); }

    // Gives the program's exit code, or -1 when the pipe can't be opened or the program ended
    // without exiting, as by a signal.
    int Run(const std::string& script, const std::string& extra = "--scene RenderDemo") {
        std::filesystem::path file = directory.Path() / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(file) << script;
        std::string command = std::string(VR_RUNNER_PATH) + " --headless " + extra + " --data-dir " + (directory.Path() / "data").string() +
                              " --script " + file.string() + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        answers.clear();
        char buffer[1 << 16];
        std::string line;
        while (fgets(buffer, sizeof buffer, pipe)) {
            // fgets hands over at most 65535 characters at a time, so a longer line, such as a big
            // tree, is put together from pieces until its newline comes.
            line += buffer;
            if (line.back() != '\n') continue;
            if (auto value = Json::Parse(line)) answers.push_back(*value);
            line.clear();
        }
        int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Bitmap Read(const std::string& path) {
        Bitmap bitmap;
        std::string error;
        EXPECT_TRUE(platform::PngFile::Read(path, bitmap, error)) << error;
        return bitmap;
    }
    // Mean absolute difference of two images over a screen box (pixels from the bottom-left).
    static float Difference(const Bitmap& a, const Bitmap& b, glm::vec2 min, glm::vec2 size) {
        double sum = 0;
        int count = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(min.y + size.y); ++y) {
            for (int x = static_cast<int>(min.x); x < static_cast<int>(min.x + size.x); ++x) {
                glm::vec4 d = glm::abs(a.AtScreen(x, y) - b.AtScreen(x, y));
                // The three colour channels are added, not averaged, and alpha is left out: 0.1
                // off in each channel gives 0.3.
                sum += d.x + d.y + d.z;
                ++count;
            }
        }
        // An empty box gives 0 instead of dividing by zero.
        return count ? static_cast<float>(sum / count) : 0.0f;
    }
    // x, y, width and height, from the bottom-left as Difference takes its box.
    static glm::vec4 ScreenRect(const Json::Value& tree) { 
        const auto& rect = tree["tree"]["components"]["UiRect"]["screenRect"];
        return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
    }

    testing_support::TempDirectory directory;
    std::vector<Json::Value> answers;
};

TEST_F(RenderDemoTest, AScriptPressesTypesSlidesAndTakesScreenshots) {
    std::string script = "frames 2\n"
                         "screenshot " + Shot("before.png") + "\n"
                         "press Canvas/Panel/Button\n"
                         "type Canvas/Panel/Name \"Ada Lovelace-Byron\"\n"
                         "slide Canvas/Panel/Slider 1.5\n"
                         "press Canvas/Panel/Disabled\n"
                         "press Canvas/Panel/Nothing\n"
                         "slide Canvas/Panel/Slider loud\n"
                         "frames 1\n"
                         "tree Canvas/Panel/Clicks\n"
                         "tree Canvas/Panel/Name\n"
                         "screenshot " + Shot("after.png") + "\n"
                         "press Canvas/Toggle\n"
                         "frames 1\n"
                         "screenshot " + Shot("hidden.png") + "\n"
                         "quit\n";
    ASSERT_EQ(Run(script), 0);
    // Refused commands answer too, so 16 commands give 16 answers and the exit code stays 0.
    ASSERT_EQ(answers.size(), 16u);
    EXPECT_EQ(answers[1]["width"], 1280);
    EXPECT_EQ(answers[2]["ok"], true);
    EXPECT_EQ(answers[3]["text"], "Ada Lovelace");  // the field takes 12 characters
    EXPECT_EQ(answers[4]["value"], 1.0);            // clamped
    EXPECT_EQ(answers[5]["ok"], false);
    EXPECT_NE(answers[5]["error"].get<std::string>().find("not interactable"), std::string::npos);
    EXPECT_NE(answers[6]["error"].get<std::string>().find("no object"), std::string::npos);
    EXPECT_EQ(answers[7]["ok"], false);
    EXPECT_EQ(answers[9]["tree"]["components"]["Text"]["text"], "Clicks: 1");
    EXPECT_EQ(answers[10]["tree"]["components"]["InputField"]["text"], "Ada Lovelace");

    Bitmap before = Read(Shot("before.png"));
    Bitmap after = Read(Shot("after.png"));
    Bitmap hidden = Read(Shot("hidden.png"));
    ASSERT_EQ(before.width, 1280);
    ASSERT_EQ(before.height, 720);
    // The click counter's text changed where its rectangle is; the heading above it did not.
    glm::vec4 clicks = ScreenRect(answers[9]);
    EXPECT_GT(Difference(before, after, {clicks.x, clicks.y}, {clicks.z, clicks.w}), 0.005f);
    // The same box moved up 100 pixels, as y grows upwards; the tiny bound shows that the change
    // stayed local.
    EXPECT_LT(Difference(before, after, {clicks.x, clicks.y + 100}, {clicks.z, clicks.w}), 0.001f);
    glm::vec4 name = ScreenRect(answers[10]);
    EXPECT_GT(Difference(before, after, {name.x, name.y}, {name.z, name.w}), 0.01f);
    // Scaled to nothing, the panel is gone: the track and sky show where it was.
    EXPECT_GT(Difference(after, hidden, {name.x, name.y}, {name.z, name.w}), 0.1f);
}

TEST_F(RenderDemoTest, AnUnknownSceneIsRefused) {
    // The second argument replaces the default scene; exit code 2 is the refusal.
    EXPECT_EQ(Run("quit\n", "--scene Nowhere"), 2);
}

} // namespace
