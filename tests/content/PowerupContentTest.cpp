/*
 * Checks the power-up catalogue first as data, then in play. The fixture builds the catalogue in
 * the template library, and the tests reach its entries both through its own list and through the
 * static lookup by type. One test compares each kind with a table of expected names, prices and
 * looks. The other starts a run, drops a copy of each entry on the character and looks at what the
 * controller then holds.
 */
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "character/ConsumableDatabase.h"
#include "content/run/PowerupTemplates.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Sprite.h"
#include "support/RunTest.h"
#include "track/TrackManager.h"

#include <string>

using namespace platform;

namespace {

class PowerupContentTest : public testing_support::RunTest {
protected:
    // The entries are built first and loaded second, so the lookup by type has a full list to draw
    // on.
    PowerupContentTest() {
        SceneObject& object = engine().CreateObject("Catalogue", &engine().TemplateLibrary());
        catalogue = object.AddComponent<ConsumableDatabase>();
        content::BuildPowerups(engine(), *catalogue);
        catalogue->Load();
    }
    Ref<ConsumableDatabase> catalogue;
};

TEST_F(PowerupContentTest, TheCatalogueHoldsEveryKindOnceAsAPickupWithItsShopPricesAndLooks) {
    struct Expected {
        ConsumableType type;
        const char* name;
        int price;
        int premium;
        bool lasting;  // a sound and sparkles while it runs
    };
    const Expected kinds[] = {
        {ConsumableType::COIN_MAG, "Magnet", 750, 0, true},
        {ConsumableType::SCORE_MULTIPLAYER, "x2", 750, 0, true},
        {ConsumableType::INVINCIBILITY, "Invincible", 1500, 5, true},
        {ConsumableType::EXTRALIFE, "Life", 2000, 5, false},
    };
    // The size check and the lookups below work together: four entries, and four types that each
    // give a different name, leave no room for a duplicate.
    ASSERT_EQ(catalogue->consumbales.size(), std::size(kinds));
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::NONE), nullptr);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::MAX_COUNT), nullptr);
    for (const Expected& kind : kinds) {
        Consumable* powerup = ConsumableDatabase::GetConsumbale(kind.type);
        ASSERT_NE(powerup, nullptr) << kind.name;
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(powerup->GetConsumableName(), kind.name);
        EXPECT_EQ(powerup->GetPrice(), kind.price);
        EXPECT_EQ(powerup->GetPremiumCost(), kind.premium);
        EXPECT_TRUE(powerup->canBeSpawned);
        EXPECT_GT(powerup->duration, 0.0f);
        ASSERT_TRUE(powerup->icon);
        EXPECT_GT(powerup->icon->Width(), 0);
        EXPECT_EQ(powerup->Owner().Layer(), 10);
        const SphereCollider* trigger = powerup->Owner().GetComponent<SphereCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->IsTrigger());
        ASSERT_TRUE(powerup->activatedParticle);
        // An instant kind still needs a particle effect, but one that doesn't loop, and it must
        // have no sound.
        EXPECT_EQ(powerup->activatedParticle->Loops(), kind.lasting);
        EXPECT_EQ(powerup->activatedSound != nullptr, kind.lasting);
        EXPECT_NE(powerup->Owner().FindChild("Model"), nullptr);
    }
}

TEST_F(PowerupContentTest, APickupInTheCharactersWayBecomesItsActivePowerUp) {
    BeginRun();
    Frames(5);
    track->StopMove();
    for (const Ref<Consumable>& entry : catalogue->consumbales) {
        SCOPED_TRACE(entry->GetConsumableName());
        // Drops the power-up of the pass before, or the count of one below would include it.
        controller->CleanConsumable();
        // Each pass goes back to one life, so the check after the loop sees only what the last
        // entry did. It gets 1 + 1 = 2 because the extra life comes last in the catalogue.
        controller->currentLife(1);
        SceneObject& placed = engine().Copy(entry->Owner(), collider->GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Frames(1);
        ASSERT_EQ(controller->consumables().size(), 1u);
        Consumable& active = *controller->consumables().front();
        // The controller must hold the very object that was placed, switched off and moved under
        // it, and not a further copy.
        EXPECT_EQ(&active.Owner(), &placed);
        EXPECT_EQ(active.GetConsumableType(), entry->GetConsumableType());
        EXPECT_FALSE(placed.IsActiveSelf());
        EXPECT_EQ(placed.Parent(), &controller->Owner());
    }
    EXPECT_EQ(controller->currentLife(), 2) << "the extra life was taken at one life";
}

} // namespace
