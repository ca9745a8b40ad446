/*
 * Builds a test scene of two halves: a 3D track seen by one camera, and a canvas of controls.
 * Small helpers make most UI objects, so these share a layer and have a UiRect before anything
 * else is added. The controls report to one DemoPanel on the canvas, which is created first
 * because the listeners and label references are tied to it as the controls are made. That
 * component also links the halves: the blink value it sets each frame is what the runner's
 * material follows.
 */
#include "content/demo/RenderDemo.h"

#include "content/demo/DemoPanel.h"
#include "content/ui/GameIcons.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VerticalLayout.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace content {

namespace {

using namespace platform;

const glm::vec4 k_Sky{0.62f, 0.78f, 0.92f, 1.0f};
const glm::vec4 k_Ink{0.08f, 0.1f, 0.16f, 1.0f};

// Adds the UiRect before returning, since callers fetch it with GetComponent and use it at once.
// Layer 5 is the one the main camera masks out.
SceneObject& UiObject(SceneObject& parent, const char* name, glm::vec2 size = {100.0f, 100.0f}) {
    SceneObject& object = parent.GetEngine().CreateObject(name, parent);
    object.SetLayer(5);
    object.AddComponent<UiRect>().SetSize(size);
    return object;
}

// Fills its parent with the text, so the parent's size decides the room and UiObject's default 100
// by 100 doesn't last. Callers that want an inset call Stretch again.
Text& Label(SceneObject& parent, const char* name, const char* text, float size, TextAlignment alignment,
            const glm::vec4& color = glm::vec4(1.0f)) {
    SceneObject& object = UiObject(parent, name);
    object.GetComponent<UiRect>()->Stretch();
    Text& label = object.AddComponent<Text>(text, size, color);
    label.alignment = alignment;
    return label;
}

Button& MakeButton(SceneObject& parent, const char* name, const char* caption, const glm::vec4& color, glm::vec2 size) {
    SceneObject& object = UiObject(parent, name, size);
    Image& image = object.AddComponent<Image>(SpriteFactory::RoundedPanel(12), color);
    image.mode = Image::Mode::Sliced;
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    // The caption covers the whole button, so it must let the pointer through to the image
    // beneath.
    Label(object, "Label", caption, 24.0f, TextAlignment::MiddleCenter).raycastTarget = false;
    return button;
}

void BuildWorld(Scene& scene) {
    Engine& engine = scene.GetEngine();
    if (auto* renderer = engine.FindSystem<RenderSystem>()) {
        RenderSettings& settings = renderer->Settings();
        settings.fog = true;
        settings.fogColor = k_Sky;
        settings.fogStart = 25.0f;
        settings.fogEnd = 140.0f;
    }
    // A global, so it bends everything whose material leaves `curved` on; the sky, runner and
    // shadow below turn it off.
    ShaderGlobals::SetGlobalFloat("_CurveStrength", 0.0015f);

    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 2.6f, -5.0f});
    cameraObject.GetTransform().SetEulerAngles({10.0f, 0.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetMain(true);
    camera.clearColor = k_Sky;
    camera.farClip = 400.0f;
    camera.cullingMask = ~(1u << 5);  // the UI layer holds no 3D objects here

    auto sky = Material::Create("Sky");
    // The dome's radius of 300 lies past the fog's end at 140, so with fog on it would be one flat
    // colour. It stays inside the far clip of 400, and shares k_Sky with the fog and the clear
    // colour so that the far track melts into it.
    sky->background = true;
    sky->lit = false;
    sky->fogged = false;
    sky->curved = false;
    SceneObject& skyObject = scene.CreateObject("Sky");
    MeshRenderer::Attach(skyObject, MeshFactory::SkyDome(300.0f, {0.3f, 0.5f, 0.85f, 1.0f}, k_Sky), sky);

    SceneObject& track = scene.CreateObject("Track");
    auto tile = MeshFactory::Box({3.3f, 0.2f, 3.8f});
    auto groundA = Material::Create("GroundA", {0.42f, 0.62f, 0.36f, 1.0f});
    auto groundB = Material::Create("GroundB", {0.36f, 0.55f, 0.32f, 1.0f});
    // Tiles are 3.8 long at steps of 4, which leaves gaps of 0.2. Each is 0.2 high and centred at
    // -0.1, so its top is at y = 0, the ground level the rest stands on.
    for (int i = 0; i < 60; ++i) {
        SceneObject& object = engine.CreateObject("Tile", track);
        object.GetTransform().SetLocalPosition({0.0f, -0.1f, static_cast<float>(i) * 4.0f});
        MeshRenderer::Attach(object, tile, i % 2 == 0 ? groundA : groundB);
    }
    auto pillar = MeshFactory::Cylinder(0.25f, 3.0f, 16);
    auto stone = Material::Create("Stone", {0.92f, 0.9f, 0.86f, 1.0f});
    for (int i = 0; i < 30; ++i) {
        for (float side : {-2.4f, 2.4f}) {
            SceneObject& object = engine.CreateObject("Pillar", track);
            object.GetTransform().SetLocalPosition({side, 1.5f, static_cast<float>(i) * 8.0f + 2.0f});
            MeshRenderer::Attach(object, pillar, stone);
        }
    }
    auto barrier = MeshFactory::Box({0.9f, 1.0f, 0.4f});
    auto red = Material::Create("Barrier", {0.85f, 0.2f, 0.18f, 1.0f});
    for (int i = 0; i < 20; ++i) {
        SceneObject& object = engine.CreateObject("Barrier", track);
        object.SetLayer(9);
        // i % 3 - 1 walks the lanes -1, 0, 1: barrier 4 gives 1 - 1 = 0 and stands in the middle
        // at z = 14 + 36 = 50.
        object.GetTransform().SetLocalPosition({static_cast<float>(i % 3 - 1), 0.5f, 14.0f + static_cast<float>(i) * 9.0f});
        MeshRenderer::Attach(object, barrier, red);
    }
    auto coin = MeshFactory::Disc(0.3f, 0.08f, 20);
    auto gold = Material::Create("Gold", {1.0f, 0.8f, 0.2f, 1.0f});
    for (int i = 0; i < 60; ++i) {
        SceneObject& object = engine.CreateObject("Coin", track);
        object.SetLayer(8);
        // Ten coins in a row share a lane before the next begins: coin 25 gives 2 % 3 - 1 = 1, and
        // coin 30 is back at -1.
        float lane = static_cast<float>((i / 10) % 3 - 1);
        object.GetTransform().SetLocalPosition({lane, 0.6f, 6.0f + static_cast<float>(i) * 1.5f});
        MeshRenderer::Attach(object, coin, gold);
    }

    auto runnerMaterial = Material::Create("Runner", {0.95f, 0.45f, 0.15f, 1.0f});
    runnerMaterial->blinks = true;
    runnerMaterial->curved = false;
    SceneObject& runner = scene.CreateObject("Runner");
    runner.GetTransform().SetPosition({0.0f, 0.8f, 1.5f});
    MeshRenderer::Attach(runner, MeshFactory::Capsule(0.35f, 1.6f, 20), runnerMaterial);

    auto shadow = Material::Create("Shadow", {0.0f, 0.0f, 0.0f, 0.35f});
    shadow->lit = false;
    shadow->transparent = true;
    shadow->curved = false;
    SceneObject& shadowObject = engine.CreateObject("Shadow", runner);
    // Relative to the runner's centre at 0.8, this puts the shadow at y = 0.01, just over the
    // tiles, where a plane at exactly 0 would flicker against their tops.
    shadowObject.GetTransform().SetLocalPosition({0.0f, -0.79f, 0.0f});
    MeshRenderer::Attach(shadowObject, MeshFactory::Plane(0.9f, 0.9f), shadow);

    auto sparkle = Material::Create("Sparkle", {1.0f, 0.95f, 0.6f, 0.9f});
    SceneObject& sparkles = scene.CreateObject("Sparkles");
    auto& particles = sparkles.AddComponent<ParticleRenderer>(sparkle);
    for (int i = 0; i < 24; ++i) {
        float angle = glm::two_pi<float>() * static_cast<float>(i) / 24.0f;
        // A ring of 24 points, 15 degrees apart, round the first coin, which also stands at (-1,
        // 0.6, 6).
        particles.Particles().push_back({{-1.0f + 0.55f * std::cos(angle), 0.6f + 0.55f * std::sin(angle), 6.0f}, 0.09f, glm::vec4(1.0f)});
    }
}

void BuildUi(Scene& scene) {
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.SetLayer(5);
    canvasObject.AddComponent<UiRect>();
    canvasObject.AddComponent<Canvas>();
    DemoPanel& handlers = canvasObject.AddComponent<DemoPanel>();

    SceneObject& hud = UiObject(canvasObject, "Hud", {520.0f, 48.0f});
    auto& hudRect = *hud.GetComponent<UiRect>();
    // Anchor and pivot are both the top-left corner, and y points up, so the offset of -20 moves
    // the bar down from the edge.
    hudRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    hudRect.pivot = {0.0f, 1.0f};
    hudRect.SetAnchoredPosition({24.0f, -20.0f});
    Label(hud, "Title", "Vontels Runner \xE2\x80\x94 render demo", 30.0f, TextAlignment::MiddleLeft);

    SceneObject& panel = UiObject(canvasObject, "Panel", {400.0f, 640.0f});
    auto& panelRect = *panel.GetComponent<UiRect>();
    panelRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    panelRect.pivot = {1.0f, 0.5f};
    panelRect.SetAnchoredPosition({-24.0f, 0.0f});
    Image& panelImage = panel.AddComponent<Image>(SpriteFactory::RoundedPanel(20), glm::vec4(k_Ink.x, k_Ink.y, k_Ink.z, 0.85f));
    panelImage.mode = Image::Mode::Sliced;
    auto& column = panel.AddComponent<VerticalLayout>();
    column.padding = {20.0f, 20.0f, 20.0f, 20.0f};
    // The nine rows add up to 370, the eight gaps to 96 and the padding to 40: 506 of the panel's
    // 640, which leaves 134 for more.
    column.spacing = 12.0f;

    // A width of 0 here and in the rows below leaves it to the column, which has 400 - 2 * 20 =
    // 360 to give.
    UiObject(panel, "Heading", {0.0f, 40.0f}).AddComponent<Text>("Every control", 30.0f);

    Button& button = MakeButton(panel, "Button", "Press me", {0.2f, 0.55f, 0.95f, 1.0f}, {0.0f, 56.0f});
    button.onClick.AddListener(handlers, &DemoPanel::OnClick);
    Text& clicks = UiObject(panel, "Clicks", {0.0f, 30.0f}).AddComponent<Text>("Clicks: 0", 24.0f);
    handlers.clicksText = &clicks;

    SceneObject& sliderObject = UiObject(panel, "Slider", {0.0f, 28.0f});
    sliderObject.AddComponent<Image>(SpriteFactory::RoundedPanel(8), glm::vec4(0.25f, 0.27f, 0.33f, 1.0f)).mode = Image::Mode::Sliced;
    SceneObject& fill = UiObject(sliderObject, "Fill", {0.0f, 0.0f});
    fill.AddComponent<Image>(SpriteFactory::RoundedPanel(8), glm::vec4(0.3f, 0.8f, 0.45f, 1.0f)).mode = Image::Mode::Sliced;
    SceneObject& handle = UiObject(sliderObject, "Handle", {32.0f, 8.0f});
    handle.AddComponent<Image>(ui::GameIcons::Icon(ui::IconShape::Circle, 64));
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.targetGraphic = handle.GetComponent<Image>();
    slider.fillRect = fill.GetComponent<UiRect>();
    slider.handleRect = handle.GetComponent<UiRect>();
    // Set before the listener is added and without notifying, so OnSlide hasn't run and the label
    // below must start with the matching "Volume: 50%".
    slider.SetValueWithoutNotify(0.5f);
    slider.onValueChanged.AddListener(handlers, &DemoPanel::OnSlide);
    Text& value = UiObject(panel, "Value", {0.0f, 30.0f}).AddComponent<Text>("Volume: 50%", 24.0f);
    handlers.valueText = &value;

    SceneObject& fieldObject = UiObject(panel, "Name", {0.0f, 50.0f});
    Image& fieldImage = fieldObject.AddComponent<Image>(SpriteFactory::RoundedPanel(10), glm::vec4(0.95f, 0.95f, 0.97f, 1.0f));
    fieldImage.mode = Image::Mode::Sliced;
    InputField& field = fieldObject.AddComponent<InputField>();
    field.targetGraphic = &fieldImage;
    field.characterLimit = 12;
    // This label and the placeholder ignore the pointer so that a press lands on the field's own
    // image, and both are stretched again with an inset of 12 in place of Label's full stretch.
    Text& fieldText = Label(fieldObject, "Text", "", 24.0f, TextAlignment::MiddleLeft, k_Ink);
    fieldText.wrap = false;
    fieldText.raycastTarget = false;
    fieldText.Owner().GetComponent<UiRect>()->Stretch(12.0f);
    Text& placeholder = Label(fieldObject, "Placeholder", "Type your name", 24.0f, TextAlignment::MiddleLeft, {0.5f, 0.5f, 0.55f, 1.0f});
    placeholder.raycastTarget = false;
    placeholder.Owner().GetComponent<UiRect>()->Stretch(12.0f);
    field.textComponent = &fieldText;
    field.placeholder = &placeholder;
    field.onEndEdit.AddListener(handlers, &DemoPanel::OnName);
    // The same text OnName writes for an empty name, so ending an edit with an empty field brings
    // back the starting state.
    Text& greeting = UiObject(panel, "Greeting", {0.0f, 30.0f}).AddComponent<Text>("Hello!", 24.0f);
    handlers.nameText = &greeting;

    SceneObject& icons = UiObject(panel, "Icons", {0.0f, 56.0f});
    auto& row = icons.AddComponent<HorizontalLayout>();
    row.spacing = 10.0f;
    // Without stretching the icons stay 48 wide: six of them and five gaps of 10 make 338, within
    // the column's 360.
    row.stretchChildren = false;
    row.childAlignment = TextAlignment::MiddleCenter;
    const std::pair<ui::IconShape, glm::vec4> shapes[] = {
        {ui::IconShape::Heart, {0.95f, 0.3f, 0.35f, 1.0f}}, {ui::IconShape::Star, {1.0f, 0.85f, 0.25f, 1.0f}},
        {ui::IconShape::Coin, {1.0f, 0.78f, 0.2f, 1.0f}},   {ui::IconShape::Magnet, {0.9f, 0.25f, 0.25f, 1.0f}},
        {ui::IconShape::Shield, {0.35f, 0.7f, 1.0f, 1.0f}}, {ui::IconShape::Lightning, {1.0f, 0.95f, 0.4f, 1.0f}}};
    for (const auto& [shape, color] : shapes) {
        UiObject(icons, ui::GameIcons::ShapeName(shape), {48.0f, 48.0f}).AddComponent<Image>(ui::GameIcons::Icon(shape), color);
    }

    Button& disabled = MakeButton(panel, "Disabled", "Not now", {0.2f, 0.55f, 0.95f, 1.0f}, {0.0f, 50.0f});
    disabled.SetInteractable(false);

    // A child of the canvas, not of the panel: inside it, the button would shrink to nothing with
    // the panel and couldn't bring it back.
    Button& toggle = MakeButton(canvasObject, "Toggle", "Hide or show", {0.95f, 0.55f, 0.2f, 1.0f}, {240.0f, 56.0f});
    auto& toggleRect = *toggle.Owner().GetComponent<UiRect>();
    toggleRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    toggleRect.pivot = {0.0f, 0.0f};
    toggleRect.SetAnchoredPosition({24.0f, 24.0f});
    toggle.onClick.AddListener(handlers, &DemoPanel::TogglePanel);
    handlers.panel = &panelRect;

    // A faded-out layer over everything: while its opacity is 0 it lets every click through.
    SceneObject& overlay = UiObject(canvasObject, "Overlay");
    // Added last, so it lies over the controls; its own button would take their clicks if the
    // group's opacity weren't 0.
    overlay.GetComponent<UiRect>()->Stretch();
    overlay.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    overlay.AddComponent<Image>(nullptr, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    overlay.AddComponent<Button>();
}

} // namespace

void RegisterRenderDemo(Engine& engine) {
    engine.RegisterScene("RenderDemo", [](Scene& scene) {
        BuildWorld(scene);
        BuildUi(scene);
    });
}

} // namespace content
