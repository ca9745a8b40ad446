#include "content/demo/IconPortrait.h"

#include "content/characters/CharacterContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace content {

namespace {

using namespace platform;

const glm::vec4 k_Gold{1.0f, 0.78f, 0.2f, 1.0f};
const glm::vec4 k_Sky{0.45f, 0.7f, 0.95f, 1.0f};
const glm::vec4 k_DeepSky{0.16f, 0.36f, 0.7f, 1.0f};

// A disc standing up and facing the camera, as the track's coins do, turned by `euler` degrees.
void Disc(Scene& scene, const char* name, glm::vec3 position, float radius, float thickness, const glm::vec4& color,
          glm::vec3 euler = glm::vec3(0.0f), bool lit = true) {
    SceneObject& disc = scene.CreateObject(name);
    disc.GetTransform().SetPosition(position);
    disc.GetTransform().SetEulerAngles(euler);
    auto material = Material::Create(name, color);
    material->lit = lit;
    MeshRenderer::Attach(disc, MeshFactory::Disc(radius, thickness, 128), material);
}

void BuildPortrait(Scene& scene) {
    Engine& engine = scene.GetEngine();
    if (auto* renderer = engine.FindSystem<RenderSystem>()) {
        RenderSettings& settings = renderer->Settings();
        settings.fog = false;
        settings.ambientLight = {0.5f, 0.5f, 0.55f};
        settings.lightDirection = {0.4f, -0.6f, -1.0f};  // from the upper left, over the viewer's shoulder
        settings.lightColor = {0.65f, 0.62f, 0.55f};
    }

    // The cat faces +z; the camera stands before it, a little above, looking back.
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 1.0f, 3.9f});
    cameraObject.GetTransform().SetEulerAngles({3.0f, 180.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetMain(true);
    camera.fieldOfView = 26.0f;
    camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};  // see-through in the icon

    // A round patch of the game's sky behind, with a rim, and a coin flying by.
    Disc(scene, "Rim", {0.0f, 0.8f, -0.62f}, 0.8f, 0.02f, k_DeepSky, glm::vec3(0.0f), false);
    Disc(scene, "Sky", {0.0f, 0.8f, -0.6f}, 0.71f, 0.02f, k_Sky, glm::vec3(0.0f), false);
    Disc(scene, "Coin", {-0.46f, 1.22f, -0.1f}, 0.2f, 0.06f, k_Gold, {0.0f, -30.0f, 0.0f});

    SceneObject& cat = scene.CreateObject("Tiny Cat");
    cat.GetTransform().SetPosition({0.06f, 0.0f, 0.0f});
    cat.GetTransform().SetEulerAngles({0.0f, 20.0f, 0.0f});
    AddCharacterLook(cat, "Tiny Cat");
}

} // namespace

void RegisterIconPortrait(Engine& engine) { engine.RegisterScene("IconPortrait", BuildPortrait); }

} // namespace content
