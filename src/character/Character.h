#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Animator;
class AudioClip;
class Sprite;
}
class CharacterAccessories;

// On the root of a playable character's template: its name (the catalogue key and the name the save
// stores), prices, sounds, the animator the run drives and the accessories it can wear.
class Character final : public platform::Component {
    PLATFORM_COMPONENT(Character)
public:
    std::string characterName;
    int32_t cost = 0;         // coins
    int32_t premiumCost = 0;  // premium currency
    std::vector<platform::Ref<CharacterAccessories>> accessories;  // in index order
    platform::Ref<platform::Animator> animator;
    std::shared_ptr<platform::Sprite> icon;  // the portrait the menus and the shop show
    std::shared_ptr<const platform::AudioClip> jumpSound;
    std::shared_ptr<const platform::AudioClip> hitSound;
    std::shared_ptr<const platform::AudioClip> deathSound;

    // Shows the player record's selected accessory and hides the others; none for -1 or an index outside
    // the list. The record's choice is what counts (both callers pass it); `accessory` is used only when
    // there is no record yet.
    void SetupAccesory(int accessory);

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;
};
