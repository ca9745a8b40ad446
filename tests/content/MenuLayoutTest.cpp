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
#include "support/LayoutCheck.h"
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
    void Check() {
        testing_support::CheckEveryScreenShape(engine());
    }
    // The longest of everything: balances, names, scores, missions.
    void Fill() {
        record().coins = 123456789;
        record().premium = 99999;
        record().highscores.clear();
        for (int i = 0; i < 10; ++i) record().highscores.push_back({std::string(16, 'W'), 999999999 - i});
        record().missions.clear();
        // A pickup mission keeps its progress through a run's start: it stays done.
        for (MissionType kind : {MissionType::OBSTACLE_JUMP, MissionType::PICKUP, MissionType::MULTIPLIER}) {
            auto mission = MissionBase::GetNewMissionFromType(kind);
            mission->max = 10000.0f;
            mission->progress = kind == MissionType::PICKUP ? 10000.0f : 9999.5f;
            mission->reward = 4;
            record().missions.push_back(std::move(mission));
        }
        record().characters = {"Tiny Cat", "Rusty Fox", "Bolt Rabbit", "Captain Owl"};
        record().characterAccessories = {"Rusty Fox:Aviator Goggles", "Rusty Fox:Bandana"};
        record().themes = {"Day Mode", "Night Mode"};
        record().consumables = {{ConsumableType::SCORE_MULTIPLAYER, 999}};
    }
    void GiveUpARun() {
        dashboard().StartGame();
        loadout().StartGame();
        Frames(150);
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
    struct Look {
        const char* name;
        std::function<void()> show;
        std::function<void()> hide;
    };
    const Look looks[] = {
        {"main menu", [] {}, [] {}},
        {"settings", [this] { Press("Dashboard/settingsButton"); }, [this] { Press("Popups/settingsPopup/Panel/closeButton"); }},
        {"deletion", [this] { Press("Dashboard/settingsButton"); Press("Popups/settingsPopup/Panel/deleteDataButton"); },
         [this] { Press("Popups/dataDeleteConfirmation/Panel/denyButton"); Press("Popups/settingsPopup/Panel/closeButton"); }},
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
    ASSERT_EQ(Top(), "GameOver");
    Frames(1);
    ASSERT_TRUE(Shown("Popups/missionPopup")) << "a mission is done";
    {
        SCOPED_TRACE("missions over the game over");
        Check();
    }
    Press("Popups/missionPopup/Panel/closeButton");
    SCOPED_TRACE("game over");
    Check();
}

TEST_F(MenuLayoutTest, TheShopFits) {
    DismissAlert();
    Fill();
    Press("Dashboard/Menu/shopButton");
    Frames(40);  // the load waits 0.5 to 1 second
    ASSERT_TRUE(Shown("Shop"));
    Check();
}

} // namespace
