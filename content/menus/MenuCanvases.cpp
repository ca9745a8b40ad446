/*
 * Makes the two kinds of canvas the menus are built on: a titled screen over a full-size
 * background, and a bare canvas for popups, whose higher order (30 against 20) puts it in front.
 */
#include "content/menus/MenuScreens.h"

#include "content/ui/UiStyle.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace content {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

SceneObject& BuildMenuCanvas(Scene& scene, const char* name, const char* title) {
    SceneObject& canvas = scene.CreateObject(name);
    ui::MakeCanvas(canvas, k_MenuOrder);
    // Created before the title and whatever the caller adds, so that it is drawn behind them.
    SceneObject& background = ui::Child(canvas, "Background");
    background.GetComponent<UiRect>()->Stretch();
    background.AddComponent<Image>(nullptr, palette::Night);
    ui::PlacedLabel(canvas, "Title", title, type::Title, {0.5f, 1.0f}, {0.0f, -20.0f}, {440.0f, 64.0f}, TextAlignment::MiddleCenter,
                    palette::Gold);
    return canvas;
}

SceneObject& BuildPopupCanvas(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Popups");
    ui::MakeCanvas(canvas, k_MenuPopupOrder);
    return canvas;
}

} // namespace content
