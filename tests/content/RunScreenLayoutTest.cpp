/*
 * Builds the run screen around a bare game object and checks its layout on many screen shapes. The
 * fixture sets up the UI system, the game state, the icon template and the screen afresh for each
 * test, and the tests then switch parts on and off by path. One test fills the counters with long
 * values and lays out one look at a time. The other puts each hint text into the hint panel and
 * compares the panel's rectangle with those of the controls around it.
 */
#include "character/CharacterInputController.h"
#include "character/PowerupIcon.h"
#include "content/run/RunScreen.h"
#include "flow/GameState.h"
#include "flow/RunHints.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"
#include "support/GameTest.h"
#include "support/LayoutCheck.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// The run screen in each of its looks, laid out on screens of several sizes.
class RunScreenLayoutTest : public testing_support::GameTest {
protected:
    RunScreenLayoutTest() : ui(engine().AddSystem(std::make_unique<UISystem>())) {
        SceneObject& player = engine().CreateObject("Player");
        player.SetActive(false);
        CharacterInputController& controller = player.AddComponent<CharacterInputController>();
        game = engine().CreateObject("Game").AddComponent<GameState>();
        // The template comes before the screen because the builder takes it, and it is kept so
        // that the tests can copy icons from it.
        iconTemplate = content::BuildPowerupIconTemplate(engine());
        content::BuildRunScreen(engine().ActiveScene(), *game, controller, iconTemplate);
    }

    void Show(const char* path, bool shown) { engine().Find(path)->SetActive(shown); }

    UISystem& ui;
    Ref<GameState> game;
    Ref<PowerupIcon> iconTemplate;
};

TEST_F(RunScreenLayoutTest, EveryLookOfTheRunScreenFitsOnEveryScreenShape) {
    struct Look {
        const char* name;
        std::vector<const char*> shown;
    };
    const Look looks[] = {
        {"head-up display", {"RunScreen/wholeUI/powerupButton", "RunScreen/blackObj"}},
        {"pause menu", {"RunScreen/pauseMenu"}},
        {"second chance", {"RunScreen/gameOverPopup"}},
    };
    Show("RunScreen", true);
    // Big numbers and two active power-ups, as a long run shows them.
    game->coinText->SetText("123456");
    game->premiumText->SetText("9999");
    game->scoreText->SetText("12345678");
    game->distanceText->SetText("123456m");
    game->multiplierText->SetText("x 10");
    game->countdownText->SetText("5");
    game->premiumCurrencyOwned->SetText("123456");
    // The copies go under the power-up zone, so they are laid out there like icons of a running
    // game.
    for (int i = 0; i < 2; ++i) engine().Copy(iconTemplate->Owner(), &game->powerupZone->Owner());
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        for (const char* path : look.shown) Show(path, true);
        testing_support::CheckEveryScreenShape(engine());
        // Two more sizes given in plain pixels: 1024x768 is 4:3 and 1000x562 is nearly 16:9.
        for (auto [width, height] : {std::pair{1024, 768}, std::pair{1000, 562}}) testing_support::CheckScreenLayout(engine(), width, height);
        // Hidden again so that the next look is measured without this one on top of it.
        for (const char* path : look.shown) Show(path, false);
    }
}

// Each hint of a first run fits its panel on every screen, and the panel leaves the counters, the score,
// the multiplier and the active power-ups in view.
TEST_F(RunScreenLayoutTest, TheFirstRunsHintsFitAndLeaveTheCountersInView) {
    Show("RunScreen", true);
    Show("RunScreen/wholeUI/hintPanel", true);
    for (int i = 0; i < 2; ++i) engine().Copy(iconTemplate->Owner(), &game->powerupZone->Owner());
    const RunHints& hints = *game->canvas->Owner().GetComponent<RunHints>();
    Text& text = *engine().Find("RunScreen/wholeUI/hintPanel/hintText")->GetComponent<Text>();
    const UiRect& panel = *engine().Find("RunScreen/wholeUI/hintPanel")->GetComponent<UiRect>();
    for (const std::string& hint : hints.texts) {
        SCOPED_TRACE(hint);
        // An empty hint would fit any panel and prove nothing, so it ends the test.
        ASSERT_FALSE(hint.empty());
        text.SetText(hint);
        for (const testing_support::ScreenShape& screen : testing_support::EveryScreenShape()) {
            // This comes before the comparison, which reads the rectangles as they stand for this
            // screen.
            testing_support::CheckScreenLayout(engine(), screen);
            for (const char* path : {"RunScreen/wholeUI/Coins", "RunScreen/wholeUI/Premium", "RunScreen/wholeUI/Score",
                                     "RunScreen/wholeUI/Multiplier", "RunScreen/wholeUI/powerupZone", "RunScreen/pauseButton"}) {
                const UiRect& other = *engine().Find(path)->GetComponent<UiRect>();
                // Two rectangles are apart when one ends before the other begins, on either axis.
                // Touching edges count as apart: a panel ending at x 300 beside a counter starting
                // at x 300 passes.
                bool apart = panel.ScreenMax().x <= other.ScreenMin().x || other.ScreenMax().x <= panel.ScreenMin().x ||
                             panel.ScreenMax().y <= other.ScreenMin().y || other.ScreenMax().y <= panel.ScreenMin().y;
                EXPECT_TRUE(apart) << path;
            }
        }
    }
}

} // namespace
