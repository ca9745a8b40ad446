#include "content/splash/StartUpScreens.h"

#include "flow/Preloader.h"
#include "flow/SplashUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace content {

namespace {

using namespace platform;

constexpr int k_UiLayer = 5;
const glm::vec4 k_Night{0.09f, 0.11f, 0.2f, 1.0f};
const glm::vec4 k_Gold{1.0f, 0.8f, 0.25f, 1.0f};

SceneObject& UiChild(SceneObject& parent, const char* name) {
    SceneObject& object = parent.GetEngine().CreateObject(name, parent);
    object.SetLayer(k_UiLayer);
    object.AddComponent<UiRect>();
    return object;
}

Text& AddLabel(SceneObject& parent, const char* name, const char* text, float size, const glm::vec4& color) {
    SceneObject& object = UiChild(parent, name);
    Text& label = object.AddComponent<Text>(text, size, color);
    label.alignment = TextAlignment::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

void MakeScreen(SceneObject& object, int sortOrder) {
    object.SetLayer(k_UiLayer);
    object.AddComponent<Canvas>().sortOrder = sortOrder;
    object.AddComponent<UiRect>();
}

} // namespace

void BuildSplash(Scene& scene, Ref<SceneObject> musicPlayerTemplate) {
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    camera.SetMain(true);
    camera.clearColor = k_Night;

    SceneObject& canvas = scene.CreateObject("Splash Canvas");
    MakeScreen(canvas, 0);
    SceneObject& title = AddLabel(canvas, "Title", "Vontels Runner", 96.0f, k_Gold).Owner();
    UiRect& titleRect = *title.GetComponent<UiRect>();
    titleRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    titleRect.SetSize({0.0f, 140.0f});
    titleRect.SetAnchoredPosition({0.0f, 40.0f});
    SceneObject& line = AddLabel(canvas, "Subtitle", "Run. Jump. Slide. Collect.", 32.0f, glm::vec4(0.85f)).Owner();
    UiRect& lineRect = *line.GetComponent<UiRect>();
    lineRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    lineRect.SetSize({0.0f, 60.0f});
    lineRect.SetAnchoredPosition({0.0f, -60.0f});

    SplashUI& splash = scene.CreateObject("Splash").AddComponent<SplashUI>();
    splash.musicPlayerPrefeb = musicPlayerTemplate;
}

void BuildPreloaderOverlay(SceneObject& preloader) {
    // Above every other screen of the main scene.
    MakeScreen(preloader, 100);
    SceneObject& shade = UiChild(preloader, "Shade");
    shade.GetComponent<UiRect>()->Stretch();
    shade.AddComponent<Image>(nullptr, glm::vec4(0.0f, 0.0f, 0.0f, 0.75f));

    Text& text = AddLabel(preloader, "Loading", "Loading", 48.0f, glm::vec4(1.0f));
    UiRect& rect = *text.Owner().GetComponent<UiRect>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSize({300.0f, 80.0f});
    text.alignment = TextAlignment::MiddleLeft;  // the dots grow without moving the word

    preloader.AddComponent<Preloader>().loadingTxt = text;
}

} // namespace content
