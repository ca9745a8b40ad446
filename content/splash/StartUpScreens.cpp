#include "content/splash/StartUpScreens.h"

#include "content/characters/CharacterContent.h"
#include "content/services/SandboxPanels.h"
#include "content/services/ServicesContent.h"
#include "content/ui/UiStyle.h"
#include "flow/Preloader.h"
#include "flow/SplashUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "track/RunCamera.h"

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;

Text& AddLabel(SceneObject& parent, const char* name, const char* text, float size, const glm::vec4& color) {
    return ui::Label(parent, name, text, size, TextAlignment::MiddleCenter, color);
}

const glm::vec4 k_Grass{0.47f, 0.68f, 0.40f, 1.0f};
const glm::vec4 k_Lane{0.50f, 0.76f, 0.42f, 1.0f};
const glm::vec4 k_LaneDark{0.44f, 0.69f, 0.38f, 1.0f};
const glm::vec4 k_Verge{0.97f, 0.95f, 0.90f, 1.0f};
const glm::vec4 k_Post{0.45f, 0.30f, 0.18f, 1.0f};
const glm::vec4 k_Barricade{0.80f, 0.18f, 0.16f, 1.0f};
const glm::vec4 k_SkyTop{0.30f, 0.52f, 0.88f, 1.0f};
const glm::vec4 k_SkyLow{0.74f, 0.86f, 0.97f, 1.0f};

void Piece(Scene& scene, const char* name, const std::shared_ptr<Mesh>& mesh, glm::vec3 position, glm::vec3 scale,
           const std::shared_ptr<Material>& material) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    MeshRenderer::Attach(object, mesh, material);
}

// The game's own picture: the runner on the track of the day theme, from behind and above as a run
// shows it, coins ahead in its lane and a barricade beside them, under the sky.
void BuildSplashArt(Scene& scene) {
    if (auto* renderer = scene.GetEngine().FindSystem<RenderSystem>()) {
        RenderSettings& settings = renderer->Settings();
        settings.fog = true;
        settings.fogColor = k_SkyLow;
        settings.fogStart = 20.0f;
        settings.fogEnd = 90.0f;
    }
    auto sky = Material::Create("Splash Sky");
    sky->background = true;
    sky->lit = false;
    sky->fogged = false;
    MeshRenderer::Attach(scene.CreateObject("Sky"), MeshFactory::SkyDome(300.0f, k_SkyTop, k_SkyLow), sky);

    // One mesh and one material of each kind, shared by all its pieces: the first frame waits for them.
    const std::shared_ptr<Mesh> box = MeshFactory::Box();
    const std::shared_ptr<Mesh> post = MeshFactory::Cylinder(0.08f, 1.0f, 10);
    const auto grass = Material::Create("Grass", k_Grass);
    const auto lane = Material::Create("Lane", k_Lane);
    const auto laneDark = Material::Create("Lane", k_LaneDark);
    const auto verge = Material::Create("Verge", k_Verge);
    const auto postColour = Material::Create("Post", k_Post);
    const auto gold = Material::Create("Coin", ui::palette::Gold);
    const auto barricade = Material::Create("Barricade", k_Barricade);
    // In tiles: the fog is worked out at the corners, and a few far corners would fog it all.
    const std::shared_ptr<Mesh> tile = MeshFactory::Plane(8.0f, 8.0f);
    for (int across = -6; across < 6; ++across) {
        for (int along = -2; along < 12; ++along) {
            Piece(scene, "Grass", tile, {8.0f * static_cast<float>(across) + 4.0f, -0.02f, 8.0f * static_cast<float>(along)},
                  glm::vec3(1.0f), grass);
        }
    }
    for (int stripe = 0; stripe < 20; ++stripe) {
        float z = -6.0f + 4.0f * static_cast<float>(stripe);
        Piece(scene, "Lane", box, {0.0f, 0.0f, z + 2.0f}, {3.2f, 0.05f, 4.0f}, stripe % 2 ? laneDark : lane);
    }
    for (float side : {-1.0f, 1.0f}) {
        Piece(scene, "Verge", box, {side * 1.75f, 0.03f, 34.0f}, {0.3f, 0.1f, 80.0f}, verge);
        for (int i = 0; i < 9; ++i) {
            Piece(scene, "Post", post, {side * 2.1f, 0.5f, -2.0f + 9.0f * static_cast<float>(i)}, glm::vec3(1.0f), postColour);
        }
    }
    const std::shared_ptr<Mesh> coin = MeshFactory::Disc(0.3f, 0.08f, 24);
    for (int i = 0; i < 5; ++i) Piece(scene, "Coin", coin, {0.0f, 0.6f, 3.0f + 2.0f * static_cast<float>(i)}, glm::vec3(1.0f), gold);
    Piece(scene, "Barricade", box, {-1.0f, 0.45f, 9.0f}, {0.9f, 0.9f, 0.25f}, barricade);
    Piece(scene, "Barricade", box, {1.0f, 0.45f, 16.0f}, {0.9f, 0.9f, 0.25f}, barricade);

    AddCharacterLook(scene.CreateObject("Tiny Cat"), "Tiny Cat");

    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetMain(true);
    camera.clearColor = k_SkyLow;
    camera.farClip = 400.0f;
    RunCamera& framing = cameraObject.AddComponent<RunCamera>();
    framing.framesAlone = true;
    // The first frame is framed already: the splash never shows a frame out of place.
    RunCamera::Framing start = framing.FrameFor(camera.Aspect());
    cameraObject.GetTransform().SetPosition(start.offset);
    cameraObject.GetTransform().SetRotation(start.turn);
    camera.fieldOfView = start.fieldOfView;
}

} // namespace

void BuildSplash(Scene& scene, Ref<SceneObject> musicPlayerTemplate) {
    // First in the scene, so that the services wake before anything that may call them.
    BuildServices(scene);
    BuildSandboxOverlay(scene);

    BuildSplashArt(scene);

    // The name over the sky, on a band that keeps it legible on any sky.
    SceneObject& canvas = scene.CreateObject("Splash Canvas");
    ui::MakeCanvas(canvas, 0);
    SceneObject& band = ui::Child(canvas, "Band");
    UiRect& bandRect = *band.GetComponent<UiRect>();
    bandRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bandRect.pivot = {0.5f, 1.0f};
    bandRect.SetSize({0.0f, 230.0f});
    bandRect.SetAnchoredPosition({0.0f, -30.0f});
    band.AddComponent<Image>(nullptr, glm::vec4(glm::vec3(palette::Night), 0.55f));
    SceneObject& title = AddLabel(band, "Title", "Vontels Runner", ui::type::Display, palette::Gold).Owner();
    UiRect& titleRect = *title.GetComponent<UiRect>();
    titleRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    titleRect.pivot = {0.5f, 1.0f};
    titleRect.SetSize({-40.0f, 140.0f});
    titleRect.SetAnchoredPosition({0.0f, -16.0f});
    title.GetComponent<Text>()->minFontSize = ui::type::Title;
    SceneObject& line = AddLabel(band, "Subtitle", "Run. Jump. Slide. Collect.", ui::type::Heading, palette::Paper).Owner();
    UiRect& lineRect = *line.GetComponent<UiRect>();
    lineRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    lineRect.pivot = {0.5f, 0.0f};
    lineRect.SetSize({-40.0f, 60.0f});
    lineRect.SetAnchoredPosition({0.0f, 14.0f});

    SplashUI& splash = scene.CreateObject("Splash").AddComponent<SplashUI>();
    splash.musicPlayerPrefeb = musicPlayerTemplate;
}

void BuildPreloaderOverlay(SceneObject& preloader) {
    // Above every other screen of the main scene.
    ui::MakeCanvas(preloader, 100);
    SceneObject& shade = ui::Child(preloader, "Shade");
    shade.GetComponent<UiRect>()->Stretch();
    shade.AddComponent<Image>(nullptr, palette::Shade);

    Text& text = AddLabel(preloader, "Loading", "Loading", ui::type::Title, palette::Paper);
    UiRect& rect = *text.Owner().GetComponent<UiRect>();
    // A fixed box, 300 wide, centred on the screen: the text starts at its left edge, 150 left of
    // the centre, whatever its length.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSize({300.0f, 80.0f});
    text.alignment = TextAlignment::MiddleLeft;  // the dots grow without moving the word

    preloader.AddComponent<Preloader>().loadingTxt = text;
}

} // namespace content
