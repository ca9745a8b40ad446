/*
 * Shows one accessory of a character by switching the accessories' objects on or off, and reports
 * the character's name, prices and accessory count as JSON.
 */
#include "character/Character.h"

#include "character/CharacterAccessories.h"
#include "character/PlayerData.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"

#include <nlohmann/json.hpp>

void Character::SetupAccesory(int accessory) {
    int selected = PlayerData::instance() ? PlayerData::instance()->usedAccessory : accessory;
    for (size_t i = 0; i < accessories.size(); ++i) {
        // An empty reference is skipped but keeps its index: with 1 selected of three, entry 1
        // goes on, 0 and 2 off.
        if (CharacterAccessories* worn = accessories[i].Get()) {
            worn->Owner().SetActive(static_cast<int>(i) == selected);
        }
    }
}

void Character::VisitRefs(platform::RefVisitor& visit) {
    visit(accessories);
    visit(animator);
}

void Character::Describe(nlohmann::ordered_json& out) const {
    out["characterName"] = characterName;
    out["cost"] = cost;
    out["premiumCost"] = premiumCost;
    out["accessories"] = accessories.size();
}
