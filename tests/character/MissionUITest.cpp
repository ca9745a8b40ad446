/*
 * Drives the mission popup inside the whole game: its three slots, the look of a row before and
 * after completion, the claim, and the control that adds a mission. The tests put missions of a
 * known progress into the player record, open the popup and read the slots it builds under its
 * place object. Slots replaced by a rebuild leave at the end of a frame, so a frame has to pass
 * before they are addressed by index. Claims and additions change the record and the settings
 * store together, and both are checked.
 */
#include "character/AdsForMission.h"
#include "character/MissionBase.h"
#include "character/MissionEntry.h"
#include "character/MissionUI.h"
#include "character/PlayerData.h"
#include "content/ui/UiStyle.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GS.h"
#include "support/MenuTest.h"

#include <string>
#include <vector>

namespace {

using namespace platform;
namespace palette = content::ui::palette;

constexpr const char* k_Popup = "Popups/missionPopup";
constexpr const char* k_Place = "Popups/missionPopup/Panel/missionPlace";

// The mission popup of the whole game, over the main menu.
class MissionUITest : public testing_support::MenuTest {
protected:
    MissionUITest() { DismissAlert(); }

    MissionUI& popup() { return *Find(k_Popup)->GetComponent<MissionUI>(); }
    // Missions of target `max`, reward `reward` and these progresses, in order.
    void Missions(const std::vector<float>& progress, float max = 20.0f, int32_t reward = 3) {
        // The record's own missions are replaced without a save, so the store still holds the
        // earlier list until the popup changes something.
        record().missions.clear();
        for (float done : progress) {
            auto mission = MissionBase::GetNewMissionFromType(MissionType::PICKUP);
            mission->max = max;
            mission->progress = done;
            mission->reward = reward;
            record().missions.push_back(std::move(mission));
        }
    }
    // Opens the popup and lets the old slots go.
    void Open() {
        popup().Open();
        Frames(1);
    }
    // "row" or "tile" per slot, in order.
    std::vector<std::string> Slots() {
        std::vector<std::string> kinds;
        SceneObject& place = *Find(k_Place);
        for (size_t i = 0; i < place.ChildCount(); ++i) {
            SceneObject& slot = place.Child(i);
            // A slot waiting for its destruction is still a child, and counting it would list the
            // old slots next to the new ones.
            if (slot.IsDestroyPending()) continue;
            kinds.push_back(slot.GetComponent<MissionEntry>() ? "row" : slot.GetComponent<AdsForMission>() ? "tile" : "?");
        }
        return kinds;
    }
    // Counts the raw children, unlike Slots, so it finds the right row only once the old slots are
    // gone, as after Open.
    MissionEntry& Row(size_t slot) { return *Find(k_Place)->Child(slot).GetComponent<MissionEntry>(); }
};

TEST_F(MissionUITest, ThreeSlotsShowTheFirstThreeMissionsAndTilesForTheRest) {
    using Kinds = std::vector<std::string>;
    struct Case {
        size_t missions;
        Kinds slots;
    };
    const Case cases[] = {
        {2, {"row", "row", "tile"}},
        {3, {"row", "row", "row"}},
        {4, {"row", "row", "row"}},  // the fourth still progresses in runs, unseen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.missions) + " missions");
        Missions(std::vector<float>(c.missions, 0.0f));
        Open();
        EXPECT_EQ(Slots(), c.slots);
    }
    Missions({0.0f, 0.0f});
    Open();
    SceneObject& tile = Find(k_Place)->Child(2);
    EXPECT_FALSE(tile.FindChild("adsButton")->IsActiveSelf()) << "the tile offers no video";
    EXPECT_FALSE(tile.FindChild("newMissionText")->IsActiveSelf());
}

TEST_F(MissionUITest, ARowShowsProgressUntilDoneThenTheClaim) {
    // One mission on either side of completion: 12.7 of 20 is still open and its text drops the
    // fraction, 20 of 20 is done.
    Missions({12.7f, 20.0f});
    Open();
    MissionEntry& open = Row(0);
    EXPECT_EQ(open.progressText->GetText(), "12 / 20");
    EXPECT_TRUE(open.progressText->Owner().IsActiveSelf());
    EXPECT_FALSE(open.claimButton->IsInteractableSelf());
    EXPECT_EQ(open.background->Color(), palette::Muted);
    EXPECT_EQ(open.progressText->Color(), palette::Muted);
    EXPECT_EQ(open.descText->Color(), palette::Gold);
    EXPECT_EQ(open.rewardText->GetText(), "3");
    EXPECT_EQ(open.descText->GetText(), record().missions[0]->GetMissionDesc());

    MissionEntry& done = Row(1);
    EXPECT_FALSE(done.progressText->Owner().IsActiveSelf());
    EXPECT_TRUE(done.claimButton->IsInteractable());
    EXPECT_EQ(done.background->Color(), palette::Gold);
    for (Text* text : {done.descText.Get(), done.rewardText.Get(), done.progressText.Get()}) EXPECT_EQ(text->Color(), glm::vec4(1.0f));
}

TEST_F(MissionUITest, ClaimingPaysRemovesAndTopsTheListUpToTwo) {
    struct Case {
        std::vector<float> progress;
        size_t left;  // missions after the claim
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {{20.0f, 0.0f}, 2, {"row", "row", "tile"}},            // one of two: a new one takes its place
        {{20.0f, 0.0f, 0.0f}, 2, {"row", "row", "tile"}},      // one of three: none added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress.size()) + " missions");
        Missions(c.progress, 20.0f, 4);
        // The address identifies the mission that was not claimed, so the test can tell that it
        // moved up to the front and was not replaced by a new one.
        MissionBase* second = record().missions[1].get();
        // Read again for each case, because the premium paid in the case before stays in the
        // record.
        int64_t premium = record().premium;
        Open();
        ASSERT_TRUE(Row(0).claimButton->Press());
        EXPECT_EQ(record().premium, premium + 4);
        EXPECT_EQ(store().GetString("premium"), std::to_string(premium + 4)) << "saved";
        ASSERT_EQ(record().missions.size(), c.left);
        EXPECT_EQ(record().missions[0].get(), second);
        Frames(1);
        EXPECT_EQ(Slots(), c.slots);
    }
    // A row's claim pressed again before the old rows go (in the same frame) pays nothing twice.
    Missions({20.0f, 20.0f}, 20.0f, 4);
    Open();
    // Both presses go to the same button, and no frame may pass between them, since the old row
    // goes with it.
    Button& claim = *Row(0).claimButton;
    int64_t premium = record().premium;
    EXPECT_TRUE(claim.Press());
    EXPECT_FALSE(claim.Press());
    EXPECT_EQ(record().premium, premium + 4);
}

TEST_F(MissionUITest, TheControlOutsideTheSlotsAddsAMissionAndTheCharacterHidesWhileOpen) {
    Missions({0.0f, 0.0f});
    Frames(2);
    SceneObject& character = Find("characterObj")->Child(0);
    // Without this the check that the character is hidden could pass for one that was never
    // visible.
    ASSERT_TRUE(character.IsActiveSelf());
    Press("Dashboard/Menu/missionsButton");
    Frames(1);
    EXPECT_TRUE(Shown(k_Popup));
    EXPECT_FALSE(character.IsActiveSelf());
    Press(std::string(k_Popup) + "/Panel/addMissionButton");
    // Adding by hand goes past the two missions that a claim tops the list up to.
    EXPECT_EQ(record().missions.size(), 3u);
    EXPECT_EQ(store().GetInt("missions"), 3) << "saved";
    Frames(1);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"row", "row", "row"}));

    // The counter is read just before closing, so whatever was counted earlier doesn't matter and
    // exactly one step has to come from the close button.
    int32_t counted = GS::Inst->Counter;
    Press(std::string(k_Popup) + "/Panel/closeButton");
    EXPECT_FALSE(Shown(k_Popup));
    EXPECT_TRUE(character.IsActiveSelf());
    EXPECT_EQ(GS::Inst->Counter, counted + 1) << "closing asks for the counted interstitial";
}

} // namespace
