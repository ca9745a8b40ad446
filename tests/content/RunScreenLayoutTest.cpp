#include "character/CharacterInputController.h"
#include "character/PowerupIcon.h"
#include "content/run/RunScreen.h"
#include "flow/GameState.h"
#include "flow/RunHints.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"
#include "support/GameTest.h"

#include <functional>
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
        iconTemplate = content::BuildPowerupIconTemplate(engine());
        content::BuildRunScreen(engine().ActiveScene(), *game, controller, iconTemplate);
    }

    void Show(const char* path, bool shown) { engine().Find(path)->SetActive(shown); }

    // Every visible label's text inside its rectangle and the rectangle on the screen; no two
    // controls a player can press on top of each other.
    void CheckLayout(int width, int height) {
        ui.SetScreenSize(width, height);
        ui.UpdateLayout();
        float scale = game->canvas->ScaleFactor(width, height);
        std::vector<const UiRect*> buttons;
        Visit(game->canvas->Owner(), [&](SceneObject& object) {
            const UiRect* rect = object.GetComponent<UiRect>();
            if (!rect) return;
            if (const Button* button = object.GetComponent<Button>(); button && button->IsInteractable()) buttons.push_back(rect);
            const Text* text = object.GetComponent<Text>();
            if (!text || text->GetText().empty()) return;
            SCOPED_TRACE(object.Path());
            EXPECT_GE(rect->ScreenMin().x, -0.5f);
            EXPECT_GE(rect->ScreenMin().y, -0.5f);
            EXPECT_LE(rect->ScreenMax().x, static_cast<float>(width) + 0.5f);
            EXPECT_LE(rect->ScreenMax().y, static_cast<float>(height) + 0.5f);
            TextLayout layout;
            ASSERT_TRUE(text->Layout({rect->ScreenMin(), rect->ScreenMax(), glm::vec2(scale)}, layout));
            float pixels = text->fontSize * scale;
            float lines = static_cast<float>(layout.Lines().size());
            EXPECT_LE(layout.Width(), rect->ScreenMax().x - rect->ScreenMin().x + 1.0f) << text->GetText();
            EXPECT_LE(lines * text->UsedFont()->LineHeight(pixels) * text->lineSpacing,
                      rect->ScreenMax().y - rect->ScreenMin().y + 1.0f)
                << text->GetText() << " in " << lines << " lines";
        });
        for (size_t i = 0; i < buttons.size(); ++i) {
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const UiRect& a = *buttons[i];
                const UiRect& b = *buttons[j];
                bool apart = a.ScreenMax().x <= b.ScreenMin().x || b.ScreenMax().x <= a.ScreenMin().x ||
                             a.ScreenMax().y <= b.ScreenMin().y || b.ScreenMax().y <= a.ScreenMin().y;
                EXPECT_TRUE(apart) << a.Owner().Path() << " and " << b.Owner().Path();
            }
        }
    }
    static void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
        if (!object.IsActiveInHierarchy()) return;
        visit(object);
        for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), visit);
    }

    UISystem& ui;
    Ref<GameState> game;
    Ref<PowerupIcon> iconTemplate;
};

TEST_F(RunScreenLayoutTest, EveryLookOfTheRunScreenFitsFrom800x600To1920x1080) {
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
    for (int i = 0; i < 2; ++i) engine().Copy(iconTemplate->Owner(), &game->powerupZone->Owner());
    const std::pair<int, int> screens[] = {{1280, 720}, {800, 600}, {1024, 768}, {1920, 1080}, {1000, 562}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        for (const char* path : look.shown) Show(path, true);
        for (auto [width, height] : screens) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            CheckLayout(width, height);
        }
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
        ASSERT_FALSE(hint.empty());
        text.SetText(hint);
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{1000, 562}, std::pair{1920, 1080}}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            CheckLayout(width, height);
            for (const char* path : {"RunScreen/wholeUI/Coins", "RunScreen/wholeUI/Premium", "RunScreen/wholeUI/Score",
                                     "RunScreen/wholeUI/Multiplier", "RunScreen/wholeUI/powerupZone", "RunScreen/pauseButton"}) {
                const UiRect& other = *engine().Find(path)->GetComponent<UiRect>();
                bool apart = panel.ScreenMax().x <= other.ScreenMin().x || other.ScreenMax().x <= panel.ScreenMin().x ||
                             panel.ScreenMax().y <= other.ScreenMin().y || other.ScreenMax().y <= panel.ScreenMin().y;
                EXPECT_TRUE(apart) << path;
            }
        }
    }
}

} // namespace
