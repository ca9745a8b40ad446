/*
 * Drives the menus by pressing their controls by path, as a player would, and measures whatever is
 * then on the screen. Each test first dismisses the sign-in alert, has Fill load the player's
 * record with long values, opens a screen, lets some frames pass and only then checks the layout.
 * The record, the dashboard, the loadout and the engine are shared state, so each step leaves the
 * menus where the next one expects them. The toast test compares rectangles itself instead of
 * using the common layout check.
 */
#include "character/CharacterInputController.h"
#include "character/MissionBase.h"
#include "character/MissionUI.h"
#include "character/PlayerData.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/GameOverState.h"
#include "flow/GameState.h"
#include "flow/LoadoutState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/sdk/sandbox/SandboxToasts.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"
#include "support/LayoutCheck.h"

#include <fmt/format.h>
#include "support/MenuTest.h"
#include "track/TrackManager.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Every screen of the menus and each popup over them, at the two sizes the game is laid out for and
// with the longest texts the game can put there.
class MenuLayoutTest : public testing_support::MenuTest {
protected:
    // Judges what is showing at the moment of the call, so the caller opens the screen and runs at
    // least a frame beforehand.
    void Check() {
        testing_support::CheckEveryScreenShape(engine());
    }
    // The longest of everything: balances, names, scores, missions.
    void Fill() {
        record().coins = 123456789;
        record().premium = 99999;
        record().highscores.clear();
        // Scores run from 999999999 down to 999999990, so the ten rows keep nine digits each and
        // stand in falling order.
        for (int i = 0; i < 10; ++i) record().highscores.push_back({std::string(16, 'W'), 999999999 - i});
        record().missions.clear();
        // A pickup mission keeps its progress through a run's start: it stays done.
        for (MissionType kind : {MissionType::OBSTACLE_JUMP, MissionType::PICKUP, MissionType::MULTIPLIER}) {
            auto mission = MissionBase::GetNewMissionFromType(kind);
            mission->max = 10000.0f;
            // The other two kinds stay half a unit short of their 10000, so they are unfinished
            // while their numbers are nearly as large as they can get.
            mission->progress = kind == MissionType::PICKUP ? 10000.0f : 9999.5f;
            mission->reward = 4;
            // The record takes over ownership here, so the mission's fields have to be set before
            // this line.
            record().missions.push_back(std::move(mission));
        }
        record().characters = {"Tiny Cat", "Rusty Fox", "Bolt Rabbit", "Captain Owl"};
        // Each entry is the character's name, a colon and the accessory. Both belong to the second
        // character, which the loadout test selects by index 1.
        record().characterAccessories = {"Rusty Fox:Aviator Goggles", "Rusty Fox:Bandana"};
        record().themes = {"Day Mode", "Night Mode"};
        record().consumables = {{ConsumableType::SCORE_MULTIPLAYER, 999}};
    }
    // Goes the player's way through dashboard and loadout into a run, then ends it directly
    // instead of waiting for a crash. The coins are set while the run is still on, and the caller
    // lands in the game over state.
    void GiveUpARun() {
        dashboard().StartGame();
        loadout().StartGame();
        Frames(150);
        // The cast is unchecked: the state found as "Game" has to be a GameState.
        auto& run = *static_cast<GameState*>(manager().FindState("Game"));
        run.trackManager->characterController->coins(99999);
        run.GameOver();
    }
};

TEST_F(MenuLayoutTest, TheMainMenuAndItsPopupsFit) {
    {
        SCOPED_TRACE("the sign-in alert of a first start");
        Frames(20);  // faded in
        Check();
    }
    DismissAlert();
    Fill();
    // One thing to look at, with the way in and the way out. The hide step must undo all of show,
    // since the next look starts from the bare main menu.
    struct Look {
        const char* name;
        std::function<void()> show;
        std::function<void()> hide;
    };
    // The first entry presses nothing, so the main menu itself is checked. Where a confirmation
    // lies over the settings, hide closes the confirmation first and the settings after it.
    const Look looks[] = {
        {"main menu", [] {}, [] {}},
        {"settings", [this] { Press("Dashboard/settingsButton"); }, [this] { Press("Popups/settingsPopup/Panel/closeButton"); }},
        {"deletion", [this] { Press("Dashboard/settingsButton"); Press("Popups/settingsPopup/Panel/deleteDataButton"); },
         [this] { Press("Popups/dataDeleteConfirmation/Panel/denyButton"); Press("Popups/settingsPopup/Panel/closeButton"); }},
        {"quit", [this] { Press("Dashboard/settingsButton"); Press("Popups/settingsPopup/Panel/quitButton"); },
         [this] { Press("Popups/quitConfirmation/Panel/stayButton"); Press("Popups/settingsPopup/Panel/closeButton"); }},
        {"highscores", [this] { Press("Dashboard/Menu/highscoresButton"); }, [this] { Press("Popups/highscorePanel/Panel/closeButton"); }},
        {"missions", [this] { Press("Dashboard/Menu/missionsButton"); Frames(1); },
         [this] { Press("Popups/missionPopup/Panel/closeButton"); }},
        {"the store", [this] { Press("Dashboard/storeCoinsButton"); Frames(1); }, [this] { Press("Store Canvas/Store/Card/Close"); }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        look.show();
        Frames(1);
        Check();
        look.hide();
    }
}

TEST_F(MenuLayoutTest, TheLoadoutFitsWithEveryKindOfRun) {
    DismissAlert();
    Fill();
    record().usedCharacter = 1;  // Rusty Fox and his accessories
    dashboard().StartGame();
    Frames(3);
    loadout().ChangeAccessory(1);
    // The index only picks the name for the trace. The loadout moves on by itself through
    // ChangeMode at the end of each pass, so name and screen agree as long as it opens on the
    // first mode.
    for (size_t mode = 0; mode < loadout().runModes.size(); ++mode) {
        SCOPED_TRACE(loadout().runModes[mode].name);
        loadout().ChangeConsumable(mode == 0 ? 0 : 1);
        Frames(1);
        Check();
        loadout().ChangeMode(1);
    }
}

TEST_F(MenuLayoutTest, TheGameOverFitsWithAFullTableAndTheMissionPopupOverIt) {
    DismissAlert();
    Fill();
    GiveUpARun();
    // Later steps press controls of this state, so the test stops here if the run did not end.
    ASSERT_EQ(Top(), "GameOver");
    Frames(1);
    // The pickup mission that Fill left at its full 10000 is what brings this popup up.
    ASSERT_TRUE(Shown("Popups/missionPopup")) << "a mission is done";
    {
        SCOPED_TRACE("missions over the game over");
        Check();
    }
    Press("Popups/missionPopup/Panel/closeButton");
    SCOPED_TRACE("game over");
    Check();
}

// A toast leaves the control just pressed clear (the rankings button that asks to sign in first, an
// arrow of the loadout, the store's pack bought), and where the screen has room (the main menu) covers
// no control at all. On the desktop's screen and on a phone's either way up.
TEST_F(MenuLayoutTest, AToastNeverCoversTheControlJustPressed) {
    DismissAlert();
    Fill();
    UISystem& ui = *engine().FindSystem<UISystem>();
    SceneObject& overlay = *Find("Sandbox Overlay");
    // Collects the rectangles of the toast slots now shown. The layout is brought up to date
    // first, or the positions could be those of an earlier frame. The pointers belong to the
    // slots' own components.
    auto toastRects = [&] {
        ui.UpdateLayout();
        std::vector<const UiRect*> rects;
        for (const char* slot : {"Sandbox Overlay/Toast 0", "Sandbox Overlay/Toast 1", "Sandbox Overlay/Toast 2"}) {
            if (Shown(slot)) rects.push_back(Find(slot)->GetComponent<UiRect>());
        }
        return rects;
    };
    // Checks each visible toast against one control and hands the toasts back, so the caller can
    // test them further. The control's rectangle is read after toastRects, which has just
    // refreshed the layout.
    auto expectClear = [&](const char* path) {
        std::vector<const UiRect*> toasts = toastRects();
        // With no toast up the loop below would pass without checking anything.
        EXPECT_FALSE(toasts.empty());
        const UiRect& pressed = *Find(path)->GetComponent<UiRect>();
        for (const UiRect* toast : toasts) {
            // Two boxes are apart if a gap separates them on either axis. Touching counts as
            // apart: a toast ending at x = 300 is clear of a control starting at 300.
            bool apart = toast->ScreenMax().x <= pressed.ScreenMin().x || pressed.ScreenMax().x <= toast->ScreenMin().x ||
                         toast->ScreenMax().y <= pressed.ScreenMin().y || pressed.ScreenMax().y <= toast->ScreenMin().y;
            EXPECT_TRUE(apart) << toast->Owner().Path() << " over " << path << ", just pressed";
        }
        return toasts;
    };
    const testing_support::ScreenShape screens[] = {{1280, 720}, {800, 600}, {780, 1688, 2.0f}, {1688, 780, 2.0f}};
    for (const testing_support::ScreenShape& screen : screens) {
        SCOPED_TRACE(fmt::format("{}x{}", screen.width, screen.height));
        engine().FindSystem<RenderSystem>()->SetScreenSize(screen.width, screen.height, screen.pixelRatio);
        Frames(1);
        // Signed out, the rankings say so in a toast.
        Press("Dashboard/leaderboardButton");
        Frames(10);
        for (const UiRect* toast : expectClear("Dashboard/leaderboardButton")) {
            // Stricter than the check of the pressed control: here no control at all may lie under
            // the toast.
            EXPECT_FALSE(ui.ControlWithin(toast->ScreenMin(), toast->ScreenMax(), &overlay)) << toast->Owner().Path();
        }
        // A toast still showing would be measured again, against the next control pressed.
        Frames(120);  // the toasts go

        Press("Dashboard/Menu/playButton");
        Frames(2);
        Press("Loadout/Mode/modeSelect/nextButton");
        // Two at once, so more than one slot is measured against the arrow.
        for (int i = 0; i < 2; ++i) sdks().toasts->Show(fmt::format("Toast number {}", i), 2);
        Frames(1);
        expectClear("Loadout/Mode/modeSelect/nextButton");
        Frames(120);
        // Back to the dashboard, where the next press looks for its button.
        Press("Loadout/backButton");
        Frames(1);

        // A purchase: its two toasts come while the store is open.
        Press("Dashboard/storeCoinsButton");
        Frames(1);
        Press("Store Canvas/Store/Card/Pages/Coin Packs/Pack 1");
        Frames(30);
        expectClear("Store Canvas/Store/Card/Pages/Coin Packs/Pack 1");
        Frames(120);
        // The next screen shape starts over from the dashboard, so the store must be closed by
        // then.
        Press("Store Canvas/Store/Card/Close");
        Frames(1);
    }
}

TEST_F(MenuLayoutTest, TheShopFits) {
    DismissAlert();
    Fill();
    Press("Dashboard/Menu/shopButton");
    Frames(40);  // the load waits 0.5 to 1 second
    // Without this the check could pass on whatever screen was up before the shop.
    ASSERT_TRUE(Shown("Shop"));
    Check();
}

} // namespace
