#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using nlohmann::json;
using testing_support::RunnerProcess;

namespace {

constexpr int k_SampleFrames = 5;
// Long enough for an unattended run to lose its three lives, and then its second chance.
constexpr int k_Samples = 80 * 30 / k_SampleFrames;
constexpr const char* k_PremiumControl = "RunScreen/gameOverPopup/Panel/Choices/premiumForLifeButton";

float Length(const json& v) {
    return std::sqrt(v[0].get<float>() * v[0].get<float>() + v[1].get<float>() * v[1].get<float>() +
                     v[2].get<float>() * v[2].get<float>());
}

// A run begun through the automation interface and left alone: the character runs into what lies in
// its lane, the track stops at every hit and goes on at minimum speed when the hit reaction is over,
// coins along the middle lane are collected and the world is moved back to the origin as the run goes
// on. The third hit ends the run; bought back once for premium, it goes on with one life until the
// next hit ends it for good.
TEST(HeadlessRunTest, AnUnattendedRunHitsObstaclesRecentresAndEndsAfterItsSecondChance) {
    testing_support::TempDirectory data;
    // A track whose unattended run, second chance included, goes past the 100 units that recentre the world.
    std::string script = "frames 90\nstatus\nbegin-run 13\nstatus\n";
    auto sample = [&script] {
        for (int i = 0; i < k_Samples; ++i) script += "frames " + std::to_string(k_SampleFrames) + "\nstatus\n";
    };
    sample();
    script += std::string("press ") + k_PremiumControl + "\n";
    sample();
    script += "quit\n";
    auto result = RunnerProcess::RunScript(data.Path(), script, {"--seed", "3"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    std::vector<json> statuses;
    for (const std::string& line : result.lines) {
        json answer = json::parse(line, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << line;
        ASSERT_TRUE(answer.value("ok", false)) << line;
        if (answer.contains("status")) statuses.push_back(answer["status"]);
    }
    ASSERT_EQ(statuses.size(), static_cast<size_t>(2 * k_Samples + 2));

    const json& before = statuses[0];
    EXPECT_EQ(before["scene"], json::array({"Dashboard"}));
    EXPECT_EQ(before["state"], "DashboardState");
    EXPECT_FALSE(before.contains("run")) << before.dump();
    const json& begun = statuses[1]["run"];
    ASSERT_TRUE(begun.is_object()) << statuses[1].dump();
    EXPECT_EQ(statuses[1]["state"], "Game");
    EXPECT_EQ(begun["lives"], 3);
    EXPECT_EQ(begun["lane"], 1);
    EXPECT_FALSE(begun["moving"].get<bool>());
    EXPECT_FLOAT_EQ(begun["countdown"].get<float>(), 5.0f);
    ASSERT_GE(begun["missions"].size(), 2u) << begun.dump();
    for (const json& mission : begun["missions"]) {
        EXPECT_FALSE(mission["description"].get<std::string>().empty());
        EXPECT_GT(mission["max"].get<float>(), 0.0f);
    }

    const size_t bought = static_cast<size_t>(k_Samples + 1);  // the last status before the second chance
    int stops = 0;
    int restartsAtMinimum = 0;
    int recentrings = 0;
    bool everMoved = false;
    for (size_t i = 2; i < statuses.size(); ++i) {
        const json& previous = statuses[i - 1]["run"];
        const json& run = statuses[i]["run"];
        ASSERT_TRUE(run.is_object()) << i;
        EXPECT_GE(run["segments"].get<int>(), 9) << i;
        if (i != bought + 1) {
            EXPECT_LE(run["lives"].get<int>(), previous["lives"].get<int>()) << i;
        }
        EXPECT_GE(run["lives"].get<int>(), 0) << i;
        bool moving = run["moving"].get<bool>();
        everMoved |= moving;
        if (everMoved && previous["moving"].get<bool>() && !moving) {
            ++stops;
            EXPECT_LT(run["lives"].get<int>(), previous["lives"].get<int>()) << "stopped without a hit at " << i;
        }
        if (everMoved && !previous["moving"].get<bool>() && moving && previous["countdown"].get<float>() < 0.0f) {
            // At most five frames of acceleration on top of the minimum speed of 5.
            restartsAtMinimum += run["speed"].get<float>() < 5.0f + 0.2f * 6.0f / 30.0f;
        }
        // The record's missions as the run advances them: within a run no kind goes back.
        ASSERT_EQ(run["missions"].size(), begun["missions"].size()) << i;
        for (size_t m = 0; m < run["missions"].size(); ++m) {
            const json& mission = run["missions"][m];
            EXPECT_EQ(mission["description"], begun["missions"][m]["description"]);
            EXPECT_EQ(mission["max"], begun["missions"][m]["max"]);
            EXPECT_GE(mission["progress"].get<float>(), previous["missions"][m]["progress"].get<float>()) << i;
            if (mission["description"].get<std::string>().ends_with("m in a single run")) {
                EXPECT_EQ(mission["progress"], run["distance"]);
            }
        }
        float step = Length(run["position"]) - Length(previous["position"]);
        if (run["distance"].get<float>() > previous["distance"].get<float>() && step < -50.0f) ++recentrings;
    }

    const json& dead = statuses[bought];
    EXPECT_EQ(dead["state"], "Game");
    EXPECT_EQ(dead["run"]["lives"], 0);
    EXPECT_TRUE(dead["run"]["finished"].get<bool>());
    const json& continued = statuses[bought + 1]["run"];
    EXPECT_EQ(continued["lives"], 1);
    EXPECT_TRUE(continued["secondChance"].get<bool>());

    const json& end = statuses.back();
    EXPECT_EQ(end["state"], "GameOver");
    const json& after = end["run"];
    EXPECT_EQ(after["lives"], 0);
    EXPECT_FALSE(after["moving"].get<bool>());
    EXPECT_GT(after["coins"].get<int>(), 0) << after.dump();
    // Three hits and the one after the second chance; every hit but the two fatal ones is followed by
    // a restart at minimum speed.
    EXPECT_EQ(stops, 4);
    EXPECT_EQ(restartsAtMinimum, stops - 2);
    EXPECT_GT(after["distance"].get<float>(), 100.0f) << after.dump();
    EXPECT_GT(recentrings, 0);
    EXPECT_LT(Length(after["position"]), 100.0f) << after.dump();
    EXPECT_GT(after["score"].get<int>(), 0);
}

} // namespace
