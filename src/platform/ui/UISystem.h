#pragma once

#include "core/EngineSystem.h"
#include "core/Ref.h"
#include "render/OverlayList.h"
#include "ui/InputField.h"
#include "ui/UiAtlas.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Canvas;
class Control;
class DialogKeys;
class Graphic;
class KeyShortcut;
class ListNavigation;
class ScrollView;
class RenderSystem;
class SceneObject;
class Text;
class TextLayout;
class UiPainter;
class UiRect;
struct UiBox;

// The UI of every enabled canvas: lays the rectangles out, paints them over the 3D view (canvases
// by sort order, objects in sibling order, children over parents), and routes the pointer: a press
// goes to the topmost raycast-target graphic under it and from there to the nearest control at or
// above it, which takes it only when interactable (a non-interactable control still catches it).
// Canvas groups that do not block raycasts, or have faded to 0, let it through. Keyboard text goes
// to the focused input field; key presses of the frame go to the buttons' key shortcuts. Positions are
// screen pixels from the bottom-left corner.
class UISystem final : public EngineSystem, public OverlayPainter {
public:
    UISystem();
    ~UISystem() override;

    // Paints into that renderer's overlay and takes its screen size. Add the UI system after the
    // render system, so that it goes first when the engine ends.
    void AttachTo(RenderSystem& renderer);
    // Stops painting into the renderer (for a renderer that goes first).
    void Detach();
    void SetScreenSize(int width, int height);
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Lays out every rectangle now (painting and the pointer do it themselves).
    void UpdateLayout();
    // The topmost graphic that catches a pointer at `position`, or none.
    Graphic* GraphicAt(glm::vec2 position);
    // The control a press at `position` reaches when it takes input, or none.
    Control* ControlAt(glm::vec2 position);

    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    // The press ends without a click (the touch was cancelled).
    void PointerCancel();
    bool IsPointerDown() const { return m_PointerDown; }

    void Focus(InputField* field);
    InputField* FocusedField() const { return m_Focused.Get(); }
    bool WantsTextInput() const { return m_Focused.Get() != nullptr; }
    // Keys go to the UI rather than the game: a field is being typed into or a dialog is shown.
    bool WantsKeys() const;
    void TypeText(const std::string& utf8);
    // To the focused field, else to the dialog shown last; true when the key did something.
    bool PressKey(UiKey key);
    // Dialogs that take the keys, told by the dialogs as they are shown and hidden.
    void DialogShown(DialogKeys& dialog);
    void DialogHidden(DialogKeys& dialog);
    DialogKeys* TopDialog() const;

    // Enabled shortcuts and list navigations register themselves.
    void AddShortcut(KeyShortcut& shortcut);
    void RemoveShortcut(KeyShortcut& shortcut);
    void AddNavigation(ListNavigation& navigation);
    void RemoveNavigation(ListNavigation& navigation);

    // The wheel turned `notches` (positive: away from the player, which scrolls up) over `position`:
    // the scroll view under it scrolls. True when one did.
    bool Scroll(glm::vec2 position, float notches);
    // The scroll view whose viewport a press at `position` lands in, or none.
    ScrollView* ScrollViewAt(glm::vec2 position);

    // Clicks the buttons whose shortcut keys were pressed this frame, and moves the list navigations,
    // the topmost canvas's first (after the input system's poll).
    void OnInputPoll(Engine& engine) override;
    void PaintOverlay(OverlayList& list, int screenWidth, int screenHeight) override;
    void OnFrameEnd(Engine& engine) override;

    UiAtlas& Atlas() { return m_Atlas; }
    // Graphics painted (or hit-testable) in the last layout pass.
    size_t LaidOutGraphicCount() const { return m_Entries.size(); }

private:
    struct Frame {
        glm::vec2 origin;  // screen pixel of the rectangle's pivot
        glm::vec2 scale;   // pixels per unit
        glm::vec2 min;     // rectangle around the pivot, in its own units
        glm::vec2 max;
        float alpha;
        bool interactable;
        bool blocks;
        Control* control;  // nearest control at or above
        ScrollView* scroll; // nearest scroll view above
        glm::vec2 clipMin;  // what is outside this screen rectangle is cut away
        glm::vec2 clipMax;
    };
    struct Entry {
        Graphic* graphic;
        Control* control;
        glm::vec2 min;
        glm::vec2 max;
        bool blocks;
        ScrollView* scroll;
    };

    void Walk(UiPainter* painter);
    void Visit(SceneObject& object, const Frame& parent, bool root, size_t depth, UiPainter* painter);
    void PaintCaret(UiPainter& painter, const InputField& field, const Text& text, const UiBox& box,
                    float alpha);
    const Entry* EntryAt(glm::vec2 position);

    RenderSystem* m_Renderer = nullptr;
    int m_Width = 1280;
    int m_Height = 720;
    UiAtlas m_Atlas;
    std::vector<Canvas*> m_Roots;
    std::vector<Entry> m_Entries;
    std::vector<std::vector<UiRect*>> m_LayoutChildren;  // per depth
    std::vector<glm::vec4> m_LayoutBoxes;
    std::vector<Graphic*> m_ObjectGraphics;
    std::unique_ptr<TextLayout> m_TextLayout;
    std::unique_ptr<TextLayout> m_CaretLayout;

    Ref<Control> m_Pressed;
    bool m_PointerDown = false;
    bool m_PointerInside = false;
    Ref<InputField> m_Focused;
    Ref<ScrollView> m_DragScroll;  // the view a press began in, which a drag scrolls
    glm::vec2 m_DragFrom{0.0f};
    bool m_Dragging = false;
    std::vector<Ref<KeyShortcut>> m_Shortcuts;  // in the order they were enabled
    std::vector<Ref<ListNavigation>> m_Navigations;
    std::vector<Ref<DialogKeys>> m_Dialogs;  // in the order they were shown
};

} // namespace platform
