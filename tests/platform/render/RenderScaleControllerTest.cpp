#include "render/RenderScaleController.h"

#include <gtest/gtest.h>

#include <cctype>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::RenderScaleController;

constexpr double k_Budget = 1.0 / 30.0;
// Frames come 32 a second (exact in binary), so that the controller judges every 17 frames: the
// first frame of its half second and the 16 that end it. A window of the table is those 17 frames.
constexpr int k_FramesPerSecond = 32;
constexpr int k_WindowFrames = 17;

// Windows of frames, each taking `load` budgets at the whole size (with `spike`, one frame in 16 takes
// three); the scale expected at the end of them.
struct Phase {
    int windows;
    double load;
    float expected;
    bool spike = false;
};

struct Case {
    std::string name;
    double budget;
    std::optional<float> fixed;
    std::vector<Phase> phases;
    // Frames cost as many pixels as they draw (load times the scale squared), or the same at any scale.
    bool shrinks = true;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RenderScaleControllerTest : public ::testing::TestWithParam<Case> {};

TEST_P(RenderScaleControllerTest, FollowsTheFramesAsTheTableSays) {
    const Case& c = GetParam();
    RenderScaleController controller;
    controller.SetBudget(c.budget);
    controller.SetFixed(c.fixed);
    int frame = 0;
    for (size_t i = 0; i < c.phases.size(); ++i) {
        const Phase& phase = c.phases[i];
        for (int end = frame + phase.windows * k_WindowFrames; frame < end; ++frame) {
            double load = phase.spike && frame % 16 == 0 ? 3.0 : phase.load;
            double scale = c.shrinks ? controller.Scale() : 1.0;
            controller.Observe(static_cast<double>(frame) / k_FramesPerSecond, load * scale * scale * k_Budget);
        }
        EXPECT_FLOAT_EQ(controller.Scale(), phase.expected) << c.name << ", at the end of phase " << i + 1;
    }
}

// Steps: 1, 0.85, 0.71, 0.6, 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderScaleControllerTest,
    ::testing::Values(
        Case{"frames within the budget keep the whole size", k_Budget, std::nullopt, {{6, 0.8, 1.0f}}},
        Case{"a slow half second alone changes nothing", k_Budget, std::nullopt, {{1, 3.0, 1.0f}, {3, 0.8, 1.0f}}},
        Case{"overruns step down after a second, then a step a half second", k_Budget, std::nullopt,
             {{1, 1.5, 1.0f}, {1, 1.5, 0.85f}, {1, 1.5, 0.71f}}},
        Case{"overruns that go on stop at the floor", k_Budget, std::nullopt, {{5, 5.0, 0.5f}, {10, 5.0, 0.5f}}},
        Case{"a slow frame now and then changes nothing", k_Budget, std::nullopt, {{6, 0.4, 1.0f, true}}},
        Case{"room climbs back a step a half second", k_Budget, std::nullopt,
             {{5, 3.0, 0.5f}, {1, 0.3, 0.6f}, {3, 0.3, 1.0f}}},
        Case{"between overrun and room it holds", k_Budget, std::nullopt, {{2, 1.2, 0.85f}, {8, 1.2, 0.85f}}},
        Case{"a climb taken back makes the next one wait longer", k_Budget, std::nullopt,
             {{2, 1.5, 0.85f},    // too slow: down
              {1, 0.3, 1.0f},     // room: up
              {2, 1.5, 0.85f},    // soon too slow again: down, and the next climb waits a second
              {1, 0.3, 0.85f},    // room for half a second only
              {1, 0.3, 1.0f}}},   // a second of it: up
        Case{"a step down that does not make frames faster is taken back for a while", k_Budget, std::nullopt,
             {{2, 1.5, 0.85f}, {1, 1.5, 1.0f}, {20, 1.5, 1.0f}}, false},
        Case{"a step down is judged by the middle frame, not by a hitch before it", k_Budget, std::nullopt,
             {{2, 1.05, 0.85f, true}, {1, 1.05, 1.0f}}, false},
        Case{"without a budget (uncapped) it keeps the scale", 0.0, std::nullopt, {{6, 10.0, 1.0f}}},
        Case{"a fixed scale holds whatever the frames", k_Budget, 0.7f, {{6, 3.0, 0.7f}, {6, 0.1, 0.7f}}},
        Case{"a fixed scale below the floor is the floor", k_Budget, 0.2f, {{2, 0.1, 0.5f}}},
        Case{"a fixed scale above the whole size is the whole size", k_Budget, 3.0f, {{2, 3.0, 1.0f}}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(RenderScaleControllerRules, FixingAndFreeingTheScale) {
    RenderScaleController controller;
    controller.SetBudget(k_Budget);
    EXPECT_TRUE(controller.Follows());
    controller.SetFixed(0.6f);
    EXPECT_FALSE(controller.Follows());
    EXPECT_FLOAT_EQ(controller.Scale(), 0.6f);
    // Freed, it starts again from where it followed the frames.
    controller.SetFixed(std::nullopt);
    EXPECT_TRUE(controller.Follows());
    EXPECT_FLOAT_EQ(controller.Scale(), 1.0f);
}

} // namespace
