/*
 * Checks how the theme and character databases are filled from the lists on MusicPlayer, and that
 * a selected accessory is the only one shown. The fixture lists two themes and two characters but
 * loads nothing. Each database test calls LoadCharacterAndThemeData itself and runs a frame before
 * expecting results, because loading finishes only with a physics step.
 */
#include "character/Character.h"
#include "character/CharacterAccessories.h"
#include "character/PlayerData.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/GameTest.h"
#include "track/CharacterDatabase.h"
#include "track/MusicPlayer.h"
#include "track/ThemeData.h"
#include "track/ThemeDatabase.h"

using namespace platform;

namespace {

class CatalogueTest : public testing_support::GameTest {
protected:
    CatalogueTest() {
        SceneObject& object = engine().CreateObject("MusicPlayer");
        music = &object.AddComponent<MusicPlayer>();
        for (const char* name : {"Day Mode", "Night Mode"}) {
            auto theme = std::make_shared<ThemeData>();
            theme->themeName = name;
            music->_themeData.push_back(theme);
        }
        for (const char* name : {"Tiny Cat", "Rubbish Raccoon"}) {
            // Characters are made in the template library, apart from the engine's ordinary
            // objects, and listed by reference.
            SceneObject& character = engine().TemplateLibrary().CreateObject(name);
            Character& component = character.AddComponent<Character>();
            component.characterName = name;
            music->_character.emplace_back(component);
        }
    }

    MusicPlayer* music = nullptr;
};

TEST_F(CatalogueTest, NothingIsFoundBeforeTheFirstPhysicsStepAfterLoading) {
    music->LoadCharacterAndThemeData();
    EXPECT_FALSE(ThemeDatabase::loaded());
    EXPECT_FALSE(CharacterDatabase::loaded());
    EXPECT_EQ(ThemeDatabase::GetThemeData("Day Mode"), nullptr);
    EXPECT_EQ(CharacterDatabase::GetCharacter("Tiny Cat"), nullptr);
    // At time scale 0 frames pass without a physics step, so three of them leave the databases
    // unloaded. Back at scale 1, a single frame is enough.
    engine().SetTimeScale(0.0f);
    Frames(3);
    EXPECT_FALSE(ThemeDatabase::loaded());
    engine().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_TRUE(ThemeDatabase::loaded());
    EXPECT_TRUE(CharacterDatabase::loaded());
}

TEST_F(CatalogueTest, EveryListedNameIsFoundExactlyAndNothingElse) {
    music->LoadCharacterAndThemeData();
    Frames(1);
    for (const auto& theme : music->_themeData) EXPECT_EQ(ThemeDatabase::GetThemeData(theme->themeName), theme.get());
    for (const auto& character : music->_character) {
        EXPECT_EQ(CharacterDatabase::GetCharacter(character->characterName), character.Get());
    }
    // Near misses: another case, a trailing space, an empty name and one that was never listed.
    for (const char* other : {"day mode", "Day Mode ", "", "Trash Cat"}) {
        EXPECT_EQ(ThemeDatabase::GetThemeData(other), nullptr) << other;
        EXPECT_EQ(CharacterDatabase::GetCharacter(other), nullptr) << other;
    }
    ASSERT_NE(ThemeDatabase::dictionnary(), nullptr);
    // Index 1 is the second theme listed, so the dictionary keeps the order of the list.
    EXPECT_EQ((*ThemeDatabase::dictionnary())[1]->themeName, "Night Mode");
}

TEST_F(CatalogueTest, DuplicatesAreLeftOutAndLoadingAgainChangesNothing) {
    auto impostor = std::make_shared<ThemeData>();
    impostor->themeName = "Day Mode";
    // Added at the end, behind the real "Day Mode". The first entry keeps the name, so three
    // listed themes give a dictionary of two.
    music->_themeData.push_back(impostor);
    music->LoadCharacterAndThemeData();
    Frames(1);
    EXPECT_TRUE(ThemeDatabase::loaded());
    ThemeData* day = ThemeDatabase::GetThemeData("Day Mode");
    EXPECT_EQ(day, music->_themeData[0].get());
    EXPECT_EQ(ThemeDatabase::dictionnary()->size(), 2u);
    EXPECT_TRUE(log().Contains("Two themes are named \"Day Mode\"", LogLevel::Error));

    // Built once a session: a list changed afterwards is not read again.
    music->_themeData.erase(music->_themeData.begin());
    // The list now holds "Night Mode" and the impostor. A rebuild would find the impostor under
    // "Day Mode", so getting the earlier pointer shows that the dictionary was left as it was.
    music->LoadCharacterAndThemeData();
    Frames(1);
    EXPECT_EQ(ThemeDatabase::GetThemeData("Day Mode"), day);
    EXPECT_EQ(ThemeDatabase::dictionnary()->size(), 2u);
}

TEST_F(CatalogueTest, ASelectedAccessoryIsTheOnlyOneShown) {
    SceneObject& cat = engine().CreateObject("Cat");
    Character& character = cat.AddComponent<Character>();
    for (const char* name : {"Party Hat", "Smart", "Safety"}) {
        character.accessories.emplace_back(engine().CreateObject(name, cat).AddComponent<CharacterAccessories>());
    }
    // The player record has to exist before the loop writes to it through instance().
    PlayerData::Create();
    struct Case {
        int used;
        std::vector<bool> shown;
    };
    // Both -1 and 5 lie outside the three accessories and hide them all. Going from 1 to 0 on the
    // same character also shows that the accessory worn before is hidden again.
    const Case cases[] = {{-1, {false, false, false}}, {1, {false, true, false}}, {0, {true, false, false}},
                          {5, {false, false, false}}};
    for (const Case& c : cases) {
        // The record and the argument are given the same index, so they agree on the selection.
        PlayerData::instance()->usedAccessory = c.used;
        character.SetupAccesory(c.used);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(character.accessories[i]->Owner().IsActiveSelf(), c.shown[i]) << "used " << c.used << ", " << i;
        }
    }
}

} // namespace
