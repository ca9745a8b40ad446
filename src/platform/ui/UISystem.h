#pragma once

#include "core/EngineSystem.h"
#include "core/Ref.h"
#include "render/OverlayList.h"
#include "input/Key.h"
#include "ui/InputField.h"
#include "ui/UiAtlas.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Canvas;
class CanvasGroup;
class Control;
class DialogKeys;
class Graphic;
class Sprite;
class KeyShortcut;
class LayoutGroup;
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
// to the input field being typed into; key presses move a focus among the controls and press them
// (HandleKey). Positions are screen pixels from the bottom-left corner.
class UISystem final : public EngineSystem, public OverlayPainter {
public:
    UISystem();
    ~UISystem() override;

    // Paints into that renderer's overlay and takes its screen size. Add the UI system after the
    // render system, so that it goes first when the engine ends.
    void AttachTo(RenderSystem& renderer);
    // Stops painting into the renderer (for a renderer that goes first).
    void Detach();
    // The screen without a renderer (with one, the renderer's): pixels, and pixels per point.
    void SetScreenSize(int width, int height, float pixelRatio = 1.0f);
    int ScreenWidth() const;
    int ScreenHeight() const;
    float PixelRatio() const;

    // Lays out every rectangle now (painting and the pointer do it themselves).
    void UpdateLayout();
    // The topmost graphic that catches a pointer at `position`, or none.
    Graphic* GraphicAt(glm::vec2 position);
    // The control a press at `position` reaches when it takes input, or none.
    Control* ControlAt(glm::vec2 position);
    // Whether a control that a press reaches (at the middle of its graphic) and that takes input lies
    // partly inside the screen box [min, max], leaving aside what lies under `except`.
    bool ControlWithin(glm::vec2 min, glm::vec2 max, const SceneObject* except = nullptr);

    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    // The press ends without a click (the touch was cancelled).
    void PointerCancel();
    bool IsPointerDown() const { return m_PointerDown; }

    // The input field being typed into, if any (a click on it, or Enter on it while it has the focus).
    void Focus(InputField* field);
    InputField* FocusedField() const { return m_Focused.Get(); }
    bool WantsTextInput() const { return m_Focused.Get() != nullptr; }
    void TypeText(const std::string& utf8);
    // An editing key to the field being typed into; true when there is one.
    bool PressKey(UiKey key);

    // The keyboard and the gamepad. One press goes, in this order: to the field being typed into (a
    // letter or Space types itself, lower case; the editing keys edit; Enter and Escape end it); to a
    // key shortcut of the key scope (the topmost under it wins), except an arrow with a control its
    // way, which moves the focus there; else it moves the focus among the scope's controls: an arrow to
    // the nearest control that way on the screen as laid out now (landscape or portrait; round to the
    // far side where there is none), and back the way it came when the opposite arrow follows; Tab and
    // Shift+Tab to the next and previous in reading order (rows from the top, left to right in a row),
    // round. Left and right change a focused slider instead. Enter, Space or the pad's A presses the
    // focused button or starts typing into the focused field. While the ring is hidden (before the keys
    // are used, after the pointer or a run) the first such press only shows it, on the focused control
    // or the scope's first. A control that is not `navigable` never takes the focus (its keys are its
    // own). The scope is the topmost canvas that has a control to focus, a dialog shown or a key
    // shortcut whose button takes input (a run's pause), and within it the dialog shown topmost
    // (DialogKeys), if any. True when the press did something (it is then taken from the input system).
    bool HandleKey(Key key);
    // The control the keys act on now, or none.
    Control* FocusedControl();
    // The controls the keys can reach now (those of the key scope), in reading order.
    std::vector<Control*> KeyScopeControls();
    // Moves the focus to `control` (none: back to the scope's default); a pointer press does it too.
    void SetFocus(Control* control);
    // Forgets where the focus was among the controls under `root` (a dialog shown anew).
    void ForgetFocusUnder(const SceneObject& root);
    // The dialog whose keys these are, or none (the scope is a whole canvas, or there is none).
    DialogKeys* KeyScopeDialog();
    // The focus ring shows once the keys are in use, until the pointer is used again.
    bool ShowsFocusRing() const { return m_ShowFocus; }
    // How the focus ring looks: a sliced sprite around the control, `outset` canvas units outside it.
    void SetFocusRing(std::shared_ptr<Sprite> sprite, const glm::vec4& color, float outset);

    // The buttons pressed last (by the pointer, a key or a script), newest last; a few are kept.
    void NotePress(Control& control);
    // The newest pressed control still there that does not lie under `except`, or none.
    Control* LastPress(const SceneObject* except = nullptr) const;

    // Enabled shortcuts register themselves.
    void AddShortcut(KeyShortcut& shortcut);
    void RemoveShortcut(KeyShortcut& shortcut);

    // The wheel turned `notches` (positive: away from the player, which scrolls up) over `position`:
    // the scroll view under it scrolls. True when one did.
    bool Scroll(glm::vec2 position, float notches);
    // The scroll view whose viewport a press at `position` lands in, or none.
    ScrollView* ScrollViewAt(glm::vec2 position);

    // Hands the key presses of this frame (after the input system's poll) to HandleKey, unless the
    // screen or popup that takes the keys is not the one that took them at the last poll: it opened
    // after they went down. A press that changes it leaves the presses after it unheard.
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
        DialogKeys* dialog;  // nearest shown dialog at or above
        int canvas;          // index into m_Roots
        bool dying;          // destroyed at the end of the frame, at or above
        ScrollView* scroll;  // nearest scroll view above
        glm::vec2 clipMin;   // what is outside this screen rectangle is cut away
        glm::vec2 clipMax;
        bool portrait;       // the screen is taller than wide: rectangles take their portrait placement
    };
    // A control the keys can focus, as the last layout pass found it.
    struct Focusable {
        Control* control;
        DialogKeys* dialog;
        int canvas;
        glm::vec2 min;  // screen pixels
        glm::vec2 max;
        float scale;    // pixels per canvas unit
        ScrollView* scroll;  // the scroll view it moves in, or none
        glm::vec2 clipMin;   // what of it is in sight
        glm::vec2 clipMax;
    };
    // Where the keys go: a dialog, or a whole canvas (dialog none); canvas -1 when nothing takes keys.
    struct KeyScope {
        int canvas = -1;
        DialogKeys* dialog = nullptr;
    };
    struct Entry {
        Graphic* graphic;
        Control* control;
        glm::vec2 min;
        glm::vec2 max;
        bool blocks;
        ScrollView* scroll;
    };

    // What lays an object out, found among its enabled components.
    struct Parts {
        UiRect* rect = nullptr;
        CanvasGroup* group = nullptr;
        LayoutGroup* layout = nullptr;
        ScrollView* scroll = nullptr;
    };

    void Walk(UiPainter* painter);
    // Lays out, lists and paints `object` and what is below it.
    void Visit(SceneObject& object, const Frame& parent, bool root, size_t depth, UiPainter* painter);
    // The object's parts; its graphics go into m_ObjectGraphics, and its control, dialog and scroll
    // view into `frame` as the nearest ones.
    Parts GatherParts(SceneObject& object, const Frame& parent, Frame& frame);
    // The rectangle's place in its parent's, by its anchors or as its layout container drove it.
    static void PlaceRect(const SceneObject& object, const UiRect& rect, const Frame& parent, Frame& frame);
    // Tints the object's controls and lists those the keys can focus.
    void AddControls(SceneObject& object, const Frame& frame, glm::vec2 screenMin, glm::vec2 screenMax);
    // Lists the object's graphics for the pointer and paints them.
    void AddGraphics(const Frame& frame, glm::vec2 screenMin, glm::vec2 screenMax, UiPainter* painter);
    // The layout container places its active children's rectangles.
    void ArrangeChildren(SceneObject& object, LayoutGroup& layout, const Frame& frame, size_t depth);
    void PaintCaret(UiPainter& painter, const InputField& field, const Text& text, const UiBox& box,
                    float alpha);
    const Entry* EntryAt(glm::vec2 position);
    // The same on the last layout, without laying out again.
    const Entry* LaidEntryAt(glm::vec2 position) const;

    // The key handling (UISystemKeys.cpp).
    KeyScope CurrentScope() const;
    // Indices into m_Focusables of the scope's controls, in reading order (rows from the top, left to
    // right in a row).
    void ScopeOrder(const KeyScope& scope, std::vector<size_t>& order);
    bool InScope(const KeyScope& scope, const SceneObject& object) const;
    int FocusIndex(const KeyScope& scope, const std::vector<size_t>& order) const;
    bool PressShortcut(Key key, const KeyScope& scope);
    // Whether a move (of the key handling's kinds) would move the focus from the position `current` of
    // m_Order (-1: none focused) without going round: Tab always can, an arrow when a control lies that way.
    bool FocusCanMove(int move, int current) const;
    bool MoveFocus(Key key, const KeyScope& scope, const std::vector<size_t>& order, int current);
    // The position in `order` of the nearest control that lies the way of `move` from the rectangle
    // (`skip` left out), or -1.
    int NearestTowards(int move, const std::vector<size_t>& order, glm::vec2 fromMin, glm::vec2 fromMax, int skip) const;
    // Where a move that finds nothing that way goes round to: the first control met coming in from the
    // far side, nearest across; -1 for none.
    int WrapTowards(int move, const std::vector<size_t>& order, glm::vec2 fromMin, glm::vec2 fromMax) const;
    // After an arrow's shortcut: when the focused control is gone from the same scope, the focus goes on
    // the arrow's way into what replaced it.
    void ContinueMove(int move, const Component* scopeOwner, glm::vec2 fromMin, glm::vec2 fromMax);
    const Component* CurrentScopeOwner();
    // Focuses the control at `index` of the scope's order, remembering its place, and scrolls it into sight.
    void FocusAt(const KeyScope& scope, const std::vector<size_t>& order, int index);
    // What identifies a scope across frames: its dialog, or its canvas.
    const Component* ScopeOwner(const KeyScope& scope) const;
    bool Activate(Control& control);
    void PaintFocusRing(UiPainter& painter);

    RenderSystem* m_Renderer = nullptr;
    int m_Width = 1280;
    int m_Height = 720;
    float m_PixelRatio = 1.0f;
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
    std::vector<Ref<Control>> m_Presses;          // the last few pressed, newest last
    std::vector<Focusable> m_Focusables;          // in painting order
    std::vector<std::pair<DialogKeys*, int>> m_ShownDialogs;  // and their canvases, in painting order
    std::vector<Ref<Control>> m_FocusHistory;     // the focused control last; earlier ones to return to
    struct FocusPlace {
        Ref<Component> scope;
        int index = -1;
    };
    FocusPlace m_FocusPlace;  // where in its scope's order the focus was put last
    bool m_ShowFocus = false;
    std::shared_ptr<Sprite> m_RingSprite;
    glm::vec4 m_RingColor{1.0f};
    float m_RingOutset = 6.0f;
    // The last move of the arrows: the way back from `to` is to `from`, or, when the keys can't reach
    // that one any more (its page was made again), to what stands where it stood.
    struct LastMove {
        Ref<Control> from;
        Ref<Control> to;
        int move = -1;
        glm::vec2 fromMin{0.0f};
        glm::vec2 fromMax{0.0f};
    };
    // The position in `order` of the way back from `to` by `move`, or -1.
    int WayBack(int move, const Control* to, const std::vector<size_t>& order) const;
    LastMove m_LastMove;
    Ref<Component> m_KeyScope;  // the screen or popup the keys went to at the last poll
    std::vector<size_t> m_Order;  // scratch of the key handling
    std::vector<Key> m_Keys;
};

} // namespace platform
