/*
 * Turns each row of power-up data into a template object that carries the row's class, its shop
 * values, a trigger sphere and a spinning child model, and appends it to the catalogue. Rows are
 * taken in order, so the catalogue lists them in that order. The sparkles are a separate object in
 * the template library, which the power-up only refers to. Part meshes and the particle material
 * are function-local statics, built on first use and shared by later calls.
 */
#include "content/run/PowerupTemplates.h"

#include "character/ConsumableDatabase.h"
#include "content/audio/GameSounds.h"
#include "content/themes/MeshBuilder.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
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

constexpr int k_PowerupLayer = 10;
constexpr float k_PickupHeight = 0.6f;  // the middle of the character's box
const glm::quat k_Upright{1.0f, 0.0f, 0.0f, 0.0f};

glm::quat Turn(float degrees, const glm::vec3& axis) {
    // At zero degrees the axis is not read, so an unturned part may leave it at any value.
    // Otherwise it must have unit length, since angleAxis does not normalise it.
    return degrees == 0.0f ? k_Upright : glm::angleAxis(glm::radians(degrees), axis);
}

const Mesh& PartMesh(PowerupKind::Part::Shape shape) {
    static const std::shared_ptr<Mesh> box = MeshFactory::Box();
    static const std::shared_ptr<Mesh> sphere = MeshFactory::Sphere(0.5f, 14, 8);
    static const std::shared_ptr<Mesh> disc = MeshFactory::Disc(0.5f, 0.1f, 20);
    switch (shape) {
    case PowerupKind::Part::Shape::Sphere: return *sphere;
    case PowerupKind::Part::Shape::Disc: return *disc;
    // Box shares the return after the switch, so a mesh comes back even for a value outside the
    // enum.
    case PowerupKind::Part::Shape::Box: break;
    }
    return *box;
}

// The spinning pickup: the kind's model inside a thin halo ring.
std::shared_ptr<Mesh> PickupMesh(const PowerupKind& kind) {
    const glm::vec4 pale(0.92f, 0.92f, 0.95f, 1.0f);
    MeshBuilder model;
    for (const PowerupKind::Part& part : kind.model) {
        model.Add(PartMesh(part.shape), part.position, part.size, Turn(part.degrees, part.axis), part.pale ? pale : kind.colour);
    }
    // The ring's colour is the kind's mixed half and half with white: a channel of 0.2 becomes
    // 0.6. Its alpha is 1 whatever the row's is.
    model.Add(PartMesh(PowerupKind::Part::Shape::Disc), {0.0f, 0.0f, 0.0f}, {0.95f, 0.95f, 0.2f}, Turn(90.0f, {1, 0, 0}),
              glm::vec4(glm::vec3(kind.colour) * 0.5f + 0.5f, 1.0f));
    return model.Build(std::string("Pickup ") + std::to_string(static_cast<int>(kind.type)));
}

ParticleEffect& Sparkles(Engine& engine, const PowerupKind& kind) {
    SceneObject& object = engine.TemplateLibrary().CreateObject(std::string(kind.objectName) + " Sparkles");
    // Around the middle of the character.
    object.GetTransform().SetPosition({0.0f, 0.7f, 0.0f});
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    AddParticleRenderer(object);
    effect.loop = kind.sparklesLoop;
    // A single burst lasts 0.8 seconds, longer than its particles' 0.6, so they can fade out
    // before the effect ends.
    effect.duration = kind.sparklesLoop ? 1.0f : 0.8f;
    effect.emissionRate = kind.sparklesLoop ? 30.0f : 0.0f;
    effect.burst = kind.sparklesLoop ? 0 : 36;
    effect.lifetime = 0.6f;
    effect.startSpeed = 1.8f;
    effect.spread = 1.0f;
    effect.startSize = 0.12f;
    effect.startColour = kind.colour;
    // Only the alpha changes over a particle's life, so it fades without shifting in hue.
    effect.endColour = glm::vec4(glm::vec3(kind.colour), 0.0f);
    return effect;
}

void AddPowerup(Engine& engine, ConsumableDatabase& catalogue, const PowerupKind& kind) {
    SceneObject& root = engine.TemplateLibrary().CreateObject(kind.objectName);
    root.SetLayer(k_PowerupLayer);
    Consumable& powerup = kind.addClass(root);
    // A mismatch is only logged: the template is still built and listed, and GetConsumableType
    // goes on giving the class's kind, not the row's.
    if (powerup.GetConsumableType() != kind.type) {
        Log::Error("The power-up \"{}\" is described as kind {} but its class is kind {}", kind.name,
                   static_cast<int>(kind.type), static_cast<int>(powerup.GetConsumableType()));
    }
    powerup.consumableName = kind.name;
    powerup.price = kind.price;
    powerup.premiumCost = kind.premiumCost;
    powerup.duration = kind.duration;
    // The text is known only at run time, so a malformed placeholder throws here instead of
    // failing to compile. A text without "{}" is fine.
    powerup.description = fmt::format(fmt::runtime(kind.effect), kind.duration);
    powerup.icon = ui::GameIcons::Icon(kind.icon, kind.colour);
    if (kind.sound) powerup.activatedSound = PowerupLoop(kind.sound->name, kind.sound->notes, kind.sound->wave);
    powerup.activatedParticle = Sparkles(engine, kind);
    root.AddComponent<SphereCollider>(0.4f, glm::vec3(0.0f, k_PickupHeight, 0.0f), true);

    // The model is a child of its own so that the spin turns it alone, not the root with the
    // trigger. Both are centred at the same height.
    SceneObject& model = engine.CreateObject("Model", root);
    model.GetTransform().SetLocalPosition({0.0f, k_PickupHeight, 0.0f});
    auto material = Material::Create(kind.objectName);
    MeshRenderer::Attach(model, PickupMesh(kind), material);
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
    // One material serves all these renderers, so a change to it shows in every effect. It is
    // transparent so that a particle's falling alpha is seen.
    static const std::shared_ptr<Material> glow = [] {
        auto material = Material::Create("Particles");
        material->lit = false;
        material->transparent = true;
        return material;
    }();
    return object.AddComponent<ParticleRenderer>(glow);
}

void BuildPowerups(Engine& engine, ConsumableDatabase& catalogue, std::span<const PowerupKind> kinds) {
    for (const PowerupKind& kind : kinds) AddPowerup(engine, catalogue, kind);
}

} // namespace content
