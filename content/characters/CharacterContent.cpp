/*
 * Keeps the table of playable characters, with their prices, colours, body parts and accessories,
 * and turns it into scene objects. BuildCharacters walks the table and has BuildCharacter assemble
 * a root with one posed child, under which the body and the accessories hang side by side.
 * AddCharacterLook searches the same table but adds only the body parts, with no components or
 * accessories. Roster builds the table afresh on each call, so the two entry points share no
 * state. Parts are placed with y up and positive z to the front, and an accessory's numbers are
 * measured against the one body that wears it.
 */
#include "content/characters/CharacterContent.h"

#include "character/Character.h"
#include "character/CharacterAccessories.h"
#include "content/audio/GameSounds.h"
#include "content/characters/CharacterAnimator.h"
#include "content/characters/CharacterIcons.h"
#include "content/characters/CharacterLooks.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

namespace {

using S = LookPart::Shape;
using P = LookPart::Paint;

// One accessory as table data. Its parts use the same frame as the wearer's body parts, because
// BuildCharacter hangs both directly under the pose object; heights are therefore measured from
// the character's origin, not from its head.
struct AccessoryEntry {
    // A bare pointer, so it must point at a string that outlives the table; the entries use
    // literals.
    const char* name;
    int32_t cost;
    int32_t premiumCost;
    LookColors colors;
    std::vector<LookPart> look;
    // Chooses a separately drawn picture. The icon is not made from `look`, so a change to the
    // parts has to be repeated in DrawAccessory by hand.
    AccessoryShape icon;
};

// One character as table data. The order of the fields matters, since Roster fills them by
// position and two neighbouring numbers of the same type would swap without an error.
struct CharacterEntry {
    const char* name;
    int32_t cost;
    int32_t premiumCost;
    // Handed to MakeCharacterVoice, which supplies the jump, hit and death sounds together.
    float voicePitch;
    CharacterMotion motion;
    LookColors colors;
    std::vector<LookPart> look;
    std::vector<AccessoryEntry> accessories;
    PortraitShape portrait;
};

// Besides being a colour of its own, it fills the slots of an accessory's palette that none of its
// parts paints with.
constexpr glm::vec4 k_Ink{0.08f, 0.08f, 0.1f, 1.0f};
constexpr glm::vec4 k_White{0.97f, 0.95f, 0.9f, 1.0f};

// A pair of parts mirrored across the character's middle.
void Mirrored(std::vector<LookPart>& parts, LookPart part) {
    // `part` is a copy, so it can be stored as given and then changed in place for the other side.
    parts.push_back(part);
    // A reflection in x flips the position's x and the turns about y and z, while a turn about x
    // stays the same. The cat's ear at x 0.15, turned -15 about z, gets a twin at x -0.15, turned
    // 15.
    part.position.x = -part.position.x;
    part.euler.z = -part.euler.z;
    part.euler.y = -part.euler.y;
    parts.push_back(part);
}

// Parts on the middle line go straight into the list, since Mirrored would add a second copy of
// them in the same place. The nose at z 0.26 and the tail at z -0.3 show which way the body faces.
std::vector<LookPart> CatLook() {
    std::vector<LookPart> parts{
        {S::Capsule, {0.0f, 0.5f, 0.0f}, {0.5f, 0.7f, 0.45f}, P::Body},
        {S::Sphere, {0.0f, 0.5f, 0.12f}, {0.36f, 0.45f, 0.3f}, P::Accent},
        {S::Sphere, {0.0f, 1.05f, 0.02f}, {0.55f, 0.5f, 0.5f}, P::Body},
        {S::Sphere, {0.0f, 1.0f, 0.26f}, {0.06f, 0.05f, 0.05f}, P::Extra},
        {S::Capsule, {0.0f, 0.55f, -0.3f}, {0.08f, 0.55f, 0.08f}, P::Body, {-40.0f, 0.0f, 0.0f}},
    };
    Mirrored(parts, {S::Box, {0.15f, 1.32f, 0.0f}, {0.12f, 0.18f, 0.06f}, P::Body, {0.0f, 0.0f, -15.0f}});
    Mirrored(parts, {S::Sphere, {0.11f, 1.1f, 0.23f}, {0.08f, 0.09f, 0.05f}, P::Dark});
    Mirrored(parts, {S::Box, {0.12f, 0.12f, 0.0f}, {0.14f, 0.24f, 0.14f}, P::Body});
    return parts;
}

std::vector<LookPart> FoxLook() {
    std::vector<LookPart> parts{
        {S::Capsule, {0.0f, 0.55f, 0.0f}, {0.52f, 0.8f, 0.48f}, P::Body},
        {S::Sphere, {0.0f, 0.55f, 0.13f}, {0.36f, 0.5f, 0.3f}, P::Accent},
        {S::Sphere, {0.0f, 1.15f, 0.0f}, {0.55f, 0.48f, 0.5f}, P::Body},
        {S::Box, {0.0f, 1.08f, 0.27f}, {0.18f, 0.14f, 0.2f}, P::Accent},
        {S::Sphere, {0.0f, 1.1f, 0.38f}, {0.07f, 0.06f, 0.05f}, P::Extra},
        {S::Capsule, {0.0f, 0.5f, -0.35f}, {0.2f, 0.6f, 0.2f}, P::Body, {-50.0f, 0.0f, 0.0f}},
        {S::Sphere, {0.0f, 0.72f, -0.57f}, {0.17f, 0.17f, 0.17f}, P::Accent},
    };
    Mirrored(parts, {S::Box, {0.16f, 1.45f, 0.0f}, {0.13f, 0.26f, 0.06f}, P::Body, {0.0f, 0.0f, -12.0f}});
    Mirrored(parts, {S::Sphere, {0.12f, 1.2f, 0.22f}, {0.08f, 0.09f, 0.05f}, P::Dark});
    Mirrored(parts, {S::Box, {0.13f, 0.13f, 0.0f}, {0.14f, 0.26f, 0.14f}, P::Extra});
    return parts;
}

// The tilted accent box on the chest is deliberately a single part; through Mirrored it would gain
// a twin turned -30 and become a cross.
std::vector<LookPart> RabbitLook() {
    std::vector<LookPart> parts{
        {S::Capsule, {0.0f, 0.5f, 0.0f}, {0.5f, 0.75f, 0.45f}, P::Body},
        {S::Box, {0.0f, 0.6f, 0.23f}, {0.1f, 0.25f, 0.03f}, P::Accent, {0.0f, 0.0f, 30.0f}},
        {S::Sphere, {0.0f, 1.08f, 0.0f}, {0.5f, 0.48f, 0.48f}, P::Body},
        {S::Sphere, {0.0f, 1.02f, 0.24f}, {0.06f, 0.05f, 0.05f}, P::Extra},
        {S::Sphere, {0.0f, 0.38f, -0.26f}, {0.18f, 0.18f, 0.18f}, P::Body},
    };
    Mirrored(parts, {S::Capsule, {0.1f, 1.55f, 0.0f}, {0.1f, 0.5f, 0.07f}, P::Body, {0.0f, 0.0f, -8.0f}});
    Mirrored(parts, {S::Sphere, {0.1f, 1.12f, 0.21f}, {0.08f, 0.09f, 0.05f}, P::Dark});
    Mirrored(parts, {S::Box, {0.12f, 0.1f, 0.05f}, {0.15f, 0.2f, 0.22f}, P::Body});
    return parts;
}

// The face is layered by depth: eye discs at z 0.25, pupils at 0.27, and the monocle from the
// roster at 0.29 in front of both. Moving one layer means checking the other two.
std::vector<LookPart> OwlLook() {
    std::vector<LookPart> parts{
        {S::Sphere, {0.0f, 0.6f, 0.0f}, {0.7f, 0.85f, 0.6f}, P::Body},
        {S::Sphere, {0.0f, 0.58f, 0.12f}, {0.48f, 0.6f, 0.4f}, P::Accent},
        {S::Sphere, {0.0f, 1.15f, 0.0f}, {0.55f, 0.5f, 0.5f}, P::Body},
        {S::Box, {0.0f, 1.07f, 0.28f}, {0.08f, 0.1f, 0.08f}, P::Extra, {45.0f, 0.0f, 0.0f}},
    };
    // The cylinder is thin along y, so a quarter turn about x makes its flat side look forward.
    Mirrored(parts, {S::Cylinder, {0.12f, 1.18f, 0.25f}, {0.2f, 0.03f, 0.2f}, P::Accent, {90.0f, 0.0f, 0.0f}});
    Mirrored(parts, {S::Sphere, {0.12f, 1.18f, 0.27f}, {0.08f, 0.08f, 0.04f}, P::Dark});
    Mirrored(parts, {S::Capsule, {0.36f, 0.65f, 0.0f}, {0.14f, 0.55f, 0.35f}, P::Body, {0.0f, 0.0f, -10.0f}});
    Mirrored(parts, {S::Box, {0.12f, 0.04f, 0.06f}, {0.14f, 0.08f, 0.18f}, P::Extra});
    Mirrored(parts, {S::Box, {0.17f, 1.42f, 0.0f}, {0.08f, 0.14f, 0.05f}, P::Body, {0.0f, 0.0f, -20.0f}});
    return parts;
}

// Two round lenses on a bar, in front of the eyes at `height`.
std::vector<LookPart> Glasses(float height, float front) {
    // The bar and the lenses share `height` and `front`, so the pair moves as one. The cat's eyes
    // are at y 1.1, z 0.23 and its glasses at 1.1, 0.26; the fox's are at 1.2, 0.22 and its
    // goggles at 1.24, 0.25, both 0.03 ahead of the eyes.
    std::vector<LookPart> parts{{S::Box, {0.0f, height, front}, {0.3f, 0.03f, 0.03f}, P::Body}};
    Mirrored(parts, {S::Cylinder, {0.11f, height, front}, {0.14f, 0.03f, 0.12f}, P::Accent, {90.0f, 0.0f, 0.0f}});
    return parts;
}

// The roster. "Tiny Cat" is the one every new save owns.
std::vector<CharacterEntry> Roster() {
    // The order here is the order of the list that BuildCharacters returns, so the cat has to stay
    // first.
    std::vector<CharacterEntry> roster;
    // Both prices are zero because this character is owned from the start. The motion reads as a
    // 0.55 s running cycle at normal amplitude, a 1.6 s idle cycle and a 1.0 s hit reaction.
    roster.push_back({"Tiny Cat", 0, 0, 1.3f, {0.55f, 1.0f, 1.6f, 1.0f},
                      {{0.95f, 0.6f, 0.25f, 1.0f}, k_White, k_Ink, {1.0f, 0.5f, 0.6f, 1.0f}},
                      CatLook(),
                      {
                          {"Party Hat", 1500, 5, {{1.0f, 0.35f, 0.7f, 1.0f}, {1.0f, 0.9f, 0.2f, 1.0f}, k_Ink, k_Ink},
                           {{S::Cylinder, {0.0f, 1.44f, 0.0f}, {0.16f, 0.3f, 0.16f}, P::Body},
                            {S::Sphere, {0.0f, 1.62f, 0.0f}, {0.08f, 0.08f, 0.08f}, P::Accent}},
                           AccessoryShape::PartyHat},
                          {"Red Scarf", 2500, 8, {{0.85f, 0.12f, 0.12f, 1.0f}, {0.85f, 0.12f, 0.12f, 1.0f}, k_Ink, k_Ink},
                           {{S::Cylinder, {0.0f, 0.84f, 0.0f}, {0.46f, 0.09f, 0.42f}, P::Body},
                            {S::Box, {0.1f, 0.7f, -0.2f}, {0.1f, 0.25f, 0.03f}, P::Accent, {10.0f, 0.0f, 0.0f}}},
                           AccessoryShape::Scarf},
                          {"Sunglasses", 4000, 12, {k_Ink, {0.15f, 0.15f, 0.2f, 1.0f}, k_Ink, k_Ink}, Glasses(1.1f, 0.26f),
                           AccessoryShape::Glasses},
                      },
                      PortraitShape::Cat});
    // The bandana is a flat band at y 1.3, above the eyes at 1.2, with its knot behind the head at
    // z -0.28.
    roster.push_back({"Rusty Fox", 5000, 15, 1.0f, {0.6f, 1.1f, 1.8f, 1.0f},
                      {{0.85f, 0.38f, 0.12f, 1.0f}, k_White, k_Ink, {0.12f, 0.1f, 0.1f, 1.0f}},
                      FoxLook(),
                      {
                          {"Aviator Goggles", 3000, 10, {{0.45f, 0.28f, 0.15f, 1.0f}, {0.55f, 0.8f, 0.9f, 1.0f}, k_Ink, k_Ink},
                           Glasses(1.24f, 0.25f), AccessoryShape::Goggles},
                          {"Bandana", 2000, 6, {{0.8f, 0.1f, 0.15f, 1.0f}, k_White, k_Ink, k_Ink},
                           {{S::Cylinder, {0.0f, 1.3f, 0.0f}, {0.56f, 0.07f, 0.52f}, P::Body},
                            {S::Box, {0.0f, 1.25f, -0.28f}, {0.08f, 0.16f, 0.03f}, P::Body}},
                           AccessoryShape::Bandana},
                      },
                      PortraitShape::Fox});
    // The quickest runner: a 0.5 s cycle at amplitude 1.25, from which the animator derives the
    // wide style with 0.45 s and 1.625. Its hit reaction of 0.9 s is also the shortest, so the
    // track restarts soonest.
    roster.push_back({"Bolt Rabbit", 15000, 30, 1.5f, {0.5f, 1.25f, 1.4f, 0.9f},
                      {{0.92f, 0.92f, 0.95f, 1.0f}, {0.3f, 0.7f, 1.0f, 1.0f}, k_Ink, {1.0f, 0.55f, 0.65f, 1.0f}},
                      RabbitLook(),
                      {
                          {"Headphones", 5000, 15, {{0.2f, 0.2f, 0.25f, 1.0f}, {0.3f, 0.7f, 1.0f, 1.0f}, k_Ink, k_Ink},
                           [] {
                               // Built in a lambda that is called on the spot, because Mirrored
                               // appends to an existing vector and can't stand inside a braced
                               // list.
                               std::vector<LookPart> parts{{S::Box, {0.0f, 1.34f, 0.0f}, {0.56f, 0.05f, 0.08f}, P::Body}};
                               // The quarter turn about z lays the cylinder's axis along x, so the
                               // cups face the sides of the head, whose centre is at y 1.08.
                               Mirrored(parts, {S::Cylinder, {0.26f, 1.1f, 0.0f}, {0.16f, 0.06f, 0.16f}, P::Accent, {0.0f, 0.0f, 90.0f}});
                               return parts;
                           }(),
                           AccessoryShape::Headphones},
                          {"Cape", 7500, 20, {{0.5f, 0.2f, 0.7f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}, k_Ink, k_Ink},
                           {{S::Box, {0.0f, 0.55f, -0.27f}, {0.5f, 0.7f, 0.04f}, P::Body, {-8.0f, 0.0f, 0.0f}},
                            {S::Box, {0.0f, 0.86f, -0.2f}, {0.3f, 0.06f, 0.06f}, P::Accent}},
                           AccessoryShape::Cape},
                          {"Sneakers", 3500, 10, {k_White, {0.9f, 0.2f, 0.2f, 1.0f}, k_Ink, k_Ink},
                           [] {
                               std::vector<LookPart> parts;
                               // Wider and longer than the rabbit's foot box (0.17 by 0.27 against
                               // 0.15 by 0.22), so that the shoe shows around it instead of
                               // vanishing inside.
                               Mirrored(parts, {S::Box, {0.12f, 0.04f, 0.08f}, {0.17f, 0.08f, 0.27f}, P::Body});
                               Mirrored(parts, {S::Box, {0.12f, 0.09f, 0.08f}, {0.17f, 0.02f, 0.2f}, P::Accent});
                               return parts;
                           }(),
                           AccessoryShape::Sneakers},
                      },
                      PortraitShape::Rabbit});
    // The slowest mover: a 0.65 s running cycle and a 2.0 s idle cycle, which makes its two idle
    // flourishes 1.0 s each.
    roster.push_back({"Captain Owl", 30000, 60, 0.8f, {0.65f, 0.9f, 2.0f, 1.1f},
                      {{0.45f, 0.32f, 0.22f, 1.0f}, {0.9f, 0.82f, 0.65f, 1.0f}, k_Ink, {1.0f, 0.6f, 0.1f, 1.0f}},
                      OwlLook(),
                      {
                          {"Captain Hat", 6000, 18, {{0.1f, 0.14f, 0.3f, 1.0f}, k_White, {1.0f, 0.8f, 0.2f, 1.0f}, k_Ink},
                           {{S::Cylinder, {0.0f, 1.44f, 0.0f}, {0.44f, 0.14f, 0.44f}, P::Accent},
                            {S::Cylinder, {0.0f, 1.38f, 0.05f}, {0.5f, 0.03f, 0.52f}, P::Body},
                            {S::Sphere, {0.0f, 1.45f, 0.22f}, {0.07f, 0.07f, 0.03f}, P::Dark}},
                           AccessoryShape::CaptainHat},
                          {"Monocle", 9000, 25, {{1.0f, 0.8f, 0.2f, 1.0f}, {0.8f, 0.9f, 1.0f, 1.0f}, k_Ink, k_Ink},
                           {{S::Cylinder, {0.12f, 1.18f, 0.29f}, {0.22f, 0.02f, 0.22f}, P::Body, {90.0f, 0.0f, 0.0f}},
                            {S::Box, {0.2f, 1.0f, 0.27f}, {0.01f, 0.3f, 0.01f}, P::Body}},
                           AccessoryShape::Monocle},
                      },
                      PortraitShape::Owl});
    return roster;
}

// Makes one template in `library` and returns its component by reference; the object itself
// belongs to the scene. `entry` is needed only during the call.
Character& BuildCharacter(platform::Scene& library, const CharacterEntry& entry, const LookMeshes& meshes) {
    platform::Engine& engine = library.GetEngine();
    platform::SceneObject& root = library.CreateObject(entry.name);
    // The animator moves this child, so the game's placement of the root stays its own.
    platform::SceneObject& pose = engine.CreateObject("Pose", root);
    // The body gets an object of its own beside the accessories, so these can be switched on and
    // off while the body stays visible, and the pose moves them all together.
    AddLook(engine.CreateObject("Body", pose), entry.look, entry.colors, meshes);

    Character& character = root.AddComponent<Character>();
    character.characterName = entry.name;
    character.cost = entry.cost;
    character.premiumCost = entry.premiumCost;
    character.icon = CharacterPortrait(entry.name, entry.portrait, entry.colors);
    CharacterVoice voice = MakeCharacterVoice(entry.name, entry.voicePitch);
    character.jumpSound = voice.jump;
    character.hitSound = voice.hit;
    character.deathSound = voice.death;

    // The animator sits on the root but is pointed at the child below, which is why its target has
    // to be set by hand.
    auto& animator = root.AddComponent<platform::Animator>(
        BuildCharacterController(std::string(entry.name) + " Controller", entry.motion));
    animator.poseTarget = pose.GetTransform();
    character.animator = animator;

    // The accessories are stored in table order, so an index into `accessories` matches the
    // entry's position in the roster.
    for (const AccessoryEntry& worn : entry.accessories) {
        platform::SceneObject& object = engine.CreateObject(worn.name, pose);
        object.SetActive(false);  // shown by SetupAccesory when chosen
        AddLook(object, worn.look, worn.colors, meshes);
        auto& accessory = object.AddComponent<CharacterAccessories>();
        accessory.accessoryName = worn.name;
        accessory.cost = worn.cost;
        accessory.premiumCost = worn.premiumCost;
        // The character's name goes in front so that two characters with an accessory of the same
        // name still get differently named icons.
        accessory.accessoryIcon = AccessoryIcon(std::string(entry.name) + " " + worn.name, worn.icon, worn.colors);
        character.accessories.emplace_back(accessory);
    }
    return character;
}

} // namespace

// Adds a new set of templates on each call and doesn't look for earlier ones.
std::vector<platform::Ref<Character>> BuildCharacters(platform::Engine& engine) {
    // Made once and passed to each character, so that the whole roster uses one set of meshes.
    const LookMeshes meshes = LookMeshes::Make();
    std::vector<platform::Ref<Character>> characters;
    for (const CharacterEntry& entry : Roster()) {
        characters.emplace_back(BuildCharacter(engine.TemplateLibrary(), entry, meshes));
    }
    return characters;
}

// Returns at the first match, before which nothing has been added to `parent`.
bool AddCharacterLook(platform::SceneObject& parent, const std::string& name) {
    for (const CharacterEntry& entry : Roster()) {
        // Compares the text, not the pointers, and must match exactly: "tiny cat" finds nothing.
        if (name != entry.name) continue;
        AddLook(parent, entry.look, entry.colors, LookMeshes::Make());
        return true;
    }
    return false;
}

} // namespace content
