/*
 * Builds the scene the UI tests share: a UI system, one canvas, and helpers that put boxes,
 * buttons and a scroll view on it. MakeButton and ScrollList both start from Box, which takes a
 * centre in canvas pixels and turns it into a position relative to the parent.
 */
#include "UiTest.h"

#include "ui/VerticalLayout.h"

namespace testing_support {

using namespace platform;

UiTest::UiTest() {
    ui = &engine().AddSystem(std::make_unique<UISystem>());
    ui->SetScreenSize(1280, 720);
    canvas = &engine().CreateObject("Canvas");
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>().referenceResolution = {1280, 720};
}

SceneObject& UiTest::Box(SceneObject& parent, const char* name, glm::vec2 center, glm::vec2 size) {
    SceneObject& object = engine().CreateObject(name, parent);
    UiRect& rect = object.AddComponent<UiRect>();
    // Anchored at the parent's bottom-left corner, so that positions read as pixels on the canvas.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSize(size);
    glm::vec2 parentOrigin(0.0f);
    // UpdateLayout runs first so that ScreenMin gives the parent's present corner. A child centred
    // at (640, 360) in a 400 x 300 panel with the same centre gets (640 - 440, 360 - 210) = (200,
    // 150).
    if (const UiRect* parentRect = parent.GetComponent<UiRect>(); parentRect && &parent != canvas) {
        ui->UpdateLayout();
        parentOrigin = parentRect->ScreenMin();
    }
    rect.SetAnchoredPosition(center - parentOrigin);
    return object;
}

Button& UiTest::MakeButton(SceneObject& parent, const char* name, glm::vec2 center, glm::vec2 size) {
    SceneObject& object = Box(parent, name, center, size);
    Image& image = object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    std::string entry = std::string(name) + " clicked";
    // The text is captured by value, since the listener runs after this function has returned.
    button.onClick.AddListener([this, entry] { journal.push_back(entry); });
    return button;
}

ScrollView& UiTest::ScrollList() {
    SceneObject& viewport = Box(*canvas, "Viewport", {640, 360}, {400, 300});
    viewport.AddComponent<Image>();
    ScrollView& scroll = viewport.AddComponent<ScrollView>();
    SceneObject& column = engine().CreateObject("Content", viewport);
    column.AddComponent<UiRect>();
    column.AddComponent<VerticalLayout>().spacing = 10.0f;
    scroll.content = column.GetComponent<UiRect>();
    return scroll;
}

} // namespace testing_support
