#include "character/CharacterInputController.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/LoadoutState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Key.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/sdk/sandbox/SandboxBilling.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/ui/Control.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "platform/window/WindowEvent.h"
#include "support/LayoutCheck.h"
#include "support/MenuTest.h"
#include "track/TrackManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;

std::string NameOf(const Control* control) { return control ? control->Owner().Path() : "nothing"; }

// Every screen and popup of the game, walked by the keys both ways: from every control, each arrow
// that moves the focus is undone by the opposite arrow (a page it turned turns back), and Tab visits
// every control once before it comes round while Shift+Tab goes the same way backwards. On the
// desktop's window and on an upright phone, whose screens stack their columns and wrap their rows.
class MenuKeysTest : public testing_support::MenuTest, public testing::WithParamInterface<testing_support::ScreenShape> {
protected:
    // The screen of the test's shape, as a window's size event tells the game.
    void TakeTheShape() {
        WindowEvent event;
        event.kind = WindowEvent::Kind::Resized;
        event.width = GetParam().width;
        event.height = GetParam().height;
        event.pixelRatio = GetParam().pixelRatio;
        DeliverWindowEvent(engine(), event);
        ui().SetScreenSize(event.width, event.height, event.pixelRatio);
    }

    UISystem& ui() { return *engine().FindSystem<UISystem>(); }
    // A press as a frame hears it (what it destroys goes at the frame's end).
    std::string After(Key key) {
        ui().HandleKey(key);
        Frames(1);
        return NameOf(ui().FocusedControl());
    }

    // By path: a list's rows are made again when its page turns.
    Control* At(const std::string& path) {
        SceneObject* object = engine().Find(path);
        return object ? object->GetComponent<Control>() : nullptr;
    }

    void Walk() {
        std::vector<std::string> controls;
        for (Control* control : ui().KeyScopeControls()) controls.push_back(NameOf(control));
        ASSERT_FALSE(controls.empty()) << "nothing for the keys here";
        if (!ui().ShowsFocusRing()) ui().HandleKey(Key::Tab);
        const std::pair<Key, Key> opposites[] = {{Key::Left, Key::Right}, {Key::Right, Key::Left}, {Key::Up, Key::Down},
                                                 {Key::Down, Key::Up}};
        for (const std::string& name : controls) {
            for (const auto& [there, back] : opposites) {
                Control* control = At(name);
                ASSERT_NE(control, nullptr) << name;
                // A focused slider takes left and right as its own.
                if (dynamic_cast<Slider*>(control) && (there == Key::Left || there == Key::Right)) continue;
                ui().SetFocus(control);
                std::string reached = After(there);
                if (reached == name) continue;
                EXPECT_EQ(After(back), name) << KeyName(there) << " went to " << reached << ", and " << KeyName(back)
                                             << " did not come back";
            }
        }
        ui().SetFocus(At(controls.front()));
        std::vector<std::string> forth;
        for (size_t i = 0; i < controls.size(); ++i) forth.push_back(After(Key::Tab));
        std::vector<std::string> expected(controls.begin() + 1, controls.end());
        expected.push_back(controls.front());
        EXPECT_EQ(forth, expected) << "Tab goes through every control once, in reading order, and comes round";
        for (size_t i = controls.size(); i-- > 0;) EXPECT_EQ(After(Key::ShiftTab), controls[i]);
    }
};

TEST_P(MenuKeysTest, EveryScreenIsWalkedBothWays) {
    TakeTheShape();
    struct Screen {
        const char* name;
        const char* under;  // where every control the keys reach sits
        std::function<void()> show;
        std::function<void()> hide;
    };
    auto run = [this]() -> GameState& { return *static_cast<GameState*>(manager().FindState("Game")); };
    const Screen screens[] = {
        {"the sign-in alert of a first start", "States/DashboardState/Alert Popup/", [this] { Frames(20); },
         [this] { DismissAlert(); }},
        {"the main menu", "Dashboard/", [] {}, [] {}},
        {"the settings", "Popups/settingsPopup/", [this] { Press("Dashboard/settingsButton"); },
         [this] { Press("Popups/settingsPopup/Panel/closeButton"); }},
        {"the deletion's confirmation", "Popups/dataDeleteConfirmation/",
         [this] {
             Press("Dashboard/settingsButton");
             Press("Popups/settingsPopup/Panel/deleteDataButton");
         },
         [this] {
             Press("Popups/dataDeleteConfirmation/Panel/denyButton");
             Press("Popups/settingsPopup/Panel/closeButton");
         }},
        {"Quit? (Escape on the main menu)", "Popups/quitConfirmation/", [this] { ui().HandleKey(Key::Escape); },
         [this] { Press("Popups/quitConfirmation/Panel/stayButton"); }},
        {"the highscores", "Popups/highscorePanel/", [this] { Press("Dashboard/Menu/highscoresButton"); },
         [this] { Press("Popups/highscorePanel/Panel/closeButton"); }},
        {"the missions", "Popups/missionPopup/", [this] { Press("Dashboard/Menu/missionsButton"); },
         [this] { Press("Popups/missionPopup/Panel/closeButton"); }},
        {"the store's coins", "Store Canvas/Store/Card/Pages/Coin Packs/", [this] { Press("Dashboard/storeCoinsButton"); },
         [this] { Press("Store Canvas/Store/Card/Close"); }},
        {"the store's Bucks", "Store Canvas/Store/Card/Pages/Bucks Packs/", [this] { Press("Dashboard/storeBucksButton"); },
         [] {}},
        {"the purchase's confirmation", "Sandbox Overlay/Purchase/",
         [this] {
             sdks().billing->GetBehaviour().autoAnswer = false;  // it waits for the player
             Press("Store Canvas/Store/Card/Pages/Bucks Packs/Pack 4");
         },
         [this] {
             Press("Sandbox Overlay/Purchase/Cancel");
             Frames(10);
             Press("Store Canvas/Store/Card/Close");
         }},
        {"the shop", "Shop/Pages/Items/", [this] { Press("Dashboard/Menu/shopButton"); Frames(40); },
         [this] { Press("Shop/Header/Close"); }},
        {"the loadout", "Loadout/", [this] { dashboard().StartGame(); }, [] {}},
        {"the pause menu", "RunScreen/pauseMenu/", [this] { loadout().StartGame(); Frames(120); Press("RunScreen/pauseButton"); },
         [this] { Press("RunScreen/pauseMenu/Panel/resumeButton"); }},
        {"the second chance", "RunScreen/gameOverPopup/",
         [&] {
             run().trackManager->characterController->currentLife(0);
             // Two seconds to the popup, two more to its interstitial (half the deaths show one, over
             // the popup): the walk starts once that has come and gone.
             Frames(150);
             for (int i = 0; i < 600 && sdks().ads->GetView().interstitialShowing; ++i) Frames(1);
         },
         [this] { Press("RunScreen/gameOverPopup/Panel/Choices/giveUpButton"); }},
        {"the game over", "GameOver/", [] {}, [] {}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.show();
        Frames(2);
        for (Control* control : ui().KeyScopeControls()) EXPECT_EQ(NameOf(control).rfind(screen.under, 0), 0u) << NameOf(control);
        Walk();
        screen.hide();
        Frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuKeysTest,
                         testing::Values(testing_support::ScreenShape{1280, 720}, testing_support::ScreenShape{800, 600},
                                         testing_support::ScreenShape{780, 1688, 2.0f}),
                         [](const testing::TestParamInfo<testing_support::ScreenShape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
