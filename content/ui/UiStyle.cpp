/*
 * Builds the game's UI objects: builders add a child to a parent, give it components and return a
 * reference for the caller to go on with. Child is the base, and since it adds the UiRect, Label,
 * Place and the composite builders use that component without checking for null. Popup and
 * CounterPill combine panels, icons and labels, and CloseButton is an IconButton moved by Place. A
 * portrait placement comes last, because its first call records the rectangle as it then stands.
 */
#include "content/ui/UiStyle.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace content::ui {

using namespace platform;

SceneObject& Child(SceneObject& parent, const char* name, glm::vec2 size) {
    SceneObject& object = parent.GetEngine().CreateObject(name, parent);
    object.SetLayer(k_UiLayer);
    object.AddComponent<UiRect>().SetSize(size);
    return object;
}

Text& Label(SceneObject& parent, const char* name, const char* text, float size, TextAlignment alignment,
            const glm::vec4& color) {
    SceneObject& object = Child(parent, name);
    object.GetComponent<UiRect>()->Stretch();
    Text& label = object.AddComponent<Text>(text, size, color);
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

// Multiplies a copy of the white panel's pixels, so the factory's sprite stays as it was. The
// bytes are taken as four channels per pixel, and i % 4 picks the matching component of the
// colour, alpha included. The border is passed on so that the result slices like the original.
std::shared_ptr<Sprite> TintedPanel(int radius, const glm::vec4& color) {
    std::shared_ptr<Sprite> white = SpriteFactory::RoundedPanel(radius);
    std::vector<uint8_t> pixels = white->Pixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        // A component of 0.55 turns 255 into 140. The clamp keeps the product within a byte: 1.2
        // would give 306, which the cast would wrap to 50.
        pixels[i] = static_cast<uint8_t>(std::lround(pixels[i] * std::clamp(color[static_cast<int>(i % 4)], 0.0f, 1.0f)));
    }
    return std::make_shared<Sprite>(white->Name() + " tinted", white->Width(), white->Height(), std::move(pixels), white->Border());
}

Image& PanelImage(SceneObject& object, const glm::vec4& color, int radius) {
    Image& image = object.AddComponent<Image>(SpriteFactory::RoundedPanel(radius), color);
    image.mode = Image::Mode::Sliced;
    return image;
}

namespace {
// A button that takes no input reads so at a glance: its face fades toward the panel under it and its
// caption dims (a Claim not yet earned, a Buy out of reach).
void DisabledLook(Button& button) {
    button.tints.disabled = {0.55f, 0.57f, 0.65f, 0.4f};
    button.tints.disabledCaption = {0.8f, 0.8f, 0.85f, 0.5f};
}
}

Button& MakeButton(SceneObject& parent, const char* name, const char* caption, glm::vec2 size,
                   const glm::vec4& color) {
    SceneObject& object = Child(parent, name, size);
    Image& image = PanelImage(object, color, 12);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    button.captionGraphic = &Label(object, "Label", caption, type::Body);
    DisabledLook(button);
    return button;
}

Image& Icon(SceneObject& parent, const char* name, std::shared_ptr<Sprite> sprite, float size) {
    Image& image = Child(parent, name, {size, size}).AddComponent<Image>(std::move(sprite));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Button& IconButton(SceneObject& parent, const char* name, IconShape shape, glm::vec2 size, const glm::vec4& color,
                   const glm::vec4& iconColor) {
    SceneObject& object = Child(parent, name, size);
    Image& image = PanelImage(object, color, 12);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    // The icon's side is 0.6 of the button's shorter side, so a 120 by 80 button gets a 48 unit
    // icon.
    Image& icon = Icon(object, "Icon", GameIcons::Icon(shape), std::min(size.x, size.y) * 0.6f);
    icon.SetColor(iconColor);
    button.captionGraphic = &icon;
    DisabledLook(button);
    return button;
}

// With both anchors on one point the parent's size adds nothing to the rectangle, and the same
// point as pivot makes the position an offset between matching corners: {1, 1} with {-12, -12}
// puts the top-right corner 12 units inside the parent's.
void Place(SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    UiRect& rect = *object.GetComponent<UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = anchor;
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
}

void PlacePortraitBetween(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                          glm::vec2 sizeDelta) {
    OrientedRect* oriented = object.GetComponent<OrientedRect>();
    // Only the first call captures the landscape rectangle; later calls replace the portrait one
    // alone, so a Place made in between does not reach the stored landscape values.
    if (!oriented) {
        oriented = &object.AddComponent<OrientedRect>();
        oriented->landscape = OrientedRect::Of(*object.GetComponent<UiRect>());
    }
    // Size delta goes before position here, the reverse of the parameters; both are vec2, so the
    // compiler would not notice a mix-up.
    oriented->portrait = {anchorMin, anchorMax, pivot, sizeDelta, position};
}

void PlacePortrait(SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    PlacePortraitBetween(object, anchor, anchor, anchor, position, size);
}

Text& PlacedLabel(SceneObject& parent, const char* name, const char* text, float size, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 box, TextAlignment alignment, const glm::vec4& color) {
    Text& label = Label(parent, name, text, size, alignment, color);
    Place(label.Owner(), anchor, position, box);
    return label;
}

// The label argument names the text object; the text itself starts as "0". At the default 220 by
// 56 the corner radius is 28 and the icon 40, covering 12 to 52 from the left. The height must
// exceed 16 for the icon to have a size.
Text& CounterPill(SceneObject& parent, const char* name, const char* label, IconShape shape, const glm::vec4& color, glm::vec2 size) {
    SceneObject& pill = Child(parent, name, size);
    PanelImage(pill, palette::Panel, static_cast<int>(size.y / 2.0f));
    float iconSize = size.y - 16.0f;
    SceneObject& icon = Icon(pill, "Icon", GameIcons::Icon(shape, color), iconSize).Owner();
    Place(icon, {0.0f, 0.5f}, {12.0f, 0.0f}, {iconSize, iconSize});
    Text& number = Label(pill, label, "0", type::Heading, TextAlignment::MiddleLeft, color);
    UiRect& rect = *number.Owner().GetComponent<UiRect>();
    rect.Stretch();
    // For a 40 unit icon the text is 76 narrower than the pill and shifted 30 to the right: with a
    // centred pivot that leaves 68 free on the left, past the icon, and 8 on the right.
    rect.SetAnchoredPosition({(iconSize + 20.0f) / 2.0f, 0.0f});
    rect.sizeDelta = {-(iconSize + 36.0f), 0.0f};
    return number;
}

SceneObject& Popup(SceneObject& parent, const char* name, const char* title, glm::vec2 size, SceneObject** root) {
    SceneObject& popup = Child(parent, name);
    popup.GetComponent<UiRect>()->Stretch();
    popup.AddComponent<DialogKeys>();
    SceneObject& shade = Child(popup, "Shade");
    shade.GetComponent<UiRect>()->Stretch();
    shade.AddComponent<Image>(nullptr, palette::Shade);
    SceneObject& panel = Child(popup, "Panel");
    Place(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    PanelImage(panel, palette::PopupPanel, 20);
    // The title gives up k_Thumb + 20 on both sides. CloseButton takes k_Thumb + 12 on the right,
    // so 8 units stay between them, and the equal cut on the left keeps the title centred.
    PlacedLabel(panel, "Title", title, type::Title, {0.5f, 1.0f}, {0.0f, -20.0f}, {size.x - 2.0f * (k_Thumb + 20.0f), 64.0f},
                TextAlignment::MiddleCenter, palette::Gold);
    // The root holds both shade and panel, so hiding the whole popup goes through it, not through
    // the returned panel.
    if (root) *root = &popup;
    return panel;
}

Button& CloseButton(SceneObject& panel, const char* name) {
    Button& close = IconButton(panel, name, IconShape::Cross, {k_Thumb, k_Thumb});
    Place(close.Owner(), {1.0f, 1.0f}, {-12.0f, -12.0f}, {k_Thumb, k_Thumb});
    CancelKeys(close.Owner());
    return close;
}

ArrowPair Arrows(SceneObject& row, float size) {
    Button& previous = IconButton(row, "prevButton", IconShape::ArrowLeft, {size, size});
    Place(previous.Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {size, size});
    Button& next = IconButton(row, "nextButton", IconShape::ArrowRight, {size, size});
    Place(next.Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, {size, size});
    return {&previous, &next};
}

void StyleFocusRing(Engine& engine) {
    // Without a UISystem in the engine this does nothing, so the system has to be added before the
    // call.
    if (UISystem* system = engine.FindSystem<UISystem>()) system->SetFocusRing(SpriteFactory::RoundedOutline(16, 4), palette::Focus, 6.0f);
}

void CancelKeys(SceneObject& object) { object.AddComponent<KeyShortcut>(std::vector<Key>{Key::Escape, Key::PadB}); }

void MakeCanvas(SceneObject& object, int sortOrder) {
    object.SetLayer(k_UiLayer);
    object.AddComponent<Canvas>().sortOrder = sortOrder;
    object.AddComponent<UiRect>();
}

} // namespace content::ui
