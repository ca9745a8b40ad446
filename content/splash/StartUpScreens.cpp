/*
 * Builds the look of the splash scene and of the preloader. BuildSplash adds the services and the
 * sandbox overlay first, then the camera, the two title lines and the SplashUI, which comes last
 * with the music player template. BuildPreloaderOverlay creates no root of its own: it turns the
 * object it is given into a canvas, then adds a shade, the text and the Preloader that gets the
 * text.
 */
#include "content/splash/StartUpScreens.h"

#include "content/services/SandboxPanels.h"
#include "content/services/ServicesContent.h"
#include "content/ui/UiStyle.h"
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
namespace palette = ui::palette;

Text& AddLabel(SceneObject& parent, const char* name, const char* text, float size, const glm::vec4& color) {
    return ui::Label(parent, name, text, size, TextAlignment::MiddleCenter, color);
}

} // namespace

void BuildSplash(Scene& scene, Ref<SceneObject> musicPlayerTemplate) {
    // First in the scene, so that the services wake before anything that may call them.
    BuildServices(scene);
    BuildSandboxOverlay(scene);

    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    camera.SetMain(true);
    camera.clearColor = palette::Night;

    SceneObject& canvas = scene.CreateObject("Splash Canvas");
    ui::MakeCanvas(canvas, 0);
    SceneObject& title = AddLabel(canvas, "Title", "Vontels Runner", ui::type::Display, palette::Gold).Owner();
    UiRect& titleRect = *title.GetComponent<UiRect>();
    // Anchors at both sides of mid-height keep the text centred at any screen width. The title
    // spans 40 - 70 = -30 to 110 and the subtitle below -90 to -30, so the two lines meet without
    // overlapping.
    titleRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    titleRect.SetSize({0.0f, 140.0f});
    titleRect.SetAnchoredPosition({0.0f, 40.0f});
    SceneObject& line = AddLabel(canvas, "Subtitle", "Run. Jump. Slide. Collect.", ui::type::Heading, palette::Muted).Owner();
    UiRect& lineRect = *line.GetComponent<UiRect>();
    lineRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    lineRect.SetSize({0.0f, 60.0f});
    lineRect.SetAnchoredPosition({0.0f, -60.0f});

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
