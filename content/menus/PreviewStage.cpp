/*
 * Builds the 3D sets seen within the menus: a pedestal for the loadout and a bare spot for the
 * main menu, each with a camera that draws over the UI. The spots are 40 units apart and the
 * cameras see no further than 20, so neither shows the other's character. The returned references
 * are what the screen builders need, so the stage comes first.
 */
#include "content/menus/MenuScreens.h"

#include "content/ui/UiStyle.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiViewport.h"

namespace content {

namespace {

using namespace platform;

// Far above the track's world, each spot with room of its own.
const glm::vec3 k_LoadoutSpot{0.0f, 200.0f, 0.0f};
const glm::vec3 k_DashboardSpot{40.0f, 200.0f, 0.0f};

// A camera that frames a character of about 1.5 units standing at `spot`, over the screens.
UiViewport& PreviewCamera(Scene& scene, const char* name, const glm::vec3& spot) {
    SceneObject& object = scene.CreateObject(name);
    // From 4.2 away and 1.35 up, tilted down by 10 degrees, a vertical view of 30 degrees covers
    // about 0.6 below the spot to 1.7 above it.
    object.GetTransform().SetPosition(spot + glm::vec3(0.0f, 1.35f, -4.2f));
    object.GetTransform().SetEulerAngles({10.0f, 0.0f, 0.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 30.0f;
    camera.nearClip = 0.5f;
    camera.farClip = 20.0f;
    // Only objects on the UI layer are drawn, so whatever is put on a spot needs that layer, as
    // the pedestal's disc does.
    camera.cullingMask = 1u << ui::k_UiLayer;
    // Keeps the colours of the screen already drawn, so the background stays visible around the
    // character, and resets only the depth.
    camera.clearMode = ClearMode::DepthOnly;
    camera.overUi = true;
    // The screens' own order, 20, which is below the popups' 30, so a popup still covers the
    // character.
    camera.uiSortOrder = k_MenuOrder;
    return object.AddComponent<UiViewport>();
}

// The disc the loadout's character turns on.
void Pedestal(Engine& engine, SceneObject& stage) {
    SceneObject& disc = engine.CreateObject("Pedestal", stage);
    disc.SetLayer(ui::k_UiLayer);
    // Half of the disc's height of 0.12, which brings its top face level with charPosition.
    disc.GetTransform().SetLocalPosition({0.0f, -0.06f, 0.0f});
    auto material = Material::Create("Pedestal", ui::palette::Secondary);
    MeshRenderer::Attach(disc, MeshFactory::Cylinder(0.75f, 0.12f, 40), material);
}

} // namespace

PreviewStage BuildPreviewStage(Scene& scene) {
    Engine& engine = scene.GetEngine();
    PreviewStage stage;
    SceneObject& loadout = scene.CreateObject("loadCharPos");
    loadout.GetTransform().SetPosition(k_LoadoutSpot);
    Pedestal(engine, loadout);
    SceneObject& top = engine.CreateObject("charPosition", loadout);
    stage.loadCharPos = loadout;
    stage.charPosition = top;
    loadout.SetActive(false);  // shown while the main menu is left

    SceneObject& menu = scene.CreateObject("characterObj");
    menu.GetTransform().SetPosition(k_DashboardSpot);
    stage.characterObj = menu;

    stage.loadoutView = PreviewCamera(scene, "Loadout Camera", k_LoadoutSpot);
    stage.dashboardView = PreviewCamera(scene, "Menu Camera", k_DashboardSpot);
    return stage;
}

} // namespace content
