/*
 * Each step runs the base timing first, then drives the collider if it still exists. The tick that
 * uses up the duration still sets the flag, so Ended has to clear it.
 */
#include "character/Invincibility.h"

#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"

void Invincibility::Started(CharacterInputController& c) {
    Consumable::Started(c);
    if (CharacterCollider* collider = c.characterCollider.Get()) collider->SetInvincible(duration);
}

void Invincibility::Tick(CharacterInputController& c) {
    Consumable::Tick(c);
    if (CharacterCollider* collider = c.characterCollider.Get()) collider->SetInvincibleExplicit(true);
}

void Invincibility::Ended(CharacterInputController& c) {
    Consumable::Ended(c);
    if (CharacterCollider* collider = c.characterCollider.Get()) collider->SetInvincibleExplicit(false);
}
