/*
 * Plays whole runs of the game headless from text scripts and checks what the status, tree and
 * prefs answers say about dying, second chances, pausing, modes, the clock and refused commands.
 * RunGame gives every script a data folder of its own, so each starts from a new save, and returns
 * the answers in script order. The tests pick answers by index, so adding or removing a command in
 * a script shifts the indexes after it. Find and Pref take single objects and saved values out of
 * those answers.
 */
#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using nlohmann::json;
using testing_support::RunnerProcess;

namespace {

// These paths serve both as press targets in scripts and as keys for Find in the tree, so they
// have to match the object names exactly.
constexpr const char* k_Popup = "RunScreen/gameOverPopup";
constexpr const char* k_Premium = "RunScreen/gameOverPopup/Panel/Choices/premiumForLifeButton";
constexpr const char* k_Resume = "RunScreen/pauseMenu/Panel/resumeButton";
constexpr const char* k_Quit = "RunScreen/pauseMenu/Panel/quitButton";

// The answers of a headless script, one per command that answers.
std::vector<json> RunGame(const std::string& script, std::vector<std::string> options = {}) {
    testing_support::TempDirectory data;
    auto result = RunnerProcess::RunScript(data.Path(), script, std::move(options));
    // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::vector<json> answers;
    for (const std::string& line : result.lines) {
        json answer = json::parse(line, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line;
        // A line that isn't JSON is kept as well, so the answers after it stay at their expected
        // indexes.
        answers.push_back(answer);
    }
    return answers;
}

// The object at `path` in a tree answer, or null.
const json* Find(const json& node, const std::string& path) {
    // Searches depth first, and the result points into the given tree, so the answer must outlive
    // it. A node needs a children array, even an empty one, because the const lookup can't add a
    // missing key.
    if (node.value("path", std::string()) == path) return &node;
    for (const json& child : node["children"]) {
        if (const json* found = Find(child, path)) return found;
    }
    return nullptr;
}

std::string Pref(const json& answer, const char* key) {
    const json& prefs = answer["prefs"];
    // The dump keeps the JSON quotes, so a stored text 18 compares as "18" with its quotes. A
    // missing key gives (none), which makes two saves without the key equal.
    return prefs.contains(key) ? prefs[key]["value"].dump() : "(none)";
}

TEST(RunStateTest, AnUnattendedRunDiesOffersTheSecondChanceAndEndsAtTheNextDeath) {
    auto answers = RunGame(std::string("frames 90\nbegin-run 9\nseconds 80\nstatus\ntree RunScreen\npress ") + k_Premium +
                       "\nprefs\nstatus\nseconds 80\nstatus\nquit\n");
    // Indexes: 0 frames, 1 begin-run, 2 seconds, 3 status, 4 tree, 5 press, 6 prefs, 7 status, 8
    // seconds, 9 status, 10 quit.
    ASSERT_EQ(answers.size(), 11u);
    for (const json& answer : answers) EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();

    const json& dead = answers[3]["status"];
    // With no lives left the state is still Game while the second chance is on offer; the death
    // after it ends in GameOver below.
    EXPECT_EQ(dead["state"], "Game");
    EXPECT_EQ(dead["run"]["lives"], 0);
    EXPECT_TRUE(dead["run"]["finished"].get<bool>());

    // The popup and the run screen's controls under the names the run state gives them.
    const json& tree = answers[4]["tree"];
    struct Expected {
        std::string path;
        bool active;
    };
    const std::string hud = "RunScreen/wholeUI";
    const Expected objects[] = {
        {k_Popup, true},
        {k_Premium, true},
        {"RunScreen/gameOverPopup/Panel/Choices/adsForLifeButton", true},  // a video is ready
        {"RunScreen/blackObj", true},                                      // online: the banner's strip
        {"RunScreen/gameOverPopup/Panel/Choices/Balance/premiumCurrencyOwned", true},
        {"RunScreen/pauseButton", false},
        {"RunScreen/pauseMenu", false},
        {hud, true},
        {hud + "/Coins/coinText", true},
        {hud + "/Premium/premiumText", true},
        {hud + "/Score/scoreText", true},
        {hud + "/Score/distanceText", true},
        {hud + "/Multiplier/multiplierText", true},
        {hud + "/countdownText", false},  // put away by its sound once the countdown is over
        {hud + "/powerupZone", true},
        {hud + "/lifeRectTransform", true},
        {hud + "/powerupButton", false},
        {hud + "/powerupButton/inventoryIcon", false},
    };
    for (const Expected& e : objects) {
        const json* node = Find(tree, e.path);
        // ASSERT stops before a null node is used. The lookups after this loop go without a check
        // because their paths are in the table above.
        ASSERT_NE(node, nullptr) << e.path;
        EXPECT_EQ((*node)["active"].get<bool>(), e.active) << e.path;
    }
    EXPECT_EQ((*Find(tree, k_Premium))["components"]["Button"]["interactable"], true);
    EXPECT_EQ((*Find(tree, hud + "/lifeRectTransform"))["children"].size(), 3u);
    EXPECT_EQ((*Find(tree, "RunScreen/gameOverPopup"))["components"]["CanvasGroup"]["alpha"], 1.0);

    // Continuing costs 2 of the 20 premium of a new save, stored at once, and gives one life.
    EXPECT_EQ(Pref(answers[6], "premium"), "\"18\"");
    const json& continued = answers[7]["status"]["run"];
    EXPECT_EQ(continued["lives"], 1);
    EXPECT_TRUE(continued["secondChance"].get<bool>());
    EXPECT_FALSE(continued["finished"].get<bool>());
    EXPECT_EQ(answers[9]["status"]["state"], "GameOver");
}

TEST(RunStateTest, ARewardedVideoContinuesTheRunWhenItPaysAndNotWhenClosedEarly) {
    struct Case {
        const char* video;
        bool continues;
    };
    const Case cases[] = {{"pay", true}, {"late", true}, {"close", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.video);
        auto answers = RunGame(std::string("sdk ads.video ") + c.video + "\nframes 90\nbegin-run 9\nseconds 80\npress " + k_Popup +
                               "/Panel/Choices/adsForLifeButton\nframes 2\nstatus\nseconds 8\nstatus\npress " + k_Premium +
                               "\nprefs\nquit\n");
        // Answer 4 is the press on the video button, 6 the status two frames later, 8 the one
        // after 8 more seconds and 10 the prefs.
        ASSERT_EQ(answers.size(), 12u);
        EXPECT_TRUE(answers[4]["ok"].get<bool>()) << answers[4].dump();
        EXPECT_TRUE(answers[6]["status"]["ads"]["rewardedShowing"].get<bool>());
        const json& after = answers[8]["status"];
        // True in all three cases, the closed one included, so this flag does not tell whether the
        // video paid; lives and secondChance do.
        EXPECT_EQ(after["ads"]["isRewardComplete"], true);
        EXPECT_EQ(after["run"]["lives"], c.continues ? 1 : 0);
        EXPECT_EQ(after["run"]["secondChance"], c.continues);
        // Once the video has been used, premium buys nothing more: the balance of a new save stays.
        EXPECT_EQ(Pref(answers[10], "premium"), "\"20\"");
    }
}

TEST(RunStateTest, PauseHoldsTheRunAndItsSoundUntilResumedAndQuitGoesBackToTheMainMenu) {
    // The sign-in alert of a first start is answered first: while it is up the keys are its own.
    const std::string script = std::string("frames 90\npress \"States/DashboardState/Alert Popup/Card/Not Now\"\nbegin-run 3\nseconds 6\nstatus\n") +
                               "key Escape\nframes 1\nstatus\nseconds 2\nstatus\n" +   // 5 6 7 8 9
                               "key Escape\nframes 1\nseconds 1\nstatus\n" +            // 10 11 12 13
                               "press RunScreen/pauseButton\nstatus\npress " + k_Resume + "\nstatus\n" +  // 14-17
                               "focus lost\nfocus gained\nstatus\n" +                   // 18 19 20
                               "press " + k_Resume + "\nkey P\nframes 1\nstatus\n" +     // 21-24
                               "press " + k_Quit + "\nframes 2\nstatus\nquit\n";        // 25 26 27
    auto answers = RunGame(script);
    ASSERT_EQ(answers.size(), 29u);
    for (const json& answer : answers) EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    // Takes an index one lower than the answer's own, which is the one in the script's comments:
    // At(6) reads answers[7], the status after the first Escape.
    auto At = [&](size_t i) -> const json& { return answers[i + 1]["status"]; };

    const json running = At(3);
    EXPECT_TRUE(running["run"]["moving"].get<bool>());
    EXPECT_FALSE(running["paused"].get<bool>());
    const json paused = At(6);
    EXPECT_TRUE(paused["paused"].get<bool>());
    EXPECT_TRUE(paused["audioPaused"].get<bool>());
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(At(8)["run"]["distance"], paused["run"]["distance"]) << "two seconds paused, no distance";
    const json resumed = At(12);
    EXPECT_FALSE(resumed["paused"].get<bool>());
    EXPECT_FALSE(resumed["audioPaused"].get<bool>());
    EXPECT_GT(resumed["run"]["distance"].get<double>(), paused["run"]["distance"].get<double>());

    // The button's effect shows in the very next status without a frame between, while the key
    // presses are each given one.
    EXPECT_TRUE(At(14)["paused"].get<bool>());
    EXPECT_FALSE(At(16)["paused"].get<bool>());
    EXPECT_TRUE(At(19)["paused"].get<bool>()) << "focus lost pauses, and coming back leaves the menu up";
    EXPECT_TRUE(At(23)["paused"].get<bool>());

    const json menu = At(26);
    EXPECT_EQ(menu["state"], "DashboardState");
    EXPECT_FALSE(menu.contains("run"));
    EXPECT_FALSE(menu["paused"].get<bool>());
    EXPECT_FALSE(menu["audioPaused"].get<bool>());
    EXPECT_EQ(menu["timeScale"], 1.0);
}

TEST(RunStateTest, EveryModeEndsBackAtTheMainMenuWithoutCreditOrHighscore) {
    std::string script = "frames 90\nprefs\n";
    const char* modes[] = {"single", "limited:0", "limited:25", "weekly"};
    // Each mode adds five answers: begin-run, the second begin-run, seconds, status and prefs.
    // With frames and prefs before and quit after, four modes give 3 + 5 * 4 = 23, and weekly, the
    // fourth, starts at 2 + 5 * 3 = 17.
    for (const char* mode : modes) script += std::string("begin-run 5 --mode ") + mode + "\nbegin-run\nseconds 100\nstatus\nprefs\n";
    script += "quit\n";
    auto answers = RunGame(script);
    ASSERT_EQ(answers.size(), 3 + 5 * std::size(modes));
    const json& before = answers[1];
    for (size_t m = 0; m < std::size(modes); ++m) {
        SCOPED_TRACE(modes[m]);
        size_t at = 2 + 5 * m;
        const json& begun = answers[at];
        ASSERT_TRUE(begun["ok"].get<bool>()) << begun.dump();
        std::string mode = begun["mode"];
        // Only the start is compared, as weekly is answered with its week added, weekly:21.
        EXPECT_EQ(mode.substr(0, std::string(modes[m]).size()), modes[m]);
        // The week's seed (the 152nd day's) wins over the one given.
        EXPECT_EQ(begun["seed"], mode == "weekly:21" ? 21 : 5);
        EXPECT_FALSE(answers[at + 1]["ok"].get<bool>()) << "no second run while one is going";
        EXPECT_NE(answers[at + 1]["error"].get<std::string>().find("\"Game\""), std::string::npos);
        const json& after = answers[at + 3]["status"];
        EXPECT_EQ(after["state"], "DashboardState");
        EXPECT_FALSE(after.contains("run"));
        for (const char* key : {"coins", "premium", "highscores"}) EXPECT_EQ(Pref(answers[at + 4], key), Pref(before, key)) << key;
    }
}

TEST(RunStateTest, TheClockStartsHeadlessRunsAtOneTimeSoTheSameScriptIsTheSameRun) {
    struct Case {
        const char* now;  // --now, or none for the headless default
        const char* mode; // the weekly seed of that date
        const char* later;
    };
    // 90 frames are 3 seconds, and 10 more make 13: 12:00:00 becomes 12:00:13, and 23:59:59 rolls
    // over to 00:00:12 the next day. The expected weeks fit the whole weeks of the year gone by:
    // the 151 days before June 1 hold 21, and the third run begins just after midnight on January
    // 8, with 7 days gone, so 1.
    const Case cases[] = {
        {nullptr, "weekly:21", "2026-06-01T12:00:13"},
        {"2026-01-01T08:00:00", "weekly:0", "2026-01-01T08:00:13"},
        {"2026-01-07T23:59:59", "weekly:1", "2026-01-08T00:00:12"},
    };
    const std::string script = "frames 90\nbegin-run --mode weekly\nseconds 10\nstatus\nquit\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now ? c.now : "default");
        std::vector<std::string> options;
        if (c.now) options = {"--now", c.now};
        auto answers = RunGame(script, options);
        ASSERT_EQ(answers.size(), 5u);
        EXPECT_EQ(answers[1]["mode"], c.mode) << answers[1].dump();
        EXPECT_EQ(answers[3]["status"]["now"], c.later);
    }

    // Without a seed the track's seed comes from the clock: the same in two runs of the same script.
    const std::string unseeded = "frames 90\nbegin-run\nseconds 25\nstatus\nquit\n";
    // The run is copied out, since the vector of answers dies at the end of the statement.
    json first = RunGame(unseeded)[3]["status"]["run"];
    json second = RunGame(unseeded)[3]["status"]["run"];
    // Guards the comparison below: two runs that never moved would be equal as well.
    EXPECT_GT(first["distance"].get<double>(), 50.0);
    EXPECT_EQ(first, second);
    json otherDay = RunGame(unseeded, {"--now", "2026-06-02T12:00:00"})[3]["status"]["run"];
    EXPECT_NE(first["position"], otherDay["position"]) << "another time, another track";
}

TEST(RunStateTest, BeginRunAnswersWhyItCannotBegin) {
    struct Case {
        const char* command;
        const char* error;  // a part of the answer
    };
    // 99999999999 is above 4294967295, the largest 32-bit value, and 7 8 is two numbers where one
    // is taken.
    const Case cases[] = {
        {"begin-run --mode sprint", "normal, limited:DIST, weekly or single"},
        {"begin-run --mode limited:-5", "0 or more"},
        {"begin-run --mode limited:far", "0 or more"},
        {"begin-run --mode", "needs a mode"},
        {"begin-run 7 8", "one 32-bit whole number"},
        {"begin-run 99999999999", "one 32-bit whole number"},
        {"begin-run seven", "one 32-bit whole number"},
    };
    // The first begin-run comes before any frame, when the main menu isn't up yet, and has to be
    // refused for that reason.
    std::string script = "begin-run\nframes 90\n";
    for (const Case& c : cases) script += std::string(c.command) + "\n";
    script += "status\nquit\n";
    auto answers = RunGame(script, {"--now", "2026-03-01T00:00:00"});
    ASSERT_EQ(answers.size(), 4 + std::size(cases));
    EXPECT_NE(answers[0]["error"].get<std::string>().find("main menu"), std::string::npos) << answers[0].dump();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const json& answer = answers[2 + i];
        EXPECT_FALSE(answer["ok"].get<bool>()) << cases[i].command;
        EXPECT_NE(answer.value("error", std::string()).find(cases[i].error), std::string::npos)
            << cases[i].command << ": " << answer.dump();
    }
    // The last answer is quit's, so the status is the one before it.
    EXPECT_EQ(answers[answers.size() - 2]["status"]["state"], "DashboardState") << "nothing began";
}

} // namespace
