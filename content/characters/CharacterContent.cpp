#include "content/characters/CharacterContent.h"

#include "character/Character.h"
#include "character/CharacterAccessories.h"
#include "content/audio/GameSounds.h"
#include "content/characters/CharacterAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

namespace {

struct AccessoryEntry {
    const char* name;
    int32_t cost;
    int32_t premiumCost;
};

struct CharacterEntry {
    const char* name;
    int32_t cost;
    int32_t premiumCost;
    float voicePitch;
    CharacterMotion motion;
    std::vector<AccessoryEntry> accessories;
};

// The roster. "Tiny Cat" is the one every new save owns.
const std::vector<CharacterEntry>& Roster() {
    static const std::vector<CharacterEntry> roster{
        {"Tiny Cat", 0, 0, 1.3f, {0.55f, 1.0f, 1.6f, 1.0f},
         {{"Party Hat", 1500, 5}, {"Red Scarf", 2500, 8}, {"Sunglasses", 4000, 12}}},
        {"Rusty Fox", 5000, 15, 1.0f, {0.6f, 1.1f, 1.8f, 1.0f},
         {{"Aviator Goggles", 3000, 10}, {"Bandana", 2000, 6}}},
        {"Bolt Rabbit", 15000, 30, 1.5f, {0.5f, 1.25f, 1.4f, 0.9f},
         {{"Headphones", 5000, 15}, {"Cape", 7500, 20}, {"Sneakers", 3500, 10}}},
        {"Captain Owl", 30000, 60, 0.8f, {0.65f, 0.9f, 2.0f, 1.1f},
         {{"Captain Hat", 6000, 18}, {"Monocle", 9000, 25}}},
    };
    return roster;
}

Character& BuildCharacter(platform::Scene& library, const CharacterEntry& entry) {
    platform::SceneObject& root = library.CreateObject(entry.name);
    // The animator moves this child, so the game's placement of the root stays its own.
    platform::SceneObject& pose = library.GetEngine().CreateObject("Pose", root);

    Character& character = root.AddComponent<Character>();
    character.characterName = entry.name;
    character.cost = entry.cost;
    character.premiumCost = entry.premiumCost;
    character.icon = std::string(entry.name) + " Icon";
    CharacterVoice voice = MakeCharacterVoice(entry.name, entry.voicePitch);
    character.jumpSound = voice.jump;
    character.hitSound = voice.hit;
    character.deathSound = voice.death;

    auto& animator = root.AddComponent<platform::Animator>(
        BuildCharacterController(std::string(entry.name) + " Controller", entry.motion));
    animator.poseTarget = pose.GetTransform();
    character.animator = animator;

    for (const AccessoryEntry& worn : entry.accessories) {
        platform::SceneObject& object = library.GetEngine().CreateObject(worn.name, pose);
        object.SetActive(false);  // shown by SetupAccesory when chosen
        auto& accessory = object.AddComponent<CharacterAccessories>();
        accessory.accessoryName = worn.name;
        accessory.cost = worn.cost;
        accessory.premiumCost = worn.premiumCost;
        accessory.accessoryIcon = std::string(entry.name) + " " + worn.name + " Icon";
        character.accessories.emplace_back(accessory);
    }
    return character;
}

} // namespace

std::vector<platform::Ref<Character>> BuildCharacters(platform::Engine& engine) {
    std::vector<platform::Ref<Character>> characters;
    for (const CharacterEntry& entry : Roster()) characters.emplace_back(BuildCharacter(engine.TemplateLibrary(), entry));
    return characters;
}

} // namespace content
