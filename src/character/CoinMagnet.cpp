/*
 * Counts down its duration through the base Tick, then searches a box around the character and
 * appends new ordinary coins to the collider's magnetCoins, whose OnFrame moves them.
 */
#include "character/CoinMagnet.h"

#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "track/Coin.h"

#include <algorithm>

void CoinMagnet::Tick(CharacterInputController& c) {
    Consumable::Tick(c);
    CharacterCollider* collider = c.characterCollider.Get();
    platform::PhysicsWorld* physics = GetEngine().FindSystem<platform::PhysicsWorld>();
    if (!collider || !physics) return;
    const platform::Transform& body = collider->GetTransform();
    // At most 20 results fit; coins beyond that can be caught in a later tick if still in the box.
    int found = physics->OverlapBox(body.Position(), k_HalfExtentsBox, body.Rotation(), returnColls.data(),
                                    static_cast<int>(returnColls.size()), k_LayerMask);
    for (int i = 0; i < found; ++i) {
        platform::SceneObject& object = returnColls[static_cast<size_t>(i)]->Owner();
        returnColls[static_cast<size_t>(i)] = nullptr;
        Coin* coin = object.GetComponent<Coin>();
        if (!coin || coin->isPremium) continue;
        auto& pulled = collider->magnetCoins;
        // A caught coin can stay in the box for several ticks. Listed twice, it would move two
        // steps per frame, and CollectCoin would remove only one entry.
        if (std::any_of(pulled.begin(), pulled.end(), [&object](const auto& entry) { return entry.Get() == &object; })) {
            continue;
        }
        object.SetParent(&c.Owner(), true);
        pulled.emplace_back(object);
    }
}
