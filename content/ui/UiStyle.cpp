#include "content/ui/UiStyle.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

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

Image& PanelImage(SceneObject& object, const glm::vec4& color, int radius) {
    Image& image = object.AddComponent<Image>(SpriteFactory::RoundedPanel(radius), color);
    image.mode = Image::Mode::Sliced;
    return image;
}

Button& MakeButton(SceneObject& parent, const char* name, const char* caption, glm::vec2 size,
                   const glm::vec4& color) {
    SceneObject& object = Child(parent, name, size);
    Image& image = PanelImage(object, color, 12);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    Label(object, "Label", caption, type::Body);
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
    Icon(object, "Icon", GameIcons::Icon(shape), std::min(size.x, size.y) * 0.6f).SetColor(iconColor);
    return button;
}

void Place(SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    UiRect& rect = *object.GetComponent<UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = anchor;
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
}

void StyleFocusRing(Engine& engine) {
    if (UISystem* system = engine.FindSystem<UISystem>()) system->SetFocusRing(SpriteFactory::RoundedOutline(16, 4), palette::Focus, 6.0f);
}

void CancelKeys(SceneObject& object) { object.AddComponent<KeyShortcut>(std::vector<Key>{Key::Escape, Key::PadB}); }

void MakeCanvas(SceneObject& object, int sortOrder) {
    object.SetLayer(k_UiLayer);
    object.AddComponent<Canvas>().sortOrder = sortOrder;
    object.AddComponent<UiRect>();
}

} // namespace content::ui
