/*
 * Opens the shop scene on top of the dashboard or the game over and works it through its row
 * buttons, page switches and keys. The fixture builds a small catalogue of power-ups, characters,
 * accessories and themes before the game starts; OpenShop() then saves the balances and waits for
 * the scene to load. Tests move with Page(), look rows up with Row() and purchase with Buy(), then
 * compare the rows with the saved record. Rows are looked up again after each step, since a page
 * builds its rows anew when it is opened.
 */
#include "character/Character.h"
#include "character/CharacterAccessories.h"
#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "content/shop/ShopContent.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/GameOverState.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "services/GS.h"
#include "shop/ShopItemListItem.h"
#include "shop/ShopList.h"
#include "shop/ShopUI.h"
#include "shop/StoreUI.h"
#include "support/StoreTest.h"
#include "track/MusicPlayer.h"
#include "track/ThemeData.h"

#include <fmt/core.h>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// A power-up of the test's own with the prices it is given.
class Good final : public Consumable {
    PLATFORM_COMPONENT(Good)
public:
    Good(ConsumableType kind, std::string name, int32_t price, int32_t premium)
        : kind(kind), name(std::move(name)), price(price), premium(premium) {}
    ConsumableType GetConsumableType() override { return kind; }
    std::string GetConsumableName() override { return name; }
    int32_t GetPrice() override { return price; }
    int32_t GetPremiumCost() override { return premium; }

    ConsumableType kind;
    std::string name;
    int32_t price;
    int32_t premium;
};

struct Accessory {
    const char* name;
    int32_t cost;
    int32_t premium;
};
// Plain data from which the fixture builds a character object, with one child object for each
// accessory. A cost is in coins, a premium in the second currency, and a good may ask for both.
struct CharacterPlan {
    const char* name;
    int32_t cost;
    int32_t premium;
    std::vector<Accessory> accessories;
};

// The shop of the game's content over catalogues of the test's own: free and priced goods in both
// currencies, characters named for the "x2"/"x3" labels, and two characters with a "Hat" each.
class ShopUITest : public testing_support::StoreTest {
protected:
    ShopUITest() {
        engine().AddSystem(std::make_unique<InputSystem>());
        engine().AddSystem(std::make_unique<UISystem>());
        SceneObject& catalogueObject = catalogue->Owner();
        // The order here is the order of the rows on the Items page, which the key test relies on
        // when it counts its way down to "Free Boost" and "Life".
        for (Good* good : {&catalogueObject.AddComponent<Good>(ConsumableType::COIN_MAG, "Magnet", 750, 0),
                           &catalogueObject.AddComponent<Good>(ConsumableType::SCORE_MULTIPLAYER, "Free Boost", 0, 0),
                           &catalogueObject.AddComponent<Good>(ConsumableType::EXTRALIFE, "Life", 2000, 5)}) {
            catalogue->consumbales.emplace_back(*good);
        }
        content::RegisterShop(engine(), catalogue);
        MusicPlayer& music = engine().CreateObject("Music").AddComponent<MusicPlayer>();
        // "Tiny Cat" is owned from the start and the others are not. Two characters have a "Hat"
        // at the same price, so only the character's name can tell the two apart.
        const CharacterPlan characters[] = {
            {"Tiny Cat", 0, 0, {{"Hat", 100, 0}, {"Scarf", 300, 1}}},
            {"Green Lizard", 500, 0, {{"Hat", 100, 0}}},
            {"Pink Flamingo", 0, 5, {}},
            {"Green Pink Parrot", 300, 2, {}},
        };
        for (const CharacterPlan& plan : characters) {
            SceneObject& object = engine().TemplateLibrary().CreateObject(plan.name);
            Character& character = object.AddComponent<Character>();
            character.characterName = plan.name;
            character.cost = plan.cost;
            character.premiumCost = plan.premium;
            for (const Accessory& worn : plan.accessories) {
                // The accessory's object is a child of its character's object, and the character
                // also lists the component.
                auto& accessory = engine().CreateObject(worn.name, object).AddComponent<CharacterAccessories>();
                accessory.accessoryName = worn.name;
                accessory.cost = worn.cost;
                accessory.premiumCost = worn.premium;
                character.accessories.emplace_back(accessory);
            }
            music._character.emplace_back(character);
        }
        // "Day Mode" and "Free Theme" both cost nothing, but only the first is owned from the
        // start, so the tests can tell a free good from an owned one.
        for (auto [name, cost, premium] : {std::tuple{"Day Mode", 0, 0}, {"Night Mode", 1000, 2}, {"Free Theme", 0, 0}}) {
            auto theme = std::make_shared<ThemeData>();
            theme->themeName = name;
            theme->cost = cost;
            theme->premiumCost = premium;
            music._themeData.push_back(theme);
        }
        Start();
        // Comes after the loops above, because it loads the characters and themes they put into
        // the music player.
        music.LoadCharacterAndThemeData();
        Frames(2);
    }

    // Sets the balances as the saved game holds them, then opens the shop from the top state.
    void OpenShop(int64_t coins, int64_t premium) {
        PlayerData::instance()->coins = coins;
        PlayerData::instance()->premium = premium;
        // Saved before the shop opens, so the stored balances agree with the record in memory when
        // the first purchase is made.
        PlayerData::instance()->Save();
        manager().CustomeLoadScene("shop", LoadMode::Additive);
        // At 30 frames per second, 31 frames last about 1.03 s, just past the longest delay.
        Frames(31);  // the load comes 0.5 to 1.0 s after the request
        // A fatal assertion returns from the function it stands in, so helpers that use one have
        // to return void.
        ASSERT_TRUE(shop()) << "the shop did not open";
    }
    // Looked up on every call and null once the shop is gone, so the closing tests can use it as
    // their check.
    ShopUI* shop() {
        SceneObject* object = engine().Find("Shop");
        return object ? object->GetComponent<ShopUI>() : nullptr;
    }
    void Page(const char* word) {
        shop()->OnItemSwitchBtn(word);
        Frames(1);  // the rows of the page left are gone
    }
    ShopItemListItem& Row(const std::string& page, const std::string& name) {
        SceneObject* object = engine().Find("Shop/Pages/" + page + "/Rows/" + name);
        // A missing row ends the test with its page and name in the message instead of a null
        // dereference.
        if (!object) throw std::runtime_error("no row " + page + "/" + name);
        return *object->GetComponent<ShopItemListItem>();
    }
    Strings Rows(const std::string& page) {
        Strings names;
        SceneObject& rows = *engine().Find("Shop/Pages/" + page + "/Rows");
        for (size_t i = 0; i < rows.ChildCount(); ++i) {
            // A destroyed row can remain among the children until its removal, so rows on their
            // way out are left out of the list.
            if (!rows.Child(i).IsDestroyPending()) names.push_back(rows.Child(i).Name());
        }
        return names;
    }
    void Buy(const std::string& page, const std::string& name) {
        std::string reason;
        // Press() tells whether the button took the press; on a refusal its reason goes into the
        // failure message.
        ASSERT_TRUE(Row(page, name).buyButton->Press(&reason)) << name << ": " << reason;
        Frames(1);
    }
    static bool White(const Ref<Text>& text) { return text->Color() == glm::vec4(1.0f); }
    // Owned takes four signs together: the button is disabled, its label reads "Owned", its image
    // has the row's disabled colour, and the object two levels above the premium text is hidden. A
    // good that is merely too expensive has a disabled button too, so that sign alone would not
    // do.
    static bool Owned(ShopItemListItem& row) {
        return !row.buyButton->IsInteractableSelf() && row.buyButton->Owner().Child(0).GetComponent<Text>()->GetText() == "Owned" &&
               row.buyButton->Owner().GetComponent<Image>()->Color() == row.disableClr &&
               !row.premiumText->Owner().Parent()->Parent()->IsActiveSelf();
    }
};

TEST_F(ShopUITest, WithNothingToSpendEveryPricedGoodIsDisabledInWhiteAndFreeGoodsStayBuyable) {
    OpenShop(0, 0);
    struct Case {
        const char* page;
        const char* row;
        int32_t cost;
        int32_t premium;
        bool owned;
    };
    // Grouped in the order of the pages, because the loop below only ever steps forward with
    // "next" until the page of the case is open.
    const Case cases[] = {
        {"Items", "Magnet", 750, 0, false},          {"Items", "Free Boost", 0, 0, false},
        {"Items", "Life", 2000, 5, false},           {"Characters", "Tiny Cat", 0, 0, true},
        {"Characters", "Green Lizard", 500, 0, false}, {"Characters", "Pink Flamingo", 0, 5, false},
        {"Themes", "Day Mode", 0, 0, true},          {"Themes", "Night Mode", 1000, 2, false},
        {"Themes", "Free Theme", 0, 0, false},       {"Accessories", "Tiny Cat:Hat", 100, 0, false},
        {"Accessories", "Tiny Cat:Scarf", 300, 1, false},
    };
    const char* shown = "Items";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        while (std::string(shown) != c.page) {
            Page("next");
            shown = shop()->m_OpenList->Owner().Name().c_str();
        }
        ShopItemListItem& row = Row(c.page, c.row);
        // With both balances at zero only a free good that is not yet owned can be bought: "Free
        // Boost" and "Free Theme" pass, while "Tiny Cat" and "Day Mode" are free but owned.
        EXPECT_EQ(row.buyButton->IsInteractableSelf(), c.cost == 0 && c.premium == 0 && !c.owned);
        EXPECT_EQ(row.pricetext->GetText(), std::to_string(c.cost));
        // A price above zero is white even though the player cannot pay it, and a price of zero is
        // not. For "Magnet" the 750 coins are white, while its premium of 0 is not white and its
        // parent object is hidden.
        EXPECT_EQ(White(row.pricetext), c.cost > 0);
        EXPECT_EQ(row.premiumText->Owner().Parent()->IsActiveSelf(), c.premium >= 1);
        EXPECT_EQ(White(row.premiumText), c.premium > 0);
        EXPECT_EQ(Owned(row), c.owned);
    }
}

TEST_F(ShopUITest, BuyingAPowerUpCountsItSavesAndDisablesWhatItLeftUnaffordable) {
    OpenShop(2500, 5);
    EXPECT_EQ(Row("Items", "Magnet").countText->GetText(), "0");
    EXPECT_TRUE(Row("Items", "Magnet").countText->Owner().IsActiveSelf());
    EXPECT_TRUE(Row("Items", "Life").buyButton->IsInteractableSelf());
    Buy("Items", "Magnet");
    EXPECT_EQ(Row("Items", "Magnet").countText->GetText(), "1");
    // 2500 - 750 = 1750, which is less than the 2000 coins of "Life" but still enough for another
    // "Magnet".
    EXPECT_EQ(SavedCoins(), 1750);
    EXPECT_EQ(store().GetInt("consumables"), 1);
    // 1750 coins no longer buy the life; the magnet's row is the same row, refreshed.
    EXPECT_FALSE(Row("Items", "Life").buyButton->IsInteractableSelf());
    EXPECT_TRUE(White(Row("Items", "Life").pricetext));
    EXPECT_TRUE(Row("Items", "Magnet").buyButton->IsInteractableSelf());
    Buy("Items", "Magnet");
    Buy("Items", "Free Boost");
    EXPECT_EQ(Row("Items", "Magnet").countText->GetText(), "2");
    EXPECT_EQ(Row("Items", "Free Boost").countText->GetText(), "1");
    // Two magnets took 1500 of the 2500 coins and the free boost took nothing; the premium is
    // untouched because "Life" was never bought.
    EXPECT_EQ(SavedCoins(), 1000);
    EXPECT_EQ(SavedPremium(), 5);
}

TEST_F(ShopUITest, ABoughtCharacterOrThemeIsOwnedWhenItsPageIsRebuilt) {
    OpenShop(10000, 10);
    // The shop opens on Items, so one step leads to Characters and the next one to Themes.
    Page("next");
    Buy("Characters", "Green Lizard");
    EXPECT_TRUE(Owned(Row("Characters", "Green Lizard")));
    EXPECT_FALSE(Owned(Row("Characters", "Pink Flamingo")));
    Page("next");
    Buy("Themes", "Night Mode");
    EXPECT_TRUE(Owned(Row("Themes", "Night Mode")));
    // Each theme is listed once and in catalogue order, so the purchase left no second set of rows
    // behind.
    EXPECT_EQ(Rows("Themes"), (Strings{"Day Mode", "Night Mode", "Free Theme"}));
    EXPECT_EQ(SavedCoins(), 10000 - 500 - 1000);
    // Only "Night Mode" asks for premium: 10 - 2 = 8.
    EXPECT_EQ(SavedPremium(), 8);
    // The saved names are joined by commas in the order they were gained, beginning with the one
    // owned from the start.
    EXPECT_EQ(store().GetString("characters"), "Tiny Cat,Green Lizard");
    EXPECT_EQ(store().GetString("themes"), "Day Mode,Night Mode");
    // Back on the page: rebuilt from the record, still owned.
    Page("prev");
    EXPECT_TRUE(Owned(Row("Characters", "Green Lizard")));
}

TEST_F(ShopUITest, AccessoriesAreOwnedPerCharacterUnderItsHeader) {
    OpenShop(1000, 0);
    // One step back from the first page wraps round to the last, Accessories.
    Page("prev");
    // A character's header row comes before its accessories, whose rows are named
    // "character:accessory". The two characters without accessories get no header.
    EXPECT_EQ(Rows("Accessories"), (Strings{"Tiny Cat", "Tiny Cat:Hat", "Tiny Cat:Scarf", "Green Lizard", "Green Lizard:Hat"}));
    EXPECT_EQ(Row("Accessories", "Tiny Cat").nameText->GetText(), "Tiny Cat");
    EXPECT_EQ(Row("Accessories", "Green Lizard:Hat").nameText->GetText(), "Hat");
    Buy("Accessories", "Tiny Cat:Hat");
    EXPECT_TRUE(Owned(Row("Accessories", "Tiny Cat:Hat")));
    // The other "Hat" must stay for sale: ownership goes by the full "character:accessory" name,
    // not by the name the row displays.
    EXPECT_FALSE(Owned(Row("Accessories", "Green Lizard:Hat")));
    Buy("Accessories", "Green Lizard:Hat");
    EXPECT_TRUE(Owned(Row("Accessories", "Green Lizard:Hat")));
    // The save's list of none reads back as one empty name, which the purchases follow.
    EXPECT_EQ(store().GetString("characterAccessories"), ",Tiny Cat:Hat,Green Lizard:Hat");
    EXPECT_EQ(SavedCoins(), 800);
}

TEST_F(ShopUITest, GreenAndPinkCharactersCarryTheirLabels) {
    OpenShop(0, 0);
    Page("next");
    // "Green" in the name gives "x2" and "Pink" gives "x3". "Green Pink Parrot" has both words and
    // gets "x2", so green goes first; a name with neither shows "0".
    const std::pair<const char*, const char*> cases[] = {
        {"Tiny Cat", "0"}, {"Green Lizard", "x2"}, {"Pink Flamingo", "x3"}, {"Green Pink Parrot", "x2"}};
    for (const auto& [name, label] : cases) EXPECT_EQ(Row("Characters", name).countText->GetText(), label) << name;
}

TEST_F(ShopUITest, ThePagesCycleBothWaysWithTitlesInTheOrderOpenListsUses) {
    OpenShop(0, 0);
    struct Case {
        const char* word;
        int page;
        const char* title;
        const char* shown;
    };
    // Page numbers run from 0 to 3 and wrap at both ends: "prev" from 0 gives 3, and "next" from 3
    // gives 0. A word that is neither, such as "upwards", leaves the page as it is.
    const Case cases[] = {
        {"prev", 3, "Accessories", "Accessories"}, {"next", 0, "Power-ups", "Items"}, {"next", 1, "Characters", "Characters"},
        {"next", 2, "Themes", "Themes"},           {"next", 3, "Accessories", "Accessories"},
        {"next", 0, "Power-ups", "Items"},         {"upwards", 0, "Power-ups", "Items"},
    };
    for (const Case& c : cases) {
        Page(c.word);
        EXPECT_EQ(shop()->currentPage, c.page) << c.word;
        EXPECT_EQ(shop()->cuurrentTitle->GetText(), c.title);
        for (const char* page : {"Items", "Characters", "Themes", "Accessories"}) {
            EXPECT_EQ(engine().Find(std::string("Shop/Pages/") + page)->IsActiveSelf(), std::string(page) == c.shown) << page;
        }
    }
    // An index with no page hides the list that was open and shows no other, while m_OpenList
    // still points at the old one.
    shop()->OpenLists(9);
    EXPECT_FALSE(engine().Find("Shop/Pages/Items")->IsActiveSelf());
    EXPECT_EQ(shop()->m_OpenList->Owner().Name(), "Items");
}

TEST_F(ShopUITest, ClosingRefreshesTheDashboardOnlyFromTheDashboardAndAlwaysCountsTheInterstitial) {
    struct Case {
        const char* top;
        bool refreshed;
    };
    const Case cases[] = {{"DashboardState", true}, {"GameOver", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        if (std::string(c.top) == "GameOver") manager().SwitchState("GameOver");
        // The text "before" survives only if closing the shop does not refresh the dashboard,
        // which is what the game over case expects.
        coinCounter->SetText("before");
        // Read afresh for each case, since the counter carries over from the first case to the
        // second.
        int32_t counted = services->Counter;
        OpenShop(4321, 7);
        EXPECT_TRUE(OverlayShown());
        std::string reason;
        ASSERT_TRUE(engine().Find("Shop/Header/Close")->GetComponent<Button>()->Press(&reason)) << reason;
        Frames(1);
        EXPECT_FALSE(shop());
        // Closing must unload the additive shop scene, not just hide it.
        EXPECT_EQ(engine().LoadedSceneNames(), Strings{"Dashboard"});
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(coinCounter->GetText(), c.refreshed ? "4321" : "before");
        EXPECT_EQ(services->Counter, counted + 1);
        EXPECT_EQ(manager().topState()->GetName(), c.top);
    }
    // The game over under the shop was left as it was: nothing recorded, no highscore.
    EXPECT_TRUE(PlayerData::instance()->highscores.empty());
    EXPECT_EQ(store().GetInt("highscores"), 0);
}

TEST_F(ShopUITest, EscapeClosesTheShopAloneAndTheKeysChooseAndBuy) {
    dashboard().GoToStore(0);  // the store popup under the shop takes Escape too, but only when on top
    OpenShop(5000, 0);
    InputSystem& input = *engine().FindSystem<InputSystem>();
    // Each key gets a frame of its own, so its effect is in place before the next key arrives.
    auto key = [&](Key pressed) {
        input.KeyDown(pressed);
        Frames(1);
    };
    // Keyboard and gamepad keys take turns, so both sets are shown to drive the same actions.
    key(Key::Right);
    EXPECT_EQ(shop()->currentPage, 1);
    key(Key::PadLeft);
    EXPECT_EQ(shop()->currentPage, 0);
    // Nothing is selected when the page opens: the first Down lands on "Magnet", the second on
    // "Free Boost".
    key(Key::Down);
    key(Key::Down);
    key(Key::Enter);  // the second row: the free boost
    EXPECT_EQ(Row("Items", "Free Boost").countText->GetText(), "1");
    // Moves on to "Life", whose 2000 coins are covered by the 5000 but whose 5 premium are not.
    key(Key::PadDown);
    key(Key::PadA);  // no premium for the life: nothing happens
    EXPECT_EQ(Row("Items", "Life").countText->GetText(), "0");
    key(Key::Escape);
    EXPECT_FALSE(shop());
    // One Escape closes just the shop on top; the store popup beneath it needs a key press of its
    // own.
    EXPECT_TRUE(storeUI().IsShown());
    Frames(1);  // the store shows again before the next key goes to it
    key(Key::PadB);
    EXPECT_FALSE(storeUI().IsShown());
}

} // namespace
