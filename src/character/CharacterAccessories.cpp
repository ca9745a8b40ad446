/*
 * Writes an accessory's name and its two prices into a JSON object.
 */
#include "character/CharacterAccessories.h"

#include <nlohmann/json.hpp>

void CharacterAccessories::Describe(nlohmann::ordered_json& out) const {
    out["accessoryName"] = accessoryName;
    out["cost"] = cost;
    out["premiumCost"] = premiumCost;
}
