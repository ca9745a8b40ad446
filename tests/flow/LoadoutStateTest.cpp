/*
 * Drives the loadout screen through its public calls and checks what it then shows, records and
 * hands to the run. The larger fixture starts from the main menu: a test fills the player's
 * record, Enter opens the screen and runs the frames that the preview and texts need, and the
 * selectors are then stepped one choice at a time. GoBack returns to the main menu, from which the
 * next Enter starts. The smaller fixture builds the loadout state alone, so that the theme and
 * character catalogues can be loaded one by one and the run button watched in between.
 */
#include "character/Character.h"
#include "character/CharacterAccessories.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "character/PlayerData.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/LimitedLengthRun.h"
#include "flow/LoadoutState.h"
#include "flow/SeededRun.h"
#include "flow/SingleLifeRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/GameTest.h"
#include "support/MenuTest.h"
#include "content/ui/UiStyle.h"
#include "platform/physics/PhysicsWorld.h"
#include "track/CharacterDatabase.h"
#include "track/MusicPlayer.h"
#include "track/ThemeData.h"
#include "track/ThemeDatabase.h"
#include "track/TrackManager.h"

#include <cmath>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace platform;
using Kind = ConsumableType;
namespace ui = content::ui;

// The loadout of the whole game, entered from the main menu with the record set as each case needs.
class LoadoutStateTest : public testing_support::MenuTest {
protected:
    LoadoutStateTest() { DismissAlert(); }

    void Enter() {
        dashboard().StartGame();
        // A fatal assertion leaves only this helper: after a failed entry the frames are skipped,
        // but the calling test goes on.
        ASSERT_EQ(Top(), "Loadout");
        Frames(3);  // the preview is built over the frame after the call, the texts a frame later
    }
    SceneObject* Preview() { return loadout().preview(); }
    std::string Accessory() { return TextAt("Loadout/accessoriesSelector/accesoryNameDisplay"); }
    // The accessory the preview wears, by name; "" for none.
    std::string Worn() {
        // A missing preview, or one without a Character, gets its own text so that it cannot pass
        // for a preview wearing nothing. Otherwise the first accessory whose own object is
        // switched on gives the name.
        SceneObject* preview = Preview();
        Character* character = preview ? preview->GetComponent<Character>() : nullptr;
        if (!character) return "(no preview)";
        for (const auto& accessory : character->accessories) {
            if (accessory->Owner().IsActiveSelf()) return accessory->Owner().Name();
        }
        return "";
    }
};

// Each pair of arrows depends on its own list and needs at least two entries: two characters with
// one theme show the character arrows and hide the theme ones. The four cases cover both lists in
// both states, so mixing up the two would fail.
TEST_F(LoadoutStateTest, TheArrowsShowOnlyWhenThereIsAChoice) {
    struct Case {
        std::vector<std::string> characters;
        std::vector<std::string> themes;
    };
    const Case cases[] = {
        {{"Tiny Cat"}, {"Day Mode"}},
        {{"Tiny Cat", "Rusty Fox"}, {"Day Mode"}},
        {{"Tiny Cat"}, {"Day Mode", "Night Mode"}},
        {{"Tiny Cat", "Rusty Fox"}, {"Day Mode", "Night Mode"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.characters.size()) + " characters, " + std::to_string(c.themes.size()) + " themes");
        record().characters = c.characters;
        record().themes = c.themes;
        Enter();
        EXPECT_EQ(Shown("Loadout/charSelect"), c.characters.size() > 1);
        EXPECT_EQ(Shown("Loadout/Theme/themeSelect"), c.themes.size() > 1);
        EXPECT_TRUE(Shown("Loadout/charNameDisplay")) << "the name shows either way";
        // The next case changes the lists, so it needs a fresh entry from the main menu.
        loadout().GoBack();
        ASSERT_EQ(Top(), "DashboardState");
    }
}

TEST_F(LoadoutStateTest, TheSelectorsCycleAndTheTextsFollowOneFrameLater) {
    record().characters = {"Tiny Cat", "Rusty Fox", "Bolt Rabbit"};
    record().themes = {"Day Mode", "Night Mode"};
    Enter();
    EXPECT_EQ(TextAt("Loadout/charNameDisplay"), "Tiny Cat");
    EXPECT_EQ(TextAt("Loadout/Theme/themeNameDisplay"), "Day Mode");
    EXPECT_TRUE(Find("Loadout/Theme/themeIcon")->GetComponent<Image>()->IsEnabled());
    struct Step {
        void (LoadoutState::*change)(int);
        int dir;
        int32_t usedCharacter;
        int32_t usedTheme;
        const char* character;
        const char* theme;
    };
    // Each step goes on from the one before. With three characters, -1 from index 0 gives 2 and +1
    // from 2 gives 0; with two themes either direction swaps 0 and 1. A step in one selector must
    // leave the other's index alone.
    const Step steps[] = {
        {&LoadoutState::ChangeCharacter, -1, 2, 0, "Bolt Rabbit", "Day Mode"},  // below the first: the last
        {&LoadoutState::ChangeCharacter, 1, 0, 0, "Tiny Cat", "Day Mode"},      // past the last: the first
        {&LoadoutState::ChangeCharacter, 1, 1, 0, "Rusty Fox", "Day Mode"},
        {&LoadoutState::ChangeTheme, 1, 1, 1, "Rusty Fox", "Night Mode"},
        {&LoadoutState::ChangeTheme, 1, 1, 0, "Rusty Fox", "Day Mode"},
        {&LoadoutState::ChangeTheme, -1, 1, 1, "Rusty Fox", "Night Mode"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.character) + " on " + step.theme);
        (loadout().*step.change)(step.dir);
        // The record has to change within the call, so it is read before any frame runs. The texts
        // and the preview are read only after the two frames below.
        EXPECT_EQ(record().usedCharacter, step.usedCharacter);
        EXPECT_EQ(record().usedTheme, step.usedTheme);
        Frames(2);
        EXPECT_EQ(TextAt("Loadout/charNameDisplay"), step.character);
        EXPECT_EQ(TextAt("Loadout/Theme/themeNameDisplay"), step.theme);
        ASSERT_NE(Preview(), nullptr);
        EXPECT_EQ(Preview()->Name(), step.character);
        EXPECT_EQ(Find("Loadout/Theme/themeIcon")->GetComponent<Image>()->GetSprite(), ThemeDatabase::GetThemeData(step.theme)->themeIcon);
    }
    EXPECT_EQ(Find("loadCharPos/charPosition")->ChildCount(), 1u) << "one preview at a time";
}

TEST_F(LoadoutStateTest, ThePreviewTurnsOnItsPedestalOnTheUiLayerAndMovesAsideForAccessories) {
    // With no accessory owned, the pedestal stays at x 0 and the selector is hidden. The second
    // half of the test enters again with one owned and expects both to change.
    record().characterAccessories = {};
    Enter();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->Parent(), Find("loadCharPos/charPosition"));
    // Only the loadout's own camera draws it.
    std::vector<MeshRenderer*> renderers;
    Preview()->GetComponentsInChildren(renderers, true);
    // With no renderers the loop below would check nothing and still pass.
    ASSERT_FALSE(renderers.empty());
    for (MeshRenderer* renderer : renderers) EXPECT_EQ(renderer->Owner().Layer(), engine().Layers().NameToLayer("UI"));
    EXPECT_FLOAT_EQ(Find("loadCharPos/charPosition")->GetTransform().Position().x, 0.0f);
    EXPECT_FALSE(Shown("Loadout/accessoriesSelector"));
    float before = Preview()->GetTransform().EulerAngles().y;
    Frames(30);  // one second
    // The angle may pass 360 during the second, so a full turn is added and the result reduced
    // again: from 350 to 20 the difference is -330, which becomes 30. This works as long as the
    // preview turns less than 360 degrees in that second.
    float turned = std::fmod(Preview()->GetTransform().EulerAngles().y - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, LoadoutState::k_CharacterRotationSpeed, 0.5f);

    loadout().GoBack();
    // An owned accessory is written as the character's name, a colon and the accessory's name.
    record().characterAccessories = {"Tiny Cat:Party Hat"};
    Enter();
    EXPECT_FLOAT_EQ(Find("loadCharPos/charPosition")->GetTransform().Position().x, LoadoutState::k_OwnedAccessoriesCharacterOffset);
    EXPECT_TRUE(Shown("Loadout/accessoriesSelector"));
    loadout().GoBack();
    Frames(1);
    EXPECT_EQ(Preview(), nullptr) << "leaving takes the preview away";
}

TEST_F(LoadoutStateTest, TheAccessorySelectorCyclesThroughNoneAndOnlyTheOwnedOnes) {
    // Tiny Cat wears a Party Hat (0), a Red Scarf (1) or Sunglasses (2); the scarf is not owned.
    record().characterAccessories = {"Tiny Cat:Party Hat", "Rusty Fox:Bandana", "Tiny Cat:Sunglasses"};
    Enter();
    // The list holds positions among the character's own accessories, not a running count: the hat
    // is 0 and the sunglasses are 2, with the scarf's 1 left out. The Bandana is owned for Rusty
    // Fox, so it adds nothing here.
    EXPECT_EQ(loadout().ownedAccessories(), (std::vector<int>{0, 2}));
    EXPECT_EQ(Accessory(), "None");
    EXPECT_EQ(Worn(), "");
    struct Step {
        int dir;
        int32_t usedAccessory;
        const char* name;
    };
    // None is kept as -1 and is one stop in the cycle. Backward from it come 2, 0 and -1 again,
    // forward 0, 2 and -1, so the scarf's 1 is stepped over in both directions.
    const Step steps[] = {
        {-1, 2, "Sunglasses"},  // backward from none: the second owned one
        {-1, 0, "Party Hat"},
        {-1, -1, "None"},
        {1, 0, "Party Hat"},
        {1, 2, "Sunglasses"},
        {1, -1, "None"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // No frame runs between this call and the checks: the name, the icon and the worn
        // accessory have to change at once, unlike the character and theme texts.
        loadout().ChangeAccessory(step.dir);
        EXPECT_EQ(record().usedAccessory, step.usedAccessory);
        EXPECT_EQ(Accessory(), step.name);
        // For none the screen says "None" while Worn gives an empty string, so the expected value
        // has to be switched.
        EXPECT_EQ(Worn(), step.usedAccessory < 0 ? "" : step.name);
        EXPECT_EQ(Find("Loadout/accessoriesSelector/accessoryIconDisplay")->GetComponent<Image>()->IsEnabled(), step.usedAccessory >= 0);
    }
    // Every build of the preview clears the choice, on entry too.
    loadout().ChangeAccessory(1);
    // The first owned accessory, index 0, is on at this point, so the -1 below shows a real reset.
    loadout().ChangeCharacter(1);
    EXPECT_EQ(record().usedAccessory, -1);
}

TEST_F(LoadoutStateTest, ThePowerupSelectorWalksTheStockAndAlwaysStopsAtNone) {
    struct Case {
        const char* name;
        std::map<Kind, int32_t> stock;
        std::vector<std::pair<int, Kind>> steps;  // dir, then the kind chosen
        bool shown;
    };
    // None is a stop in this cycle as well, so a stock with a single kind alternates between that
    // kind and none, whichever way it is stepped.
    const Case cases[] = {
        {"an empty stock", {}, {{1, Kind::NONE}, {1, Kind::NONE}, {-1, Kind::NONE}}, false},
        {"invincibility only", {{Kind::INVINCIBILITY, 2}},
         {{1, Kind::INVINCIBILITY}, {1, Kind::NONE}, {-1, Kind::INVINCIBILITY}, {-1, Kind::NONE}}, true},
        {"a magnet and an extra life", {{Kind::COIN_MAG, 1}, {Kind::EXTRALIFE, 3}},
         {{1, Kind::COIN_MAG}, {1, Kind::EXTRALIFE}, {1, Kind::NONE}, {-1, Kind::EXTRALIFE}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().consumables = c.stock;
        // The loadout keeps its powerup between visits. Setting it to none makes the steps of each
        // case independent of where the case before stopped.
        loadout().powerupToUse(Kind::NONE);
        Enter();
        EXPECT_EQ(Shown("Loadout/Powerup/powerupSelect"), c.shown);
        for (auto [dir, kind] : c.steps) {
            // Called for the empty stock too, although its selector is hidden: the choice must
            // then stay at none.
            loadout().ChangeConsumable(dir);
            EXPECT_EQ(loadout().powerupToUse(), kind);
            if (!c.shown) continue;
            // None has no entry in the stock, so it is handled before at(), which throws for a
            // missing key. The last case reads "1", "3", "None " and "3"; the space after None is
            // part of the compared text.
            std::string count = kind == Kind::NONE ? "None " : std::to_string(c.stock.at(kind));
            EXPECT_EQ(TextAt("Loadout/Powerup/powerupSelect/powerupCount"), count);
            EXPECT_EQ(Find("Loadout/Powerup/powerupSelect/powerupIcon")->GetComponent<Image>()->IsEnabled(), kind != Kind::NONE);
        }
        loadout().GoBack();
    }
}

// A choice outlives the visit but is held against the stock on the next entry. Here the only
// multiplier is chosen, the stock is emptied in the main menu, and the second entry has to drop
// the choice.
TEST_F(LoadoutStateTest, APowerupNoLongerInStockIsForgottenOnEntry) {
    record().consumables = {{Kind::SCORE_MULTIPLAYER, 1}};
    Enter();
    loadout().ChangeConsumable(1);
    EXPECT_EQ(loadout().powerupToUse(), Kind::SCORE_MULTIPLAYER);
    loadout().GoBack();
    record().consumables.clear();
    Enter();
    EXPECT_EQ(loadout().powerupToUse(), Kind::NONE);
}

// Leaves the loadout twice with the same choices, first to the main menu and then into the run.
// The first exit must hand over nothing and keep the stock; the second moves the modifier and the
// magnet into the run and takes the magnet from the record.
TEST_F(LoadoutStateTest, OnlyTheRunStateGetsTheModifierAndThePowerup) {
    record().consumables = {{Kind::COIN_MAG, 1}};
    // Saved up front, so that the settings hold a count of 1 that can be read again after going
    // back.
    record().Save();
    Enter();
    loadout().ChangeConsumable(1);
    loadout().ChangeMode(1);
    ASSERT_NE(dynamic_cast<const LimitedLengthRun*>(loadout().currentModifier()), nullptr);
    // The cast is unchecked and relies on the state found as "Game" being a GameState.
    auto& run = *static_cast<GameState*>(manager().FindState("Game"));
    // Only the address is kept, to show that going back leaves the run's modifier object in place.
    const Modifier* runsBefore = run.currentModifier.get();

    loadout().GoBack();
    EXPECT_EQ(Top(), "DashboardState");
    EXPECT_EQ(run.currentModifier.get(), runsBefore) << "the main menu gets nothing";
    EXPECT_EQ(record().consumables[Kind::COIN_MAG], 1) << "and nothing is taken from the stock";
    EXPECT_EQ(store().GetInt("consumablesVal0"), 1);

    Enter();
    EXPECT_EQ(TextAt("Loadout/Mode/modeNameDisplay"), "1,000 m") << "the choice stays for the next visit";
    loadout().StartGame();
    ASSERT_EQ(Top(), "Game");
    auto* limited = dynamic_cast<LimitedLengthRun*>(run.currentModifier.get());
    ASSERT_NE(limited, nullptr);
    EXPECT_FLOAT_EQ(limited->distance, 1000.0f);
    // typeid asks for exactly the base type; a dynamic_cast to Modifier would accept a limited run
    // as well.
    EXPECT_EQ(typeid(*loadout().currentModifier()), typeid(Modifier)) << "the next run starts from the base";
    EXPECT_EQ(loadout().modeIndex(), 0);
    // Using up the last one has to remove the entry itself, since a kind left in the map with 0
    // would still be counted here.
    EXPECT_FALSE(record().consumables.count(Kind::COIN_MAG)) << "the magnet went into the run";
    EXPECT_EQ(store().GetInt("consumables"), 0) << "and the record was saved";
    CharacterInputController* controller = run.trackManager->characterController.Get();
    ASSERT_NE(controller->inventory.Get(), nullptr);
    EXPECT_EQ(controller->inventory->GetConsumableType(), Kind::COIN_MAG);
    // The run begins with the magnet carried but its object inactive.
    EXPECT_FALSE(controller->inventory->Owner().IsActiveSelf());
}

TEST_F(LoadoutStateTest, EachKindOfRunSaysWhatItIsAndWhatItGivesUp) {
    struct Case {
        const char* name;
        bool rules;
        // std::type_info cannot be copied, so the case holds a reference; the object that typeid
        // refers to lasts until the program ends.
        const std::type_info& modifier;
    };
    // Entry starts at the normal run, so four steps forward visit the three special runs and come
    // back to it. The single step backward at the end therefore starts from the first and lands on
    // the last.
    const Case cases[] = {
        {"1,000 m", true, typeid(LimitedLengthRun)},
        {"This week's track", true, typeid(SeededRun)},
        {"One life", true, typeid(SingleLifeRun)},
        {"Normal run", false, typeid(Modifier)},  // around to the first
    };
    Enter();
    EXPECT_EQ(TextAt("Loadout/Mode/modeNameDisplay"), "Normal run");
    EXPECT_FALSE(Shown("Loadout/Mode/modeRulesDisplay"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadout().ChangeMode(1);
        EXPECT_EQ(TextAt("Loadout/Mode/modeNameDisplay"), c.name);
        EXPECT_FALSE(TextAt("Loadout/Mode/modeDescriptionDisplay").empty());
        EXPECT_EQ(Shown("Loadout/Mode/modeRulesDisplay"), c.rules);
        if (c.rules) {
            std::string rules = TextAt("Loadout/Mode/modeRulesDisplay");
            // Only these phrases are looked for, so the rules can be reworded around them.
            for (const char* word : {"second chance", "coins", "highscore"}) EXPECT_NE(rules.find(word), std::string::npos) << word;
        }
        EXPECT_EQ(typeid(*loadout().currentModifier()), c.modifier);
    }
    loadout().ChangeMode(-1);
    EXPECT_EQ(TextAt("Loadout/Mode/modeNameDisplay"), "One life") << "below the first: the last";
}

TEST_F(LoadoutStateTest, TheRunControlTakesInputOnceBothCataloguesAreLoaded) {
    // Before the first visit the control is as the scene made it: waiting.
    Button* run = Find("Loadout/runButton")->GetComponent<Button>();
    // Read before Enter, because the control is expected to be ready once that helper has run its
    // frames.
    EXPECT_FALSE(run->IsInteractableSelf());
    EXPECT_EQ(TextAt("Loadout/runButton/Label"), "Loading...");
    Enter();
    EXPECT_TRUE(run->IsInteractableSelf());
    EXPECT_EQ(TextAt("Loadout/runButton/Label"), "Run!");
}

// The loadout alone, its catalogues loaded only when the test says so.
class LoadoutCataloguesTest : public testing_support::GameTest {
protected:
    // Sets up the player record, a run button in its waiting look, and a music player holding one
    // character and one theme. Neither catalogue load is started here; the test does that through
    // the music player.
    LoadoutCataloguesTest() {
        engine().AddSystem(std::make_unique<PhysicsWorld>());
        PlayerData::Create();
        SceneObject& states = engine().CreateObject("States");
        loadout = states.AddComponent<LoadoutState>();
        run = ui::MakeButton(states, "runButton", "Loading...", {300.0f, 90.0f});
        run->SetInteractable(false);
        loadout->runButton = run;

        SceneObject& cat = engine().TemplateLibrary().CreateObject("Tiny Cat");
        cat.AddComponent<Character>().characterName = "Tiny Cat";
        auto day = std::make_shared<ThemeData>();
        day->themeName = "Day Mode";
        music = engine().CreateObject("Music").AddComponent<MusicPlayer>();
        music->_character.emplace_back(cat.GetComponent<Character>());
        music->_themeData.push_back(day);
    }
    std::string Caption() { return run->Owner().FindChild("Label")->GetComponent<Text>()->GetText(); }

    Ref<LoadoutState> loadout;
    Ref<Button> run;
    Ref<MusicPlayer> music;
};

TEST_F(LoadoutCataloguesTest, TheRunControlWaitsForBothCatalogues) {
    // Several ticks by hand show that passing time alone does not free the button.
    for (int i = 0; i < 5; ++i) loadout->Tick();
    EXPECT_FALSE(run->IsInteractableSelf());
    EXPECT_EQ(Caption(), "Loading...");
    music->StartRoutine(ThemeDatabase::LoadDatabase());
    Frames(2);
    ASSERT_TRUE(ThemeDatabase::loaded());
    // The check below is about the state in between, with the themes loaded and the characters
    // not, so both halves are made sure of first.
    ASSERT_FALSE(CharacterDatabase::loaded());
    loadout->Tick();
    EXPECT_FALSE(run->IsInteractableSelf()) << "the themes alone are not enough";
    music->StartRoutine(CharacterDatabase::LoadDatabase());
    Frames(2);
    ASSERT_TRUE(CharacterDatabase::loaded());
    // Ticked once more after the load, so that the state has looked at both catalogues before the
    // button is read.
    loadout->Tick();
    EXPECT_TRUE(run->IsInteractableSelf());
    EXPECT_EQ(Caption(), "Run!");
}

} // namespace
