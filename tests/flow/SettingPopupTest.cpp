/*
 * Works the settings popup through its own buttons and sliders and checks three places that must
 * agree: the audio mixer, the player record and the settings store. A slider moves the mixer at
 * once, while the store follows when the popup closes. Deleting the saved game resets the record
 * and mixer but spares the purchases still owed, which a restart then credits.
 */
#include "character/PlayerData.h"
#include "flow/DashboardState.h"
#include "flow/LoadoutState.h"
#include "flow/SettingPopup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "services/GS.h"
#include "services/LeaderboardManager.h"
#include "shop/InAppPurchase.h"
#include "shop/OwedPurchases.h"
#include "support/MenuTest.h"
#include "track/MusicPlayer.h"

#include <cmath>
#include <string>

namespace {

using namespace platform;

constexpr const char* k_Panel = "Popups/settingsPopup/Panel";
constexpr const char* k_Confirm = "Popups/dataDeleteConfirmation/Panel";

class SettingPopupTest : public testing_support::MenuTest {
protected:
    SettingPopupTest() { DismissAlert(); }

    SettingPopup& settings() { return *Find("Dashboard")->GetComponent<SettingPopup>(); }
    AudioMixer& mixer() { return *MusicPlayer::instance()->mixer; }
    // The level starts at 1, which is above the 0 dB of a full slider, so a parameter the mixer
    // lacks is not mistaken for a real reading.
    float Level(const char* parameter) {
        float level = 1.0f;
        EXPECT_TRUE(mixer().GetFloat(parameter, level)) << parameter;
        return level;
    }
    Slider& SliderAt(const std::string& name) {
        // Each slider sits in a row named after it, so "musicSlider" is found under "musicSlider
        // Row/musicSlider".
        return *Find(std::string(k_Panel) + "/" + name + " Row/" + name)->GetComponent<Slider>();
    }
};

TEST_F(SettingPopupTest, ASliderSetsItsLevelInDecibelsAtOnceAndTheRecordKeepsItWhenTheSettingsClose) {
    struct Case {
        const char* slider;
        const char* parameter;
        const char* saved;
        float value;
        float decibels;
    };
    // Decibels run in a straight line from -80 at an empty slider to 0 at a full one: 0.25 gives
    // -80 + 0.25 * 80 = -60. The cases share one game, so the last one brings the master level
    // back up from the -40 the first one left.
    const Case cases[] = {
        {"masterSlider", SettingPopup::k_MasterVolumeFloatName, "masterVolume", 0.5f, -40.0f},
        {"musicSlider", SettingPopup::k_MusicVolumeFloatName, "musicVolume", 0.25f, -60.0f},
        {"masterSFXSlider", SettingPopup::k_MasterSFXVolumeFloatName, "masterSFXVolume", 0.0f, -80.0f},
        {"masterSlider", SettingPopup::k_MasterVolumeFloatName, "masterVolume", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " at " + std::to_string(c.value));
        Press("Dashboard/settingsButton");
        // The saved value is read after the popup opens but before the slider moves, so the same
        // reading afterwards proves that moving it wrote nothing.
        float before = store().GetFloat(c.saved, 1.0f);
        SliderAt(c.slider).SetValue(c.value);
        EXPECT_FLOAT_EQ(Level(c.parameter), c.decibels);
        EXPECT_EQ(store().GetFloat(c.saved, 1.0f), before) << "not saved while the settings are open";
        Press(std::string(k_Panel) + "/closeButton");
        EXPECT_FLOAT_EQ(store().GetFloat(c.saved, 1.0f), c.decibels);
        // Negative zero compares equal to zero, so the check above can't tell them apart. The sign
        // bit must be set for the levels below 0 dB and clear for the full slider.
        EXPECT_EQ(std::signbit(store().GetFloat(c.saved, 1.0f)), c.value < 1.0f) << "a full slider is 0 dB, not -0";
    }
}

TEST_F(SettingPopupTest, OpeningShowsTheMixersLevelsAndHidesTheMenusCharacter) {
    // The mixer is changed directly, not through the popup, so the slider can only show 0.75 by
    // reading the mixer: (-20 + 80) / 80.
    mixer().SetFloat(SettingPopup::k_MusicVolumeFloatName, -20.0f);
    SceneObject& character = Find("characterObj")->Child(0);
    int32_t counted = GS::Inst->Counter;
    Press("Dashboard/settingsButton");
    EXPECT_FLOAT_EQ(SliderAt("musicSlider").Value(), 0.75f);
    EXPECT_FLOAT_EQ(SliderAt("masterSlider").Value(), 1.0f);
    EXPECT_FALSE(character.IsActiveSelf());
    Press(std::string(k_Panel) + "/closeButton");
    EXPECT_TRUE(character.IsActiveSelf());
    EXPECT_EQ(GS::Inst->Counter, counted + 1) << "closing asks for the counted interstitial";
}

TEST_F(SettingPopupTest, DeletingTheSavedGameForgetsEverythingButWhatTheStoreOwesAndStartsAfresh) {
    OwedPurchases::Protect(store());  // as the store does when it wakes
    // The owed list is JSON text in the store, with a token and a product for each purchase. This
    // entry has to survive the deletion and be paid out after the restart.
    store().SetString(OwedPurchases::k_OwedKey, R"([{"token":"t1","product":"vontelsrunnner_coin1"}])");
    store().SetInt(LeaderboardManager::k_SignInKey, 1);
    store().SetInt(DashboardState::k_MissingCountKey, 3);
    record().coins = 5;
    record().characters = {"Tiny Cat", "Rusty Fox"};
    record().usedCharacter = 1;
    record().InsertScore(900, "Ace");
    record().previousName = "Ace";
    record().masterVolume = -40.0f;
    // The mixer is lowered along with the record, so the 0 dB expected after the deletion proves
    // that the live sound was reset too, not just the saved value.
    mixer().SetFloat(SettingPopup::k_MasterVolumeFloatName, -40.0f);
    record().Save();

    Press("Dashboard/settingsButton");
    Press(std::string(k_Panel) + "/deleteDataButton");
    ASSERT_TRUE(Shown("Popups/dataDeleteConfirmation"));
    Press(std::string(k_Confirm) + "/denyButton");
    EXPECT_FALSE(Shown("Popups/dataDeleteConfirmation"));
    // Coins are stored as text, hence the comparison with "5". The value is there to read because
    // the record was saved before the popup opened.
    EXPECT_EQ(store().GetString("coins"), "5") << "kept: nothing deleted";

    Press(std::string(k_Panel) + "/deleteDataButton");
    Press(std::string(k_Confirm) + "/confirmButton");
    EXPECT_FALSE(Shown("Popups/dataDeleteConfirmation"));
    EXPECT_FALSE(store().HasKey(LeaderboardManager::k_SignInKey));
    EXPECT_FALSE(store().HasKey(DashboardState::k_MissingCountKey));
    EXPECT_TRUE(store().HasKey(OwedPurchases::k_OwedKey)) << "a purchase paid for outlives the deletion";
    EXPECT_EQ(store().GetString("coins"), "20000");
    EXPECT_EQ(store().GetString("characters"), "Tiny Cat");
    EXPECT_EQ(store().GetInt("usedCharacter"), 0);
    EXPECT_EQ(store().GetInt("highscores"), 0);
    EXPECT_EQ(store().GetString("previousName"), PlayerData::k_StartingName);
    EXPECT_FLOAT_EQ(store().GetFloat("masterVolume"), 0.0f);
    EXPECT_FLOAT_EQ(Level(SettingPopup::k_MasterVolumeFloatName), 0.0f);
    EXPECT_EQ(store().GetString("FIRST"), "YES");
    // The fresh save must already be flushed here, before another frame runs, so that quitting
    // straight after the deletion can't bring the old game back.
    EXPECT_FALSE(store().HasUnflushedChanges());
    Frames(3);
    EXPECT_EQ(TextAt("Loadout/charNameDisplay"), "Tiny Cat") << "the loadout was shown afresh";

    Restart();
    EXPECT_NE(engine().Find("States/DashboardState/Alert Popup"), nullptr) << "the next start asks to sign in again";
    // The purchase still owed is credited to the new save at this start, as after any crash.
    EXPECT_EQ(record().coins, 20000 + InAppPurchase::k_Packs[0].coins);
    // The credited purchase must also leave the owed list, or the next start would pay it out
    // again.
    EXPECT_TRUE(OwedPurchases(store()).owed().empty());
}

} // namespace
