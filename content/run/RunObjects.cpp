#include "content/run/RunObjects.h"

#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/ConsumableDatabase.h"
#include "content/audio/GameSounds.h"
#include "content/audio/SoundObjects.h"
#include "content/run/PowerupTemplates.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"
#include "track/ReducedMotion.h"
#include "track/RunCamera.h"
#include "track/TrackManager.h"

namespace content {

namespace {

constexpr int k_UiLayer = 5;

platform::Camera& BuildCamera(platform::Scene& scene) {
    platform::SceneObject& object = scene.CreateObject("Main Camera");
    // Behind and above the player's start, looking down the track; the run carries it along with the
    // player, framed for the screen's shape.
    RunCamera& rig = object.AddComponent<RunCamera>();
    RunCamera::Framing framing = rig.FrameFor(16.0f / 9.0f);
    object.GetTransform().SetPosition(framing.offset);
    object.GetTransform().SetRotation(framing.turn);
    platform::Camera& camera = object.AddComponent<platform::Camera>();
    camera.fieldOfView = framing.fieldOfView;
    camera.SetMain(true);
    // The player hears where they see from.
    object.AddComponent<platform::AudioListener>();
    camera.farClip = 600.0f;
    camera.cullingMask = ~(1u << k_UiLayer);
    return camera;
}

platform::MeshHolder& BuildSky(platform::Scene& scene) {
    auto material = platform::Material::Create("Sky");
    material->background = true;
    material->lit = false;
    material->fogged = false;
    material->curved = false;
    platform::SceneObject& object = scene.CreateObject("Sky");
    // The theme's sky mesh goes into the holder when a run begins.
    platform::MeshRenderer::Attach(object, platform::MeshFactory::SkyDome(400.0f, {0.3f, 0.5f, 0.85f, 1.0f},
                                                                          {0.72f, 0.85f, 0.96f, 1.0f}),
                                   material);
    return *object.GetComponent<platform::MeshHolder>();
}

// A soft round blob under the character, darkest beneath its feet and gone at its rim.
platform::SceneObject& BuildShadow(platform::Scene& scene) {
    auto material = platform::Material::Create("Blob Shadow", {0.0f, 0.0f, 0.0f, 0.45f});
    material->lit = false;
    material->transparent = true;
    platform::SceneObject& shadow = scene.CreateObject("Blob Shadow");
    static const std::shared_ptr<platform::Mesh> spot = platform::MeshFactory::SoftSpot(0.46f, 20, 3);
    platform::MeshRenderer::Attach(shadow, spot, material);
    return shadow;
}

CharacterCollider& BuildCollider(platform::Engine& engine, platform::SceneObject& player) {
    platform::SceneObject& body = engine.CreateObject("CharacterCollider", player);
    // The character's box: 1.2 high standing, half of it sliding.
    body.AddComponent<platform::BoxCollider>(glm::vec3(0.6f, 1.2f, 0.6f), glm::vec3(0.0f, 0.6f, 0.0f), true);
    AddEffectSource(body);
    CharacterCollider& collider = body.AddComponent<CharacterCollider>();
    collider.coinSound = Sounds().coin;
    collider.premiumSound = Sounds().premium;

    platform::SceneObject& ko = engine.CreateObject("KO Particles", body);
    ko.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
    ko.SetActive(false);
    platform::ParticleEffect& stars = ko.AddComponent<platform::ParticleEffect>();
    AddParticleRenderer(ko);
    stars.duration = 1.5f;
    stars.burst = 16;
    stars.emissionRate = 6.0f;
    stars.startColour = {1.0f, 0.9f, 0.3f, 1.0f};
    collider.koParticle = stars;
    return collider;
}

} // namespace

RunObjects BuildRunObjects(platform::Scene& scene, platform::Ref<ConsumableDatabase> catalogue) {
    platform::Engine& engine = scene.GetEngine();
    BuildCamera(scene);
    platform::MeshHolder& sky = BuildSky(scene);
    platform::SceneObject& parallax = scene.CreateObject("Parallax");
    platform::SceneObject& shadow = BuildShadow(scene);

    // Made before the player, so that each frame the track moves first and the controller follows.
    platform::SceneObject& trackObject = scene.CreateObject("TrackManager");
    trackObject.SetActive(false);
    TrackManager& track = trackObject.AddComponent<TrackManager>();

    platform::SceneObject& player = scene.CreateObject("Player");
    player.SetActive(false);
    AddEffectSource(player);
    CharacterInputController& controller = player.AddComponent<CharacterInputController>();
    CharacterCollider& collider = BuildCollider(engine, player);
    platform::SceneObject& powerupSound = engine.CreateObject("Power-up Sound", player);
    // Each power-up's sound loops while it is active.
    platform::AudioSource& powerupSource = AddEffectSource(powerupSound);
    powerupSource.SetLoop(true);
    controller.powerupSource = powerupSource;
    controller.slideSound = Sounds().slide;
    controller.powerUpUseSound = Sounds().powerUp;
    controller.characterCollider = collider;
    controller.blobShadow = shadow;
    // Fast enough for the jump arc: the same limit moves the character up and sideways.
    controller.laneChangeSpeed = 10.0f;
    // Long enough that a person has a quarter of a second to time a jump over a hurdle or a slide
    // under a bar, even at the lowest speed.
    controller.jumpLength = 2.6f;
    controller.slideLength = 2.5f;
    collider.controller = controller;

    track.characterController = controller;
    track.consumableDatabase = catalogue;
    track.skyMeshFilter = sky;
    track.parallaxRoot = parallax;
    // After the player: it steadies the camera once the character has moved.
    scene.CreateObject("Reduced Motion").AddComponent<ReducedMotion>();
    return {track, controller};
}

} // namespace content
