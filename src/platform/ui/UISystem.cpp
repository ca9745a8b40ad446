/*
 * Lays out, paints and hit-tests the canvases in one tree walk, and routes pointer and key input
 * to what the walk found. Walk() visits the root canvases in sort order and Visit() goes down each
 * tree with a Frame that carries position, scale, alpha, clip and the current control. On the way
 * it fills m_Entries in paint order, which the hit tests read backwards. Those tests run a walk
 * without a painter first, so they see the current tree. Pointer state passes from PointerDown()
 * through PointerMove() to PointerUp() or PointerCancel().
 */
#include "ui/UISystem.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "input/InputSystem.h"
#include "render/RenderSystem.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Control.h"
#include "ui/DialogKeys.h"
#include "ui/Font.h"
#include "ui/Graphic.h"
#include "ui/LayoutGroup.h"
#include "ui/OrientedRect.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextLayout.h"
#include "ui/UiPainter.h"
#include "ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool Inside(glm::vec2 point, glm::vec2 min, glm::vec2 max) {
    // The upper edges are left out, so a point on the border of two touching rectangles belongs to
    // one of them.
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
}

bool HasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* parent = object.Parent(); parent; parent = parent->Parent()) {
        if (parent->GetComponent<Canvas>()) return true;
    }
    return false;
}

} // namespace

UISystem::UISystem() : m_TextLayout(std::make_unique<TextLayout>()), m_CaretLayout(std::make_unique<TextLayout>()) {
    m_Entries.reserve(256);
    m_LayoutBoxes.reserve(32);
    m_ObjectGraphics.reserve(4);
}

UISystem::~UISystem() {
    // Without this the renderer would go on calling a painter that is gone.
    if (m_Renderer) m_Renderer->RemoveOverlayPainter(*this);
}

void UISystem::AttachTo(RenderSystem& renderer) {
    // Leaving the earlier renderer first keeps the system registered with one renderer at a time.
    if (m_Renderer) m_Renderer->RemoveOverlayPainter(*this);
    m_Renderer = &renderer;
    renderer.AddOverlayPainter(*this);
}

void UISystem::Detach() {
    if (m_Renderer) m_Renderer->RemoveOverlayPainter(*this);
    m_Renderer = nullptr;
}

void UISystem::SetScreenSize(int width, int height, float pixelRatio) {
    // These values count while no renderer is attached. The lower bounds keep sizes and ratio
    // above zero for the scale worked out from them.
    m_Width = std::max(width, 1);
    m_Height = std::max(height, 1);
    m_PixelRatio = std::clamp(pixelRatio, 0.25f, 8.0f);
}

int UISystem::ScreenWidth() const { return m_Renderer ? m_Renderer->ScreenWidth() : m_Width; }
int UISystem::ScreenHeight() const { return m_Renderer ? m_Renderer->ScreenHeight() : m_Height; }
float UISystem::PixelRatio() const { return m_Renderer ? m_Renderer->PixelRatio() : m_PixelRatio; }

// Refreshes rectangles and hit entries and draws nothing.
void UISystem::UpdateLayout() { Walk(nullptr); }

void UISystem::PaintOverlay(OverlayList& list, int, int) {
    // A picture that grows the atlas moves every texture coordinate painted before it: start over.
    OverlayList::Mark start = list.Here();
    // The generation is read before the walk and compared after it. An attempt that changed it is
    // rewound and repeated; if all eight do, the list stays as it was before the call.
    for (int attempt = 0; attempt < 8; ++attempt) {
        uint32_t generation = m_Atlas.Generation();
        UiPainter painter(list, m_Atlas, *m_TextLayout);
        Walk(&painter);
        if (m_Atlas.Generation() == generation) return;
        list.Rewind(start);
    }
}

void UISystem::Walk(UiPainter* painter) {
    m_Entries.clear();
    m_Focusables.clear();
    m_ShownDialogs.clear();
    // Root canvases by sort order; equal orders in the order they were enabled (few: insertion sort).
    m_Roots.clear();
    for (Canvas* canvas : Canvas::AllEnabled()) {
        // A nested canvas is reached through its root's tree; listing it here as well would visit
        // it twice.
        if (!HasCanvasAbove(canvas->Owner())) m_Roots.push_back(canvas);
    }
    // Strictly greater keeps equal orders in place: orders 1, 0, 1 become 0, 1, 1 with the two
    // ones still in their first sequence.
    for (size_t i = 1; i < m_Roots.size(); ++i) {
        for (size_t j = i; j > 0 && m_Roots[j - 1]->sortOrder > m_Roots[j]->sortOrder; --j) std::swap(m_Roots[j - 1], m_Roots[j]);
    }
    int width = ScreenWidth();
    int height = ScreenHeight();
    for (size_t index = 0; index < m_Roots.size(); ++index) {
        Canvas* canvas = m_Roots[index];
        float scale = canvas->ScaleFactor(width, height, PixelRatio());
        // The root area is in canvas units and the clip in pixels: a screen 1920 wide at scale 2
        // gives an area 960 wide and a clip of 1920.
        Frame screen{{0.0f, 0.0f}, {scale, scale}, {0.0f, 0.0f},
                     {static_cast<float>(width) / scale, static_cast<float>(height) / scale}, 1.0f, true, true, nullptr,
                     nullptr, static_cast<int>(index), false, nullptr, {0.0f, 0.0f},
                     {static_cast<float>(width), static_cast<float>(height)}, Canvas::IsPortrait(width, height)};
        if (painter) painter->StartLayer(canvas->sortOrder);
        Visit(canvas->Owner(), screen, true, 0, painter);
    }
    // Painted after every canvas, so none of them covers the ring.
    if (painter) PaintFocusRing(*painter);
}

// Handles the object before its children, so children paint over it and come later in m_Entries.
// The frame is a copy: changes reach the objects below but not the siblings. A root keeps the
// whole screen as its area, whatever its own rectangle says.
void UISystem::Visit(SceneObject& object, const Frame& parent, bool root, size_t depth, UiPainter* painter) {
    if (!object.IsActiveInHierarchy()) return;
    Frame frame = parent;
    // Going at the end of the frame: still painted, no longer focused.
    frame.dying = parent.dying || object.IsDestroyPending();
    Parts parts = GatherParts(object, parent, frame);
    UiRect* rect = parts.rect;
    if (rect && !root) PlaceRect(object, *rect, parent, frame);
    // The mark holds for one walk and the parent's layout group sets it again in the next. Left
    // standing, it would keep the rectangle in its old box after the group is disabled.
    if (rect) rect->m_Driven = false;
    if (CanvasGroup* group = parts.group) {
        frame.alpha *= group->Alpha();
        frame.interactable = frame.interactable && group->interactable;
        frame.blocks = frame.blocks && group->blocksRaycasts;
    }
    glm::vec2 cornerA = frame.origin + frame.scale * frame.min;
    glm::vec2 cornerB = frame.origin + frame.scale * frame.max;
    // A negative scale swaps the corners, so they are sorted again before anything compares them.
    glm::vec2 screenMin = glm::min(cornerA, cornerB);
    glm::vec2 screenMax = glm::max(cornerA, cornerB);
    if (rect) {
        rect->m_ScreenMin = screenMin;
        rect->m_ScreenMax = screenMax;
        rect->m_Alpha = frame.alpha;
        rect->m_LaidOut = true;
    }
    // Faded out completely: nothing below paints or catches the pointer.
    if (frame.alpha <= 0.0f) return;
    // Noted on the object where the dialog starts, not on those below it, and after the alpha
    // test, so a dialog faded to nothing is not listed.
    if (frame.dialog != parent.dialog) m_ShownDialogs.emplace_back(frame.dialog, frame.canvas);

    // Controls tint their target graphics before those paint (on this object or below).
    if (frame.control != parent.control) AddControls(object, frame, screenMin, screenMax);
    // Comes before the clip is narrowed, so a scroll view's own background is cut by outer views
    // and not by itself.
    AddGraphics(frame, screenMin, screenMax, painter);

    if (ScrollView* scroll = parts.scroll) {
        // Its children are seen through its rectangle only.
        scroll->Arrange(frame.max - frame.min, screenMin, screenMax);
        // Intersecting with the inherited clip keeps a nested scroll view inside the outer one.
        frame.clipMin = glm::max(frame.clipMin, screenMin);
        frame.clipMax = glm::min(frame.clipMax, screenMax);
    }
    // Must come before the children are visited, because PlaceRect() reads the boxes it stores in
    // them.
    if (parts.layout) ArrangeChildren(object, *parts.layout, frame, depth);
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), frame, false, depth + 1, painter);
}

// Sorts the enabled components by kind in one pass and puts into the frame what the objects below
// inherit. Of several rectangles, groups, layouts or scroll views on one object the last wins; of
// several controls the first does.
UISystem::Parts UISystem::GatherParts(SceneObject& object, const Frame& parent, Frame& frame) {
    Parts parts;
    m_ObjectGraphics.clear();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = &object.ComponentAt(i);
        if (!component->IsEnabled()) continue;
        if (auto* asRect = dynamic_cast<UiRect*>(component)) {
            parts.rect = asRect;
        } else if (auto* asGraphic = dynamic_cast<Graphic*>(component)) {
            m_ObjectGraphics.push_back(asGraphic);
        } else if (auto* asControl = dynamic_cast<Control*>(component)) {
            // Still equal to the parent's means that no control was found here yet. The inherited
            // value is what lets a label below a button count as part of the button.
            if (frame.control == parent.control) frame.control = asControl;
            // Done before the children are placed, so a fill or handle below the slider shows the
            // new value in this same walk.
            if (auto* slider = dynamic_cast<Slider*>(asControl)) slider->UpdateVisuals();
        } else if (auto* asGroup = dynamic_cast<CanvasGroup*>(component)) {
            parts.group = asGroup;
        } else if (auto* asLayout = dynamic_cast<LayoutGroup*>(component)) {
            parts.layout = asLayout;
        } else if (auto* asDialog = dynamic_cast<DialogKeys*>(component)) {
            frame.dialog = asDialog;
        } else if (auto* asScroll = dynamic_cast<ScrollView*>(component)) {
            parts.scroll = asScroll;
            frame.scroll = asScroll;  // its own background is dragged and wheeled too
        } else if (auto* asOriented = dynamic_cast<OrientedRect*>(component)) {
            asOriented->Apply(frame.portrait);
        }
    }
    return parts;
}

// Works out the rectangle around its pivot, which becomes the frame's origin, so the object's
// scale grows it from there. In a parent 800 wide, anchors 0 and 1 with sizeDelta -40 and pivot
// 0.5 give width 760 and pivot 400: it runs from 20 to 780. With both anchors at 0.5 the size is
// sizeDelta alone.
void UISystem::PlaceRect(const SceneObject& object, const UiRect& rect, const Frame& parent, Frame& frame) {
    glm::vec2 parentSize = parent.max - parent.min;
    glm::vec2 size;
    glm::vec2 pivotAt;
    // A box from a layout group replaces anchors, sizeDelta and anchored position; pivot and scale
    // still apply.
    if (rect.m_Driven) {
        size = rect.m_DrivenMax - rect.m_DrivenMin;
        pivotAt = rect.m_DrivenMin + rect.pivot * size;
    } else {
        glm::vec2 anchorLow = parent.min + rect.anchorMin * parentSize;
        glm::vec2 anchorHigh = parent.min + rect.anchorMax * parentSize;
        size = anchorHigh - anchorLow + rect.sizeDelta;
        pivotAt = anchorLow + (anchorHigh - anchorLow) * rect.pivot + rect.AnchoredPosition();
    }
    glm::vec3 localScale = object.GetTransform().LocalScale();
    frame.origin = parent.origin + parent.scale * pivotAt;
    frame.scale = parent.scale * glm::vec2(localScale.x, localScale.y);
    frame.min = -rect.pivot * size;
    frame.max = (glm::vec2(1.0f) - rect.pivot) * size;
}

void UISystem::AddControls(SceneObject& object, const Frame& frame, glm::vec2 screenMin, glm::vec2 screenMax) {
    // Less than a pixel either way is too small to be given the focus.
    bool hasArea = screenMax.x - screenMin.x >= 1.0f && screenMax.y - screenMin.y >= 1.0f;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* control = dynamic_cast<Control*>(&object.ComponentAt(i));
        if (!control || !control->IsEnabled()) continue;
        // The pressed look goes away while the pointer is off the control and comes back when it
        // returns, because m_Pressed is kept meanwhile.
        control->ApplyTint(m_PointerInside && m_Pressed.Get() == control, frame.interactable);
        // In a list that scrolls, what takes no input now is still walked past, to be looked at.
        bool takesInput = frame.interactable && control->IsInteractable();
        bool lookedAt = frame.scroll && control->IsActiveAndEnabled();
        // A dying object still paints but is left out here, so the focus does not move to
        // something about to go.
        if (hasArea && !frame.dying && control->navigable && (takesInput || lookedAt)) {
            m_Focusables.push_back({control, frame.dialog, frame.canvas, screenMin, screenMax, std::abs(frame.scale.y),
                                    frame.scroll, frame.clipMin, frame.clipMax});
        }
    }
}

void UISystem::AddGraphics(const Frame& frame, glm::vec2 screenMin, glm::vec2 screenMax, UiPainter* painter) {
    InputField* focused = m_Focused.Get();
    // The hit area is the visible part, while the box below keeps the full rectangle so that
    // clipping does not change how a graphic is laid out.
    glm::vec2 hitMin = glm::max(screenMin, frame.clipMin);
    glm::vec2 hitMax = glm::min(screenMax, frame.clipMax);
    if (painter) painter->SetClip(frame.clipMin, frame.clipMax);
    for (Graphic* graphic : m_ObjectGraphics) {
        // Cut away by a scroll view: only the part in sight catches the pointer.
        if (hitMin.x < hitMax.x && hitMin.y < hitMax.y) m_Entries.push_back({graphic, frame.control, hitMin, hitMax, frame.blocks, frame.scroll});
        if (!painter) continue;
        UiBox box{screenMin, screenMax, frame.scale};
        glm::vec4 multiplier = graphic->m_Tint * glm::vec4(1.0f, 1.0f, 1.0f, frame.alpha);
        // A tint lasts for one painting; a graphic that is no longer tinted returns to its own
        // colour. Walks without a painter leave it alone.
        graphic->m_Tint = glm::vec4(1.0f);
        graphic->Paint(*painter, box, multiplier);
        // Drawn straight after the field's text, so the caret lies over it and under whatever
        // paints later.
        if (focused && focused->textComponent.Get() == graphic) PaintCaret(*painter, *focused, *static_cast<Text*>(graphic), box, frame.alpha);
    }
}

void UISystem::ArrangeChildren(SceneObject& object, LayoutGroup& layout, const Frame& frame, size_t depth) {
    // Each depth has a list of its own that is reused from walk to walk. The reference below holds
    // until the next resize.
    if (depth >= m_LayoutChildren.size()) m_LayoutChildren.resize(depth + 1);
    std::vector<UiRect*>& children = m_LayoutChildren[depth];
    children.clear();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        // Inactive children, and those without a UiRect, take no place in the arrangement.
        if (!child.IsActiveSelf()) continue;
        // The container measures each child in the arrangement of the screen's shape.
        if (OrientedRect* oriented = child.GetComponent<OrientedRect>(); oriented && oriented->IsEnabled()) {
            oriented->Apply(frame.portrait);
        }
        if (UiRect* childRect = child.GetComponent<UiRect>()) children.push_back(childRect);
    }
    layout.Arrange(frame.min, frame.max, children, m_LayoutBoxes);
    // Relies on one box for each child in the same order, with the low corner in x, y and the high
    // corner in z, w. The boxes are copied now because the next group reuses the vector.
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->m_Driven = true;
        children[i]->m_DrivenMin = {m_LayoutBoxes[i].x, m_LayoutBoxes[i].y};
        children[i]->m_DrivenMax = {m_LayoutBoxes[i].z, m_LayoutBoxes[i].w};
    }
}

void UISystem::PaintCaret(UiPainter& painter, const InputField& field, const Text& text, const UiBox& box, float alpha) {
    const Engine* engine = Engine::TryCurrent();
    double time = engine ? engine->Time().realTime : 0.0;
    // Shown in the first half of each second; without an engine the time is 0, so the caret stays
    // visible.
    if (std::fmod(time, 1.0) >= 0.5) return;  // blinks once a second
    std::shared_ptr<Font> font = text.UsedFont();
    // A separate layout leaves the painter's own one untouched.
    if (!font || !text.Layout(box, *m_CaretLayout)) return;
    float pixelSize = text.fontSize * std::abs(box.scale.y);
    glm::vec2 at = m_CaretLayout->CaretPosition(field.CaretIndex());
    // A sixteenth of the text size, at least one pixel: 48 pixels give 3 and 10 give 1.
    float width = std::max(1.0f, std::round(pixelSize / 16.0f));
    glm::vec4 color = text.Color();
    color.w *= alpha;
    painter.Rect({at.x, at.y + font->Descent(pixelSize)}, {at.x + width, at.y + font->Ascent(pixelSize)}, color);
}

// The returned pointer lies in m_Entries, so it is good only until the next walk, which any other
// query here may start.
const UISystem::Entry* UISystem::EntryAt(glm::vec2 position) {
    UpdateLayout();
    return LaidEntryAt(position);
}

const UISystem::Entry* UISystem::LaidEntryAt(glm::vec2 position) const {
    // Backwards through paint order, so the topmost graphic is found first. Graphics that do not
    // block or are no raycast target let the point through to what lies beneath.
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
        if (it->blocks && it->graphic->raycastTarget && Inside(position, it->min, it->max)) return &*it;
    }
    return nullptr;
}

void UISystem::NotePress(Control& control) {
    constexpr size_t k_Kept = 4;
    // Drops controls that are gone and the older note of this one. With A, B, C, D kept, pressing
    // B gives A, C, D, B, and pressing E then pushes out A.
    std::erase_if(m_Presses, [&control](const Ref<Control>& entry) { return !entry || entry.Get() == &control; });
    if (m_Presses.size() >= k_Kept) m_Presses.erase(m_Presses.begin());
    m_Presses.emplace_back(control);
}

namespace {
// An object counts as under itself; a null ancestor matches nothing.
bool Under(const SceneObject& object, const SceneObject* ancestor) {
    for (const SceneObject* at = &object; ancestor && at; at = at->Parent()) {
        if (at == ancestor) return true;
    }
    return false;
}
}

Control* UISystem::LastPress(const SceneObject* except) const {
    // Newest first, skipping controls that are gone or lie under `except`.
    for (auto it = m_Presses.rbegin(); it != m_Presses.rend(); ++it) {
        Control* control = it->Get();
        if (control && !Under(control->Owner(), except)) return control;
    }
    return nullptr;
}

// Tells whether an interactable control outside `except` overlaps the area and can be reached.
// Rectangles that merely touch do not overlap.
bool UISystem::ControlWithin(glm::vec2 min, glm::vec2 max, const SceneObject* except) {
    UpdateLayout();
    for (const Entry& entry : m_Entries) {
        Control* control = entry.control;
        if (!control || !control->IsInteractable() || entry.max.x <= min.x || entry.min.x >= max.x || entry.max.y <= min.y ||
            entry.min.y >= max.y || Under(control->Owner(), except)) {
            continue;
        }
        // A control counts when the centre of one of its graphics is not covered by something
        // else. LaidEntryAt() is used because EntryAt() would rebuild the list this loop is going
        // through.
        const Entry* top = LaidEntryAt((entry.min + entry.max) * 0.5f);
        if (top && top->control == control) return true;
    }
    return false;
}

Graphic* UISystem::GraphicAt(glm::vec2 position) {
    const Entry* entry = EntryAt(position);
    return entry ? entry->graphic : nullptr;
}

Control* UISystem::ControlAt(glm::vec2 position) {
    const Entry* entry = EntryAt(position);
    // A disabled control on top gives null and does not let the press through to one beneath it.
    if (!entry || !entry->control || !entry->control->IsInteractable()) return nullptr;
    return entry->control;
}

ScrollView* UISystem::ScrollViewAt(glm::vec2 position) {
    const Entry* entry = EntryAt(position);
    return entry ? entry->scroll : nullptr;
}

bool UISystem::Scroll(glm::vec2 position, float notches) {
    ScrollView* scroll = ScrollViewAt(position);
    if (!scroll) return false;
    // The sign is turned round: 2 notches with a wheelStep of 40 scroll by -80.
    scroll->ScrollBy(-notches * scroll->wheelStep);
    return true;
}

void UISystem::PointerDown(glm::vec2 position) {
    Control* target = ControlAt(position);
    m_PointerDown = true;
    m_Pressed = target;
    m_PointerInside = target != nullptr;
    // A press can hold a control and a scroll view at once; PointerMove() decides between them by
    // how far the pointer travels.
    m_DragScroll = ScrollViewAt(position);
    m_DragFrom = position;
    m_Dragging = false;
    m_ShowFocus = false;
    if (target) SetFocus(target);
    // A press anywhere but on the field being edited ends the edit.
    if (InputField* focused = m_Focused.Get(); focused && focused != target) Focus(nullptr);
    // Called last, so the handler finds the press and the focus already settled.
    if (target) target->OnPointerDown(*this, position);
}

void UISystem::PointerMove(glm::vec2 position) {
    if (ScrollView* scroll = m_DragScroll.Get(); scroll && m_PointerDown) {
        // Past a few pixels up or down a press in a scroll view is a drag of it, no longer a click.
        constexpr float k_DragPixels = 12.0f;
        // Only vertical travel counts, so a sideways pull on a slider inside a scroll view still
        // reaches the slider.
        if (!m_Dragging && std::abs(position.y - m_DragFrom.y) >= k_DragPixels) {
            m_Dragging = true;
            // With the pressed control forgotten, PointerUp() has nothing to report to and no
            // click follows.
            m_Pressed.Reset();
            m_PointerInside = false;
        }
        if (m_Dragging) {
            scroll->ScrollBy((position.y - m_DragFrom.y) / scroll->PixelsPerUnit());
            // The start moves along, so each event scrolls by the new distance alone; the first
            // one includes the pixels travelled before the drag began.
            m_DragFrom = position;
            return;
        }
    }
    Control* pressed = m_Pressed.Get();
    if (!m_PointerDown || !pressed) return;
    m_PointerInside = ControlAt(position) == pressed;
    // The drag goes on outside the control too, so a slider keeps following a pointer that has
    // slipped off it.
    pressed->OnPointerDrag(*this, position);
}

void UISystem::PointerUp(glm::vec2 position) {
    Control* pressed = m_Pressed.Get();
    // The press state is cleared before the handler runs, so whatever it does starts with the
    // pointer released.
    m_DragScroll.Reset();
    m_Dragging = false;
    m_PointerDown = false;
    m_Pressed.Reset();
    if (!pressed) return;
    // Tested against a fresh layout, so a control that moved away during the press is told the
    // release was outside.
    bool inside = ControlAt(position) == pressed;
    m_PointerInside = false;
    pressed->OnPointerUp(*this, position, inside);
}

// Drops the press without calling OnPointerUp(), so the control hears of no release.
void UISystem::PointerCancel() {
    m_DragScroll.Reset();
    m_Dragging = false;
    m_PointerDown = false;
    m_PointerInside = false;
    m_Pressed.Reset();
}

void UISystem::Focus(InputField* field) {
    InputField* current = m_Focused.Get();
    if (current == field) return;
    // The new field is stored before the old one is told, so code that runs in SetFocused(false)
    // and asks for the focus sees the change. If that code moves the focus elsewhere, the check
    // below keeps this field from being told it has it.
    m_Focused = field;
    if (current) current->SetFocused(false);
    if (field && m_Focused.Get() == field) field->SetFocused(true);
}

void UISystem::TypeText(const std::string& utf8) {
    if (InputField* field = m_Focused.Get()) field->Insert(utf8);
}

bool UISystem::PressKey(UiKey key) {
    InputField* field = m_Focused.Get();
    // False tells the caller that no field took the key.
    if (!field) return false;
    field->Press(key);
    return true;
}

void UISystem::OnFrameEnd(Engine&) {
    InputField* field = m_Focused.Get();
    // A field that stopped being interactable during the frame would otherwise keep receiving
    // text.
    if (field && !field->IsInteractable()) Focus(nullptr);
}

} // namespace platform
