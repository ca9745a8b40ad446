#include "content/run/PowerupTemplates.h"

#include "character/CoinMagnet.h"
#include "character/ConsumableDatabase.h"
#include "character/ExtraLife.h"
#include "character/Invincibility.h"
#include "character/Score2Multiplier.h"
#include "content/audio/GameSounds.h"
#include "content/themes/MeshBuilder.h"
#include "content/ui/GameIcons.h"
#include "content/ui/UiStyle.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;

constexpr int k_PowerupLayer = 10;
constexpr float k_PickupHeight = 0.6f;  // the middle of the character's box
const glm::quat k_Upright{1.0f, 0.0f, 0.0f, 0.0f};

// What a kind looks like, how long it lasts and what the shop says it does ("{}": the seconds it lasts).
struct Look {
    const char* name;
    float duration;  // seconds
    const char* effect;
    ui::IconShape icon;
    glm::vec4 colour;
    std::shared_ptr<const AudioClip> sound;
    bool sparklesLoop;  // around the character while it lasts, or one burst
};

glm::quat Turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// The spinning pickup: a model of the kind inside a thin halo ring.
std::shared_ptr<Mesh> PickupMesh(ConsumableType kind, const glm::vec4& colour) {
    static const std::shared_ptr<Mesh> box = MeshFactory::Box();
    static const std::shared_ptr<Mesh> sphere = MeshFactory::Sphere(0.5f, 14, 8);
    static const std::shared_ptr<Mesh> disc = MeshFactory::Disc(0.5f, 0.1f, 20);
    const glm::vec4 light(0.92f, 0.92f, 0.95f, 1.0f);
    MeshBuilder model;
    switch (kind) {
    case ConsumableType::COIN_MAG:
        // A horseshoe: two arms and a bend, with bare tips.
        model.Add(*box, {-0.15f, 0.05f, 0.0f}, {0.12f, 0.3f, 0.12f}, k_Upright, colour);
        model.Add(*box, {0.15f, 0.05f, 0.0f}, {0.12f, 0.3f, 0.12f}, k_Upright, colour);
        model.Add(*box, {0.0f, -0.14f, 0.0f}, {0.42f, 0.12f, 0.12f}, k_Upright, colour);
        model.Add(*box, {-0.15f, 0.25f, 0.0f}, {0.12f, 0.1f, 0.12f}, k_Upright, light);
        model.Add(*box, {0.15f, 0.25f, 0.0f}, {0.12f, 0.1f, 0.12f}, k_Upright, light);
        break;
    case ConsumableType::SCORE_MULTIPLAYER:
        // Two coins, one behind the other.
        model.Add(*disc, {-0.06f, 0.04f, 0.05f}, {0.55f, 0.55f, 0.55f}, Turn(90.0f, {1, 0, 0}), colour);
        model.Add(*disc, {0.06f, -0.04f, -0.05f}, {0.55f, 0.55f, 0.55f}, Turn(90.0f, {1, 0, 0}), light);
        break;
    case ConsumableType::INVINCIBILITY:
        // A rounded shield with a pale stripe.
        model.Add(*sphere, {0.0f, 0.0f, 0.0f}, {0.5f, 0.6f, 0.16f}, k_Upright, colour);
        model.Add(*box, {0.0f, 0.0f, 0.07f}, {0.1f, 0.5f, 0.05f}, k_Upright, light);
        break;
    default:
        // A heart: two lobes over a point.
        model.Add(*sphere, {-0.1f, 0.08f, 0.0f}, {0.28f, 0.28f, 0.2f}, k_Upright, colour);
        model.Add(*sphere, {0.1f, 0.08f, 0.0f}, {0.28f, 0.28f, 0.2f}, k_Upright, colour);
        model.Add(*box, {0.0f, -0.05f, 0.0f}, {0.27f, 0.27f, 0.18f}, Turn(45.0f, {0, 0, 1}), colour);
        break;
    }
    model.Add(*disc, {0.0f, 0.0f, 0.0f}, {0.95f, 0.95f, 0.2f}, Turn(90.0f, {1, 0, 0}), glm::vec4(glm::vec3(colour) * 0.5f + 0.5f, 1.0f));
    return model.Build(std::string("Pickup ") + std::to_string(static_cast<int>(kind)));
}

ParticleEffect& Sparkles(Engine& engine, const Look& look) {
    SceneObject& object = engine.TemplateLibrary().CreateObject(std::string(look.name) + " Sparkles");
    // Around the middle of the character.
    object.GetTransform().SetPosition({0.0f, 0.7f, 0.0f});
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    AddParticleRenderer(object);
    effect.loop = look.sparklesLoop;
    effect.duration = look.sparklesLoop ? 1.0f : 0.8f;
    effect.emissionRate = look.sparklesLoop ? 30.0f : 0.0f;
    effect.burst = look.sparklesLoop ? 0 : 36;
    effect.lifetime = 0.6f;
    effect.startSpeed = 1.8f;
    effect.spread = 1.0f;
    effect.startSize = 0.12f;
    effect.startColour = look.colour;
    effect.endColour = glm::vec4(glm::vec3(look.colour), 0.0f);
    return effect;
}

template <class Kind>
void Add(Engine& engine, ConsumableDatabase& catalogue, const Look& look) {
    SceneObject& root = engine.TemplateLibrary().CreateObject(look.name);
    root.SetLayer(k_PowerupLayer);
    Kind& powerup = root.AddComponent<Kind>();
    powerup.duration = look.duration;
    powerup.description = fmt::format(fmt::runtime(look.effect), look.duration);
    powerup.icon = ui::GameIcons::Icon(look.icon, look.colour);
    powerup.activatedSound = look.sound;
    powerup.activatedParticle = Sparkles(engine, look);
    root.AddComponent<SphereCollider>(0.4f, glm::vec3(0.0f, k_PickupHeight, 0.0f), true);

    SceneObject& model = engine.CreateObject("Model", root);
    model.GetTransform().SetLocalPosition({0.0f, k_PickupHeight, 0.0f});
    auto material = Material::Create(look.name);
    MeshRenderer::Attach(model, PickupMesh(powerup.GetConsumableType(), look.colour), material);
    SimpleAnimation& spin = model.AddComponent<SimpleAnimation>();
    spin.length = 1.6f;
    spin.loop = true;
    spin.playOnStart = true;
    spin.motion = {Pose::Spin, 1.0f};
    spin.target = model.GetTransform();

    catalogue.consumbales.emplace_back(powerup);
}

} // namespace

ParticleRenderer& AddParticleRenderer(SceneObject& object) {
    static const std::shared_ptr<Material> glow = [] {
        auto material = Material::Create("Particles");
        material->lit = false;
        material->transparent = true;
        return material;
    }();
    return object.AddComponent<ParticleRenderer>(glow);
}

void BuildPowerups(Engine& engine, ConsumableDatabase& catalogue) {
    const GameSounds& sounds = Sounds();
    Add<CoinMagnet>(engine, catalogue,
                    {"Magnet", 15.0f, "Pulls in the coins of all three lanes for {} seconds", ui::IconShape::Magnet,
                     palette::Magnet, sounds.magnetLoop, true});
    Add<Score2Multiplier>(engine, catalogue,
                          {"Score x2", 15.0f, "Doubles the score multiplier for {} seconds", ui::IconShape::Star,
                           palette::Doubler, sounds.doublerLoop, true});
    Add<Invincibility>(engine, catalogue,
                       {"Invincible", 10.0f, "Runs through every obstacle for {} seconds", ui::IconShape::Shield,
                        palette::Shield, sounds.invincibleLoop, true});
    // Its life (or coins) is given at once; the icon shows for a moment.
    Add<ExtraLife>(engine, catalogue,
                   {"Extra Life", 1.0f, "A heart back at once (coins if none is lost)", ui::IconShape::Heart,
                    palette::Heart, nullptr, false});
}

} // namespace content
