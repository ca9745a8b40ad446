/*
 * Follows the power-ups from their table of kinds into the catalogue, the shop, the loadout and a
 * run. The fixture builds a catalogue of templates and loads it, and the tests then look entries
 * up by kind through the static GetConsumbale. Two tests compare the entries with expected values,
 * one written out by hand and one taken from the table, and a third lays copies in the character's
 * way. The last test leaves the fixture aside and gives a whole game world one extra kind.
 */
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "flow/GameManager.h"
#include "flow/LoadoutState.h"
#include "content/run/PowerupKinds.h"
#include "content/run/PowerupTemplates.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "shop/ShopItemListItem.h"
#include "support/GameWorld.h"
#include "support/RunTest.h"
#include "track/TrackManager.h"

#include <set>
#include <string>
#include <vector>

using namespace platform;
using testing_support::GameWorld;

namespace {

class PowerupContentTest : public testing_support::RunTest {
protected:
    PowerupContentTest() {
        // The catalogue lives in the template library: its entries are patterns, and a run gets
        // copies of them.
        SceneObject& object = engine().CreateObject("Catalogue", &engine().TemplateLibrary());
        catalogue = object.AddComponent<ConsumableDatabase>();
        content::BuildPowerups(engine(), *catalogue);
        // Comes last, once the build has given the catalogue its entries.
        catalogue->Load();
    }
    Ref<ConsumableDatabase> catalogue;
};

TEST_F(PowerupContentTest, TheFourKindsSellUnderTheirNamesAndPricesAndTheLastingOnesSoundAndSparkle) {
    struct Expected {
        ConsumableType type;
        const char* name;
        int price;
        int premium;
        bool lasting;  // a sound and sparkles while it runs
    };
    // Written out here instead of read from the kinds' table, so a name or price changed there by
    // accident fails this test.
    const Expected kinds[] = {
        {ConsumableType::COIN_MAG, "Magnet", 750, 0, true},
        {ConsumableType::SCORE_MULTIPLAYER, "x2", 750, 0, true},
        {ConsumableType::INVINCIBILITY, "Invincible", 1500, 5, true},
        {ConsumableType::EXTRALIFE, "Life", 2000, 5, false},
    };
    for (const Expected& kind : kinds) {
        Consumable* powerup = ConsumableDatabase::GetConsumbale(kind.type);
        // Stops the test on a missing kind, because the lines below dereference the pointer.
        ASSERT_NE(powerup, nullptr) << kind.name;
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(powerup->GetConsumableName(), kind.name);
        EXPECT_EQ(powerup->GetPrice(), kind.price);
        EXPECT_EQ(powerup->GetPremiumCost(), kind.premium);
        ASSERT_TRUE(powerup->activatedParticle);
        EXPECT_EQ(powerup->activatedParticle->Loops(), kind.lasting);
        // Compares two yes-or-no answers, so it also fails when the extra life, which does not
        // last, has a sound.
        EXPECT_EQ(powerup->activatedSound != nullptr, kind.lasting);
    }
}

// Every row of the kinds' table, a new one included, becomes one template of its own class.
TEST_F(PowerupContentTest, TheCatalogueHoldsEveryKindOnceAsAPickupWithItsShopPricesAndLooks) {
    const auto rows = content::PowerupKinds();
    // Equal sizes, together with the distinct types and the successful lookups below, mean that
    // rows and entries match one to one.
    ASSERT_EQ(catalogue->consumbales.size(), rows.size());
    // These two values of the enum are no power-ups, so a lookup must come back empty instead of
    // with some entry.
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::NONE), nullptr);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::MAX_COUNT), nullptr);
    std::set<ConsumableType> types;
    std::set<std::string> words;
    for (const content::PowerupKind& kind : rows) {
        SCOPED_TRACE(kind.name);
        // insert reports false in its second member when the value was there already, which is how
        // a duplicate row shows.
        EXPECT_TRUE(types.insert(kind.type).second) << "one row per kind";
        EXPECT_TRUE(words.insert(kind.word).second) << "the automation tells the kinds apart by their words";
        Consumable* powerup = ConsumableDatabase::GetConsumbale(kind.type);
        ASSERT_NE(powerup, nullptr);
        EXPECT_EQ(powerup->GetConsumableType(), kind.type) << "the row and its class name the same kind";
        EXPECT_EQ(powerup->GetConsumableName(), kind.name);
        EXPECT_EQ(powerup->GetPrice(), kind.price);
        EXPECT_EQ(powerup->GetPremiumCost(), kind.premiumCost);
        EXPECT_TRUE(powerup->canBeSpawned);
        EXPECT_GT(powerup->duration, 0.0f);
        // An exact comparison of floats works here as long as the row's number is stored
        // unchanged.
        EXPECT_EQ(powerup->duration, kind.duration);
        ASSERT_TRUE(powerup->icon);
        EXPECT_GT(powerup->icon->Width(), 0);
        EXPECT_EQ(powerup->Owner().Layer(), 10);
        const SphereCollider* trigger = powerup->Owner().GetComponent<SphereCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->IsTrigger());
        ASSERT_TRUE(powerup->activatedParticle);
        EXPECT_EQ(powerup->activatedParticle->Loops(), kind.sparklesLoop);
        EXPECT_EQ(powerup->activatedSound != nullptr, kind.sound.has_value());
        EXPECT_NE(powerup->Owner().FindChild("Model"), nullptr);
    }
}

TEST_F(PowerupContentTest, APickupInTheCharactersWayBecomesItsActivePowerUp) {
    BeginRun();
    Frames(5);
    // The character has to stay put, since each copy is laid at its present position.
    track->StopMove();
    for (const Ref<Consumable>& entry : catalogue->consumbales) {
        SCOPED_TRACE(entry->GetConsumableName());
        // Drops the power-up of the pass before. Otherwise the list would hold more than the
        // single entry expected below.
        controller->CleanConsumable();
        controller->currentLife(1);
        // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
        SceneObject& placed = engine().Copy(entry->Owner(), collider->GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Frames(1);
        ASSERT_EQ(controller->consumables().size(), 1u);
        Consumable& active = *controller->consumables().front();
        // The pickup itself becomes the active power-up, not a further copy: the same object is
        // switched off and hung under the controller.
        EXPECT_EQ(&active.Owner(), &placed);
        EXPECT_EQ(active.GetConsumableType(), entry->GetConsumableType());
        EXPECT_FALSE(placed.IsActiveSelf());
        EXPECT_EQ(placed.Parent(), &controller->Owner());
    }
    // Every pass sets the life back to 1, so this sees only what the last entry did. The extra
    // life therefore has to stand last in the catalogue.
    EXPECT_EQ(controller->currentLife(), 2) << "the extra life was taken at one life";
}

// A kind of the test's own, as a new one is added: its class and one row, and nothing else.
constexpr ConsumableType k_Shrink{9};

// Adds nothing but its kind, which must be the one in the first field of the row below. The rest
// comes from the base class and the row.
class Shrink final : public Consumable {
    PLATFORM_COMPONENT(Shrink)
public:
    ConsumableType GetConsumableType() override { return k_Shrink; }
};

// "SHRINK" is the kind's name in the status, "shrink" the word the run command takes, and "Shrink"
// the name a player reads. The price is 300 with 1 premium, and the 5 seconds fill the gap in the
// description.
const content::PowerupKind k_ShrinkRow{
    k_Shrink, &content::AddKindClass<Shrink>, "SHRINK", "shrink", "Shrink", 300, 1, "Shrink", 5.0f, "Shrinks you for {} seconds",
    content::ui::IconShape::Diamond, {0.5f, 0.8f, 0.3f, 1.0f}, std::nullopt, false,
    {{content::PowerupKind::Part::Shape::Sphere, {0.0f, 0.0f, 0.0f}, {0.4f, 0.4f, 0.4f}, 0.0f, {0.0f, 0.0f, 1.0f}, false}}};

TEST(PowerupKindTest, AKindAddedAsItsClassAndOneRowIsSoldOfferedAndBroughtIntoARun) {
    // A copy, so the game's own table stays as it is for other tests.
    std::vector<content::PowerupKind> kinds(content::PowerupKinds().begin(), content::PowerupKinds().end());
    kinds.push_back(k_ShrinkRow);
    GameWorld world(0, kinds);
    ASSERT_NE(world.track, nullptr);

    // The shop sells it, after the kinds before it.
    ASSERT_TRUE(world.Command("dashboard GoToStore"));
    world.engine->RunFrames(40);
    SceneObject* rows = world.engine->Find("Shop/Pages/Items/Rows");
    ASSERT_NE(rows, nullptr) << "the shop did not open";
    ASSERT_EQ(rows->ChildCount(), kinds.size());
    // The new kind was pushed last, so its row is expected to be the last child.
    const ShopItemListItem* row = rows->Child(kinds.size() - 1).GetComponent<ShopItemListItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameText->GetText(), "Shrink");
    EXPECT_EQ(row->pricetext->GetText(), "300");
    EXPECT_EQ(row->premiumText->GetText(), "1");
    EXPECT_EQ(row->descriptionText->GetText(), "Shrinks you for 5 seconds") << "what it does, and for how long";
    ASSERT_TRUE(world.Command("press \"Shop/Header/Close\""));
    world.engine->RunFrames(5);

    // The loadout offers it from the stock, after the kinds before it.
    PlayerData& record = *PlayerData::instance();
    // The stock is put in place before the loadout is opened. Its order is the order of the walk
    // below.
    record.consumables = {{ConsumableType::EXTRALIFE, 1}, {k_Shrink, 2}};
    GameManager& manager = *GameManager::instance();
    auto& loadout = *static_cast<LoadoutState*>(manager.FindState("Loadout"));
    manager.SwitchState("Loadout");
    // The walk starts from no power-up. Three steps forward give the extra life, Shrink and none
    // again, and one step back from none wraps round to Shrink, so both directions pass the end of
    // the list.
    const ConsumableType walked[] = {ConsumableType::EXTRALIFE, k_Shrink, ConsumableType::NONE, k_Shrink};
    const int directions[] = {1, 1, 1, -1};
    for (size_t i = 0; i < std::size(walked); ++i) {
        loadout.ChangeConsumable(directions[i]);
        EXPECT_EQ(loadout.powerupToUse(), walked[i]) << "step " << i;
    }
    // Leaves the loadout before the command below starts a run of its own.
    loadout.GoBack();

    // The automation brings it into a run by its word and tells it by its names.
    ASSERT_TRUE(world.Command("begin-run 3 --powerup shrink"));
    platform::Json::Value run = world.Status()["run"];
    EXPECT_EQ(run["inventory"]["kind"], "SHRINK");
    EXPECT_EQ(run["inventory"]["name"], "Shrink");
}

} // namespace
